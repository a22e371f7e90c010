// Set Time: the clock from the picker in whole seconds, the French
// sentence, and the new time at the next tick.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "engine/clock_state.h"
#include "ui/gdmain.h"
#include "ui/toolkit/datetime.h"

namespace {

// Puts a time into the picker, by call, keyboard or mouse, presses Set Time and reads the label
// and Clock. SetUp stops the timer and the tests call GDTimerTimer themselves, so nothing moves
// between a click and its checks. The click changes ClockSeconds and the sentence at once, while
// the hands and the three number labels follow at the next tick. Tests that type or click first
// show and activate the window, because focus depends on it.
class SetTime : public testing::Test {
 protected:
  void SetUp() override { form.GDTimer->SetEnabled(false); }
  void Pick(int h, int m, int s, int ms = 0) {
    // The value is a fraction of a day: 9:05:07.700 is 32707.7 / 86400, about 0.3786. Dividing by
    // 1000.0 rather than 1000 keeps the milliseconds.
    form.DateTimePicker1->SetTime((h * 3600 + m * 60 + s + ms / 1000.0) / 86400.0);
  }
  TGDForm form{toolkit::Application};
};

TEST_F(SetTime, SentenceNamesTheTimeUnpadded) {
  const struct {
    int h, m, s;
    // A \x escape takes in every hex digit that follows it, so each one here must be followed by a
    // character such as g or a space.
    const char* sentence;  // Windows-1252
  } cases[] = {
      {0, 0, 0, "Heure r\xE9gl\xE9 \xE0 0 heures, 0 minutes et 0 secondes."},
      {9, 5, 7, "Heure r\xE9gl\xE9 \xE0 9 heures, 5 minutes et 7 secondes."},
      {23, 59, 59, "Heure r\xE9gl\xE9 \xE0 23 heures, 59 minutes et 59 secondes."},
      {1, 1, 1, "Heure r\xE9gl\xE9 \xE0 1 heures, 1 minutes et 1 secondes."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.sentence);
    Pick(k.h, k.m, k.s);
    form.SetTimeButton->click();
    EXPECT_EQ(form.LabelTime->Caption(), k.sentence);
    EXPECT_EQ(form.Clock.ClockSeconds, k.h * 3600.0 + k.m * 60 + k.s);
  }
  // The label still shows the last case. Here its Qt text is compared, where Caption() above gave
  // Windows-1252 bytes.
  EXPECT_EQ(form.LabelTime->text(),
            QString::fromUtf8("Heure réglé à 1 heures, 1 minutes et 1 secondes."));
}

TEST_F(SetTime, TakesEffectAtTheNextTick) {
  gyrodial::InitClock(form.Clock, 8, 0, 0, 0, form.ClientWidth(), form.ClientHeight());
  // Ten ticks move the rotor but do not complete a second, which is why Labelsec still reads 0
  // after the click.
  for (int i = 0; i < 10; ++i) form.GDTimerTimer(nullptr);
  const double rotor = form.Clock.RotorAngle;
  const double secondAngle = form.Clock.SecondAngle;
  Pick(9, 5, 7, 700);  // the milliseconds are dropped, not rounded
  form.SetTimeButton->click();
  EXPECT_EQ(form.Clock.ClockSeconds, 32707);
  EXPECT_EQ(form.Clock.DecMSec, 700);
  EXPECT_EQ(form.Clock.SecondAngle, secondAngle);  // hands wait for the tick
  EXPECT_EQ(form.Labelsec->Caption(), "0");        // labels wait for the tick too
  form.GDTimerTimer(nullptr);
  EXPECT_EQ(form.Labelh->Caption(), "9");
  EXPECT_EQ(form.Labelmin->Caption(), "5");
  EXPECT_EQ(form.Labelsec->Caption(), "7");
  EXPECT_EQ(form.Clock.SecondAngle, 0.7330382858376184);  // 7*pi/30
  EXPECT_GT(form.Clock.RotorAngle, rotor);                // the rotor is not reset
}

TEST_F(SetTime, UntouchedPickerSetsTheStartTimeAgain) {
  // Read before the ticks, while Clock still holds the time it was started with. The second click
  // below shows that the first left the picker's time alone.
  const uint32_t start = form.Clock.Hour * 3600 + form.Clock.Min * 60 + form.Clock.Sec;
  for (int i = 0; i < 600; ++i) form.GDTimerTimer(nullptr);
  form.SetTimeButton->click();
  EXPECT_EQ(form.Clock.ClockSeconds, start);
  form.SetTimeButton->click();
  EXPECT_EQ(form.Clock.ClockSeconds, start);
}

TEST_F(SetTime, PickerTakesTypedDigits) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.DateTimePicker1->setFocus();  // focus selects the hours, as a click there would
  // No separators are typed: two digits fill a field and the picker moves on, so 17, 05 and 12
  // land in hours, minutes and seconds.
  QTest::keyClicks(form.DateTimePicker1, "170512");
  EXPECT_EQ(form.DateTimePicker1->text(), "17:05:12");
  form.SetTimeButton->click();
  EXPECT_EQ(form.Clock.Hour, 17u);
  EXPECT_EQ(form.Clock.Min, 5u);
  EXPECT_EQ(form.Clock.Sec, 12u);
  EXPECT_EQ(static_cast<int>(form.DateTimePicker1->Time()), 38165);  // date kept
  QTest::keyClick(form.DateTimePicker1, Qt::Key_Up);  // the arrows step the field typed last
  form.SetTimeButton->click();
  EXPECT_EQ(form.Clock.ClockSeconds, 17 * 3600 + 5 * 60 + 13);
  form.hide();
}

// The point of the picker's text field over character `index`.
QPoint FieldPoint(QLineEdit* text, int index) {
  const int kept = text->cursorPosition();
  text->setCursorPosition(index);
  // The field reports a rectangle only for its own cursor, so the cursor is moved to `index`,
  // measured and put back. It stands before the character, and the two pixels step into it.
  const QPoint at = text->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(2, 0);
  text->setCursorPosition(kept);
  return at;
}

TEST_F(SetTime, ClickOnAFieldSelectsItAndDigitsFillItAndMoveOn) {
  const struct {
    int character;  // clicked on, in "10:10:11"
    const char* typed;
    const char* shown;
  } cases[] = {
      {0, "170512", "17:05:12"},  // hours
      {1, "170512", "17:05:12"},  // the right half of the hours
      {3, "4530", "10:45:30"},    // minutes
      {7, "59", "10:10:59"},      // seconds
      {4, "7", "10:07:11"},       // one digit that cannot start a longer minute
  };
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QLineEdit* text = form.DateTimePicker1->findChild<QLineEdit*>();
  ASSERT_NE(text, nullptr);
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "click on character " << k.character << ", " << k.typed);
    Pick(10, 10, 11);
    form.SetTimeButton->setFocus();  // the click brings the focus over
    const QPoint at = FieldPoint(text, k.character);
    // Parks the cursor behind the seconds, so that the field filled next is chosen by the click
    // and not by a leftover position.
    text->setCursorPosition(8);
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(form.DateTimePicker1->hasFocus());
    QTest::keyClicks(form.DateTimePicker1, k.typed);
    EXPECT_EQ(form.DateTimePicker1->text().toStdString(), k.shown);
    form.SetTimeButton->click();
    // "Heure réglé à " is 14 bytes in Windows-1252, so the hour starts at offset 14; in UTF-8 the
    // three accented letters would push it to 17.
    EXPECT_EQ(form.LabelTime->Caption().substr(14, 2), QString(k.shown).left(2).toStdString());
  }
  form.hide();
}

TEST_F(SetTime, ReturnEnterAndSpaceOnTheFocusedButtonClickIt) {
  const struct {
    Qt::Key key;
    // Qt reports the keypad's Enter with KeypadModifier set, so the button has to accept that one
    // while it refuses Control below.
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_Enter, Qt::KeypadModifier},
      {Qt::Key_Space, Qt::NoModifier},
  };
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "key " << k.key);
    // Puts back a neutral caption, or a key that does nothing would pass on the sentence of the
    // case before.
    form.LabelTime->SetCaption("LabelTime");
    Pick(9, 5, 7);
    form.SetTimeButton->setFocus();
    QTest::keyClick(form.SetTimeButton, k.key, k.modifiers);
    EXPECT_EQ(form.LabelTime->Caption(),
              "Heure r\xE9gl\xE9 \xE0 9 heures, 5 minutes et 7 secondes.");
  }
  // With a modifier, Return is not the button's.
  form.LabelTime->SetCaption("LabelTime");
  QTest::keyClick(form.SetTimeButton, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(form.LabelTime->Caption(), "LabelTime");
  form.hide();
}

}  // namespace
