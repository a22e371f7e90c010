// Set Time: the clock from the picker in whole seconds, the French
// sentence, and the new time at the next tick.
#include <gtest/gtest.h>

#include "engine/clock_state.h"
#include "tests/toolkit/toolkit_support.h"
#include "ui/gdmain.h"
#include "ui/toolkit/datetime.h"

namespace {

class SetTime : public toolkittest::Headless {
 protected:
  void SetUp() override { form.GDTimer->SetEnabled(false); }
  void Pick(int h, int m, int s, int ms = 0) {
    form.DateTimePicker1->SetTime((h * 3600 + m * 60 + s + ms / 1000.0) / 86400.0);
  }
  TGDForm form{toolkit::Application};
};

TEST_F(SetTime, SentenceNamesTheTimeUnpadded) {
  const struct {
    int h, m, s;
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
    form.SetTimeButton->Click();
    EXPECT_EQ(form.LabelTime->Caption(), k.sentence);
    EXPECT_EQ(form.Clock.ClockSeconds, k.h * 3600.0 + k.m * 60 + k.s);
  }
  EXPECT_EQ(toolkittest::ControlOf(*form.LabelTime).text,
            u"Heure r\u00e9gl\u00e9 \u00e0 1 heures, 1 minutes et 1 secondes.");
}

// The time labels show the clock as the last tick left it: empty before
// the first, and the time set only from the tick after Set Time.
TEST_F(SetTime, TakesEffectAtTheNextTick) {
  gyrodial::InitClock(form.Clock, 8, 0, 0, 0, form.ClientWidth(), form.ClientHeight());
  EXPECT_EQ(form.Labelh->Caption(), "");
  for (int i = 0; i < 10; ++i) form.GDTimerTimer(nullptr);
  EXPECT_EQ(form.Labelh->Caption(), "8");
  const double rotor = form.Clock.RotorAngle;
  const double secondAngle = form.Clock.SecondAngle;
  Pick(9, 5, 7, 700);  // the milliseconds are dropped, not rounded
  form.SetTimeButton->Click();
  EXPECT_EQ(form.Clock.ClockSeconds, 32707);
  EXPECT_EQ(form.Clock.DecMSec, 700);
  EXPECT_EQ(form.Clock.SecondAngle, secondAngle);  // hands wait for the tick
  EXPECT_EQ(form.Labelsec->Caption(), "0");        // labels wait for the tick too
  form.GDTimerTimer(nullptr);
  EXPECT_EQ(form.Labelh->Caption(), "9");
  EXPECT_EQ(form.Labelmin->Caption(), "5");
  EXPECT_EQ(form.Labelsec->Caption(), "7");
  EXPECT_EQ(toolkittest::ControlOf(*form.Labelh).bounds.width, 6);  // sized to its text
  EXPECT_EQ(form.Clock.SecondAngle, 0.7330382858376184);            // 7*pi/30
  EXPECT_GT(form.Clock.RotorAngle, rotor);                          // the rotor is not reset
}

TEST_F(SetTime, UntouchedPickerSetsTheStartTimeAgain) {
  const uint32_t start = form.Clock.Hour * 3600 + form.Clock.Min * 60 + form.Clock.Sec;
  for (int i = 0; i < 600; ++i) form.GDTimerTimer(nullptr);
  form.SetTimeButton->Click();
  EXPECT_EQ(form.Clock.ClockSeconds, start);
  form.SetTimeButton->Click();
  EXPECT_EQ(form.Clock.ClockSeconds, start);
}

// What the user types into the picker (the window system's own editing)
// reaches the clock in whole seconds, and the picker keeps its date.
TEST_F(SetTime, AnEditInThePickerIsTheTimeSet) {
  toolkittest::ControlOf(*form.DateTimePicker1).Edit((17 * 3600 + 5 * 60 + 12) * 1000);
  form.SetTimeButton->Click();
  EXPECT_EQ(form.Clock.Hour, 17u);
  EXPECT_EQ(form.Clock.Min, 5u);
  EXPECT_EQ(form.Clock.Sec, 12u);
  EXPECT_EQ(static_cast<int>(form.DateTimePicker1->Time()), 38165);  // 27 June 2004
  EXPECT_EQ(form.LabelTime->Caption(),
            "Heure r\xE9gl\xE9 \xE0 17 heures, 5 minutes et 12 secondes.");
}

// A click of the button by the user, through the window system.
TEST_F(SetTime, TheButtonsClickRunsSetTime) {
  Pick(9, 5, 7);
  toolkittest::ControlOf(*form.SetTimeButton).Click();
  EXPECT_EQ(form.LabelTime->Caption(), "Heure r\xE9gl\xE9 \xE0 9 heures, 5 minutes et 7 secondes.");
}

}  // namespace
