// What the Qt backend itself does with the main form: real input on the
// picker and the button, what a screen reader is told, labels that do not
// repaint for nothing, the icon, and the window showing the surface pixel
// for pixel, and every caption whole after Set Time with the widest
// sentence, at 100 % and (the QtHiDpi.* tests of CTest) 150 % and 200 %.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <cmath>
#include <cstdlib>

#include "tests/toolkit/widest_sentence.h"
#include "ui/gdmain.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/caption_fit.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/qt/qt_controls.h"
#include "ui/toolkit/qt/qt_text.h"
#include "ui/toolkit/qt/qt_window.h"

namespace {

QWidget* WidgetOf(const toolkit::TControl* control) {
  return static_cast<toolkit::qt::QtControl&>(toolkit::events::PlatformPeer(control->Peer()))
      .Widget();
}

toolkit::qt::QtWindow& WindowOf(const toolkit::TForm& form) {
  return static_cast<toolkit::qt::QtWindow&>(toolkit::events::PlatformPeer(form.Peer()));
}

// How long a test waits at most for what it expects: far more than a busy
// machine needs, only so that a broken test ends. Every wait ends as soon as
// its condition holds.
constexpr int kDeadline = 30000;

// Runs the event loop until the condition holds or the deadline passes,
// sleeping between the looks (QTest::qWaitFor) rather than spinning, which
// would take a core from the rest of a busy machine.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = kDeadline) {
  return QTest::qWaitFor(condition, milliseconds);
}

// Marks one pixel of the window for repaint and runs the event loop until
// it is painted. Qt repaints a window through one request, posted at the
// lowest priority, for everything marked in it until then: once the pixel is
// painted, every event posted before the mark has been delivered, and what
// they, or the test before them, marked for repaint has been painted with
// it. A test that expects no paint waits for this, not for a while.
bool RepaintThrough(QWidget& window, const QPoint& pixel) {
  struct Watch : QObject {
    explicit Watch(const QPoint& p) : pixel(p) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint)
        painted = painted || static_cast<QPaintEvent*>(event)->region().contains(pixel);
      return false;
    }
    QPoint pixel;
    bool painted = false;
  } watch(pixel);
  window.installEventFilter(&watch);
  window.update(QRect(pixel, QSize(1, 1)));
  const bool painted = WaitFor([&] { return watch.painted; });
  window.removeEventFilter(&watch);
  return painted;
}

class QtForm : public testing::Test {
 protected:
  void SetUp() override { form.GDTimer->SetEnabled(false); }
  void ShowActive() {
    form.Show();
    WindowOf(form).activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&WindowOf(form), kDeadline));
  }
  void TearDown() override { WindowOf(form).hide(); }
  void Pick(int h, int m, int s) {
    form.DateTimePicker1->SetTime((h * 3600 + m * 60 + s) / 86400.0);
  }
  QTimeEdit* Picker() const { return static_cast<QTimeEdit*>(WidgetOf(form.DateTimePicker1)); }

  TGDForm form{toolkit::Application};
};

// The point of the picker's text field over character `index`.
QPoint FieldPoint(QLineEdit* text, int index) {
  const int kept = text->cursorPosition();
  text->setCursorPosition(index);
  const QPoint at = text->inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(2, 0);
  text->setCursorPosition(kept);
  return at;
}

TEST_F(QtForm, ClickOnAFieldSelectsItAndDigitsFillItAndMoveOn) {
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
  ShowActive();
  QLineEdit* text = Picker()->findChild<QLineEdit*>();
  ASSERT_NE(text, nullptr);
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "click on character " << k.character << ", " << k.typed);
    Pick(10, 10, 11);
    WidgetOf(form.SetTimeButton)->setFocus();  // the click brings the focus over
    const QPoint at = FieldPoint(text, k.character);
    text->setCursorPosition(8);
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(Picker()->hasFocus());
    QTest::keyClicks(Picker(), k.typed);
    QCoreApplication::processEvents();  // the layer delivers what Qt reported
    EXPECT_EQ(Picker()->text().toStdString(), k.shown);
    QTest::mouseClick(WidgetOf(form.SetTimeButton), Qt::LeftButton);
    QCoreApplication::processEvents();  // the layer delivers what Qt reported
    EXPECT_EQ(form.LabelTime->Caption().substr(14, 2), std::string(k.shown).substr(0, 2));
  }
  // The arrows step the field the typing moved on to; the picker keeps its date.
  QTest::keyClick(Picker(), Qt::Key_Up);
  QCoreApplication::processEvents();  // the layer delivers what Qt reported
  form.SetTimeButton->Click();
  EXPECT_EQ(form.Clock.ClockSeconds, 10 * 3600 + 7 * 60 + 12);
  EXPECT_EQ(static_cast<int>(form.DateTimePicker1->Time()), 38165);
}

// The editing keys beyond digits and arrows, after a click on a field of
// 10:10:11: the same rules as the web page's picker (time_fields.h).
TEST_F(QtForm, EditingKeysClearAndSetAndPageTheField) {
  const struct {
    int character;  // clicked on
    std::vector<Qt::Key> keys;
    const char* shown;
  } cases[] = {
      {0, {Qt::Key_1, Qt::Key_Backspace, Qt::Key_5}, "05:10:11"},  // the 1 gone, not 15
      {0, {Qt::Key_Delete, Qt::Key_2, Qt::Key_3}, "23:10:11"},
      {3, {Qt::Key_Backspace}, "10:00:11"},
      {0, {Qt::Key_End}, "23:10:11"},
      {7, {Qt::Key_End}, "10:10:59"},
      {3, {Qt::Key_Home}, "10:00:11"},
      {0, {Qt::Key_PageUp, Qt::Key_PageUp}, "06:10:11"},  // round the day
      {3, {Qt::Key_PageDown}, "10:00:11"},
      {7, {Qt::Key_PageDown}, "10:10:01"},
      {0, {Qt::Key_End, Qt::Key_1, Qt::Key_7}, "17:10:11"},  // the next digits start afresh
  };
  ShowActive();
  QLineEdit* text = Picker()->findChild<QLineEdit*>();
  ASSERT_NE(text, nullptr);
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "click on character " << k.character << ", then "
                                    << k.keys.size() << " keys, " << k.shown);
    Pick(10, 10, 11);
    WidgetOf(form.SetTimeButton)->setFocus();
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, FieldPoint(text, k.character));
    for (const Qt::Key key : k.keys) QTest::keyClick(Picker(), key);
    QCoreApplication::processEvents();  // the layer delivers what Qt reported
    EXPECT_EQ(Picker()->text().toStdString(), k.shown);
    form.SetTimeButton->Click();  // the edit reached the layer
    const std::string shown = k.shown;
    EXPECT_EQ(form.Clock.ClockSeconds, std::stoi(shown.substr(0, 2)) * 3600 +
                                           std::stoi(shown.substr(3, 2)) * 60 +
                                           std::stoi(shown.substr(6, 2)));
  }
}

TEST_F(QtForm, ReturnEnterAndSpaceOnTheFocusedButtonClickIt) {
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } cases[] = {
      {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_Enter, Qt::KeypadModifier},
      {Qt::Key_Space, Qt::NoModifier},
  };
  ShowActive();
  QWidget* button = WidgetOf(form.SetTimeButton);
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "key " << k.key);
    form.LabelTime->SetCaption("LabelTime");
    Pick(9, 5, 7);
    button->setFocus();
    QTest::keyClick(button, k.key, k.modifiers);
    QCoreApplication::processEvents();  // the layer delivers what Qt reported
    EXPECT_EQ(form.LabelTime->Caption(),
              "Heure r\xE9gl\xE9 \xE0 9 heures, 5 minutes et 7 secondes.");
  }
  // With a modifier, Return is not the button's.
  form.LabelTime->SetCaption("LabelTime");
  QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
  QCoreApplication::processEvents();  // the layer delivers what Qt reported
  EXPECT_EQ(form.LabelTime->Caption(), "LabelTime");
  // Tab goes from the button to the picker.
  EXPECT_EQ(button->nextInFocusChain(), Picker());
}

// What a screen reader is told of each control it can reach.
TEST_F(QtForm, EveryControlHasANameAScreenReaderSays) {
  form.GDTimerTimer(nullptr);  // the time labels get their text
  const struct {
    toolkit::TControl* control;
    QAccessible::Role role;
    const char* name;             // null: the label's current text
    toolkit::TControl* labelled;  // the label that names it, or null
  } cases[] = {
      {form.SetTimeButton, QAccessible::Button, "Set Time", nullptr},
      {form.DateTimePicker1, QAccessible::SpinBox, "Time to set", nullptr},
      {form.Label1, QAccessible::StaticText, "h:", nullptr},
      {form.Labelh, QAccessible::StaticText, nullptr, form.Label1},
      {form.Labelmin, QAccessible::StaticText, nullptr, form.Label2},
      {form.Labelsec, QAccessible::StaticText, nullptr, form.Label3},
      {form.LabelTime, QAccessible::StaticText, "LabelTime", nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.control->Name());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(WidgetOf(k.control));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), k.role);
    const QString name = a->text(QAccessible::Name);
    EXPECT_FALSE(name.isEmpty());
    if (k.name) {
      EXPECT_EQ(name.toStdString(), k.name);
    }
    if (!k.labelled) continue;
    const auto labels = a->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->object(), WidgetOf(k.labelled));
    EXPECT_EQ(labels[0].first->text(QAccessible::Name),
              static_cast<QLabel*>(WidgetOf(k.labelled))->text());
  }
}

// Counts what a change of a label's text brings: its repaint, its resize
// and the parent's relayout. The parent's paints count but for those of
// the marked pixel alone (RepaintThrough), kept clear of the label.
class LabelEvents : public QObject {
 public:
  LabelEvents(QWidget* label, const QPoint& marked) : label_(label), marked_(marked, QSize(1, 1)) {
    label->installEventFilter(this);
    label->parentWidget()->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      paints += watched == label_ ||
                !static_cast<QPaintEvent*>(event)->region().subtracted(marked_).isEmpty();
    resizes += event->type() == QEvent::Resize;
    relayouts += event->type() == QEvent::LayoutRequest;
    return false;
  }
  void Clear() { paints = resizes = relayouts = 0; }
  int paints = 0, resizes = 0, relayouts = 0;

 private:
  QWidget* label_;
  QRect marked_;
};

TEST_F(QtForm, TheSameCaptionRepaintsNothing) {
  QWidget* label = WidgetOf(form.Labelsec);
  QWidget& window = WindowOf(form);
  const QPoint corner(window.width() - 1, window.height() - 1);  // the marked pixel
  LabelEvents events(label, corner);
  form.Show();  // the first paint writes the seconds
  ASSERT_TRUE(WaitFor([&] { return !form.Labelsec->Caption().empty() && events.paints > 0; }));
  ASSERT_FALSE(label->geometry().contains(corner));
  ASSERT_TRUE(RepaintThrough(window, corner));  // what the show brought is over
  events.Clear();
  const std::string shown = form.Labelsec->Caption();
  for (int i = 0; i < 5; ++i) form.Labelsec->SetCaption(shown);
  ASSERT_TRUE(RepaintThrough(window, corner));  // a repaint they asked for would be done
  EXPECT_EQ(events.resizes, 0);
  EXPECT_EQ(events.relayouts, 0);
  EXPECT_EQ(events.paints, 0);
  form.Labelsec->SetCaption(shown + "8");
  EXPECT_TRUE(WaitFor([&] { return events.paints > 0; }));
  EXPECT_EQ(static_cast<QLabel*>(label)->text().toStdString(), shown + "8");
}

TEST(ProgramIcon, ComesDrawnAtEverySizeADesktopShows) {
  const QIcon icon = QApplication::windowIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    EXPECT_TRUE(sizes.contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);                  // round, the corners clear
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);  // the dial drawn
  }
}

TEST(ErrorBox, ShowsTheMessageAndReturnsWhenClosed) {
  QString shown;
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  closer.start();
  toolkit::Application->ShowException(toolkit::Exception("Heure r\xE9gl\xE9 \xE0 9"));
  EXPECT_EQ(shown, QString::fromUtf8("Heure réglé à 9"));
}

// The scale the test run asked Qt for, 1 when none.
double RequestedScale() {
  for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"})
    if (const char* value = std::getenv(name)) return std::atof(value);
  return 1;
}

// Records the areas the window paints.
class PaintRecorder : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

class QtHiDpi : public QtForm {};

TEST_F(QtHiDpi, TheWindowShowsTheSurfacePixelForPixel) {
  const double ratio = RequestedScale();
  EXPECT_EQ(form.SurfaceDpi(), static_cast<int>(std::lround(96 * ratio)));
  for (int i = 0; i < 400; ++i) form.GDTimerTimer(nullptr);
  PaintRecorder paints;
  WindowOf(form).installEventFilter(&paints);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&WindowOf(form), kDeadline));
  // A tick reaches the window's paint. What the show brought is painted
  // first (the whole window, the tip with it), then the paints are counted
  // from the tick on. The tick's frame may be held back a display period,
  // so it is waited for; should the form still hold back a frame of the
  // show then, that frame carries the tick's drawing too.
  ASSERT_TRUE(WaitFor([&] { return !paints.painted.isEmpty(); }));
  ASSERT_TRUE(RepaintThrough(WindowOf(form), QPoint(0, 0)));
  paints.painted = QRegion();
  toolkit::Dispatch(form.GDTimer->OnTimer, form.GDTimer);
  const BladePointXY tip = form.BladePoint(form.Clock.RotorAngle, 105);
  EXPECT_TRUE(WaitFor([&] { return paints.painted.contains(QPoint(tip.x, tip.y)); }));

  const QImage shown = WindowOf(form).grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.devicePixelRatio(), ratio);
  // The dial, clear of every control: the same pixels as the surface.
  const QRect dial(QPointF(60 * ratio, 40 * ratio).toPoint(),
                   QPointF(260 * ratio, 270 * ratio).toPoint());
  int differ = 0;
  for (int y = dial.top(); y <= dial.bottom(); ++y)
    for (int x = dial.left(); x <= dial.right(); ++x)
      differ += shown.pixel(x, y) != form.SurfacePixel(x, y);
  EXPECT_EQ(differ, 0) << "pixels not shown as drawn";
}

// Set Time with the sentence widest in the desktop's font: every caption
// whole inside the window, a label's text clear of the control right of it,
// the button's caption inside its focus rectangle, the hub in place.
TEST_F(QtHiDpi, TheWidestSentenceAndEveryOtherCaptionShowWhole) {
  EXPECT_EQ(form.Clock.CenterX, 150u);
  EXPECT_EQ(form.Clock.CenterY, 149u);
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&WindowOf(form), kDeadline));
  const QFontMetricsF metrics(WidgetOf(form.LabelTime)->font());
  const auto widest = toolkittest::WidestSentence([&](const std::u16string& text) {
    return static_cast<int32_t>(
        std::ceil(64 * metrics.horizontalAdvance(toolkit::qt::ToQString(text))));
  });
  Pick(widest.h, widest.m, widest.s);
  form.SetTimeButton->Click();
  form.GDTimerTimer(nullptr);  // and the labels show the time
  // Texts, the window's size and the controls' places are all set within
  // those calls: they are read at once, with no event let through.
  const QString sentence = static_cast<QLabel*>(WidgetOf(form.LabelTime))->text();
  EXPECT_EQ(sentence, toolkit::qt::ToQString(toolkittest::SetTimeSentence(widest)));
  EXPECT_EQ(form.Clock.CenterX, 150u);
  EXPECT_EQ(form.Clock.CenterY, 149u);

  const QWidget& window = WindowOf(form);
  EXPECT_GE(window.width() - toolkit::kFormMargin, WidgetOf(form.LabelTime)->geometry().right());
  const toolkit::TControl* const controls[] = {
      form.Label1,   form.Label2,    form.Label3,        form.Labelh,         form.Labelmin,
      form.Labelsec, form.LabelTime, form.SetTimeButton, form.DateTimePicker1};
  for (const toolkit::TControl* c : controls) {
    SCOPED_TRACE(c->Name());
    const QWidget* w = WidgetOf(c);
    EXPECT_TRUE(window.rect().contains(w->geometry()));
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
      QStyleOptionButton option;
      option.initFrom(button);
      option.text = button->text();
      const double text = QFontMetricsF(button->font()).horizontalAdvance(button->text());
      const QRect contents =
          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
      const QRect focus =
          button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
      EXPECT_GE(contents.width(), text);
      EXPECT_GE(focus.width(), text + 2) << "a pixel either side inside the focus rectangle";
      continue;
    }
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!label) continue;
    const double text = QFontMetricsF(label->font()).horizontalAdvance(label->text());
    EXPECT_GE(w->width(), text);
    EXPECT_GE(w->height(), QFontMetricsF(label->font()).height());
    for (const toolkit::TControl* right : controls) {
      const QRect r = WidgetOf(right)->geometry();
      const bool sameRow = r.top() <= w->geometry().bottom() && w->geometry().top() <= r.bottom();
      if (!sameRow || r.left() <= w->x()) continue;
      EXPECT_GE(r.left() - (w->x() + text), toolkit::kControlGap) << right->Name();
    }
  }
}

}  // namespace
