// The component layer: time decoding, text, labels, form descriptions and
// errors in event handlers.
#include <gtest/gtest.h>

#include <QEvent>
#include <QIcon>
#include <QTemporaryFile>

#include "tests/ui/ui_support.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/datetime.h"
#include "ui/toolkit/description.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/qt/qt_text.h"

namespace {

using toolkit::Exception;

// Checks the component layer from plain conversions up to widgets and handlers running in Qt's
// event loop. Form descriptions are tested in two stages: ParseFormDescription turns text into
// names and values, and DescribedForm then builds components from a file and ties them to its
// member and handler. A fault in either stage arrives as an Exception whose message is compared
// word for word. The handler tests throw inside click() and read the result from an ErrorBoxes
// object, created before the click so that it is there when the box opens.
TEST(DecodeTime, RoundsToTheNearestMillisecondAndIgnoresTheDate) {
  const struct {
    // The whole part counts days and the fraction is the time of day: 0.4237405787 * 86400 is
    // 36611.186 seconds, which is 10:10:11.186.
    double value;
    uint16_t h, m, s, ms;
  } cases[] = {
      {0.0, 0, 0, 0, 0},
      {0.5, 12, 0, 0, 0},
      {(12 * 3600 + 0.7) / 86400.0, 12, 0, 0, 700},
      {38165.4237405787, 10, 10, 11, 186},
      {std::nextafter(1.0 / 86400, 0.0), 0, 0, 1, 0},  // a hair below 00:00:01
      {std::nextafter(1.0, 0.0), 0, 0, 0, 0},          // rounds up to the next midnight
      {45000 + (86399 + 0.999) / 86400.0, 23, 59, 59, 999},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.value);
    uint16_t h, m, s, ms;
    // Rounding comes before the split into fields. The value just below 1.0 rounds to 86,400,000
    // ms, a full day, and has to wrap to 0:00:00 instead of giving hour 24.
    toolkit::DecodeTime(k.value, h, m, s, ms);
    EXPECT_EQ(h, k.h);
    EXPECT_EQ(m, k.m);
    EXPECT_EQ(s, k.s);
    EXPECT_EQ(ms, k.ms);
  }
}

TEST(Time, IsTheTimeOfDay) {
  const double now = toolkit::Time();
  EXPECT_GE(now, 0.0);
  EXPECT_LT(now, 1.0);
}

TEST(Text, Windows1252RoundTrip) {
  // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so it tells the
  // two encodings apart.
  const toolkit::String text = "r\xE9gl\xE9 \xE0 \x80";
  EXPECT_EQ(toolkit::ToQString(text), QString::fromUtf8("réglé à €"));
  EXPECT_EQ(toolkit::FromQString(toolkit::ToQString(text)), text);
  EXPECT_EQ(toolkit::IntToStr(7), "7");
  EXPECT_EQ(toolkit::IntToStr(0), "0");
  EXPECT_EQ(toolkit::IntToStr(-12), "-12");
}

// Counts the events a label and its parent receive that a change of the
// label's text brings: its repaint, its resize and the parent's relayout.
class LabelEvents : public QObject {
 public:
  explicit LabelEvents(QWidget* label) {
    label->installEventFilter(this);
    // The parent is used unchecked, so the label must already have one when it is passed in.
    label->parentWidget()->installEventFilter(this);
  }
  // Both widgets add to the same counters. Returning false lets each event go on to its receiver,
  // so watching does not alter what happens.
  bool eventFilter(QObject*, QEvent* event) override {
    paints += event->type() == QEvent::Paint;
    resizes += event->type() == QEvent::Resize;
    relayouts += event->type() == QEvent::LayoutRequest;
    return false;
  }
  void Clear() { paints = resizes = relayouts = 0; }
  int paints = 0, resizes = 0, relayouts = 0;
};

// Setting the text a label already shows changes nothing, not even a size
// given to it apart from its text; a new text fits the label to it again.
TEST(TLabel, SameCaptionChangesNothing) {
  QWidget window;
  window.resize(100, 40);
  auto* label = new toolkit::TLabel(&window);
  label->SetCaption("7");
  LabelEvents events(label);
  window.show();
  ASSERT_TRUE(uitest::WaitFor([&] { return events.paints > 0; }));  // the first show
  const QSize fitted = label->size();
  const QSize given(fitted.width() + 30, fitted.height() + 10);
  // Larger than the text needs, so that any refit to the same caption would show as a change of
  // size.
  label->resize(given);
  // Handling one event can post others, so several passes let the effects of the resize arrive
  // before the counters are cleared.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  events.Clear();

  for (int i = 0; i < 5; ++i) label->SetCaption("7");
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(label->size(), given);
  EXPECT_EQ(events.resizes, 0);
  EXPECT_EQ(events.relayouts, 0);
  EXPECT_EQ(events.paints, 0);

  label->SetCaption("8");
  // Equal to the size fitted to "7" provided the font gives both digits the same width.
  EXPECT_EQ(label->size(), fitted);
  EXPECT_TRUE(uitest::WaitFor([&] { return events.paints > 0; }));
  EXPECT_EQ(label->text(), "8");
  EXPECT_EQ(label->Caption(), "8");
}

TEST(FormDescription, ReadsObjectsPropertiesAndValues) {
  const auto d = toolkit::ParseFormDescription(
      "# comment\nform TMine\n  Caption = \"A # b\"  # note\n  Width = -11\n"
      "component Clock TTimer\n  OnTimer = Tick\n  Date = 38165.42\n",
      "test");
  EXPECT_EQ(d.form.className, "TMine");
  ASSERT_EQ(d.form.properties.size(), 2u);
  // The # between the quotes belongs to the value; the one after the closing quote starts a
  // comment.
  EXPECT_EQ(d.form.properties[0].value.text, "A # b");
  EXPECT_EQ(d.form.properties[1].value.number, -11);
  ASSERT_EQ(d.components.size(), 1u);
  EXPECT_EQ(d.components[0].name, "Clock");
  // A bare word is kept as a name without being looked up, so parsing succeeds though nothing here
  // defines Tick.
  EXPECT_EQ(d.components[0].properties[0].value.kind, toolkit::PropertyValue::kName);
  EXPECT_EQ(d.components[0].properties[1].value.number, 38165.42);
}

TEST(FormDescription, FaultsNameTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "test, line 0: no form"},
      {"  Caption = \"x\"\n", "test, line 1: a property before the form"},
      {"form T\nform U\n", "test, line 2: the form must come first, once"},
      {"form T\ncomponent A\n", "test, line 2: expected: component NAME CLASS"},
      {"form T\n  Width 3\n", "test, line 2: expected: NAME = VALUE"},
      {"form T\n  Width = 3x\n", "test, line 2: '3x' is neither a number, a \"string\" nor a name"},
      {"form T\n  W = 1\n  W = 2\n", "test, line 3: a second value for W"},
      {"form T\ncomponent A TLabel\ncomponent A TLabel\n",
       "test, line 3: a second component named A"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    try {
      toolkit::ParseFormDescription(k.text, "test");
      // Reached only if the text was accepted; without it a fault that goes unnoticed would pass
      // the test.
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, k.message);
    }
  }
}

// A form built from a description written by the test.
class DescribedForm : public toolkit::TForm {
 public:
  DescribedForm(const std::string& description) : TForm(toolkit::Application) {
    // Opening gives the temporary file its name, and closing flushes the text, so both must come
    // before the build reads the file by that name. The file is removed along with the form.
    file.open();
    file.write(description.c_str());
    file.close();
    // Ties the description's names to this object: the component Label1 to the member, and the
    // word Clicked to the lambda. A name used in the description but absent here is a build fault,
    // as is a published component that the description lacks.
    CreateFromDescription(
        file.fileName(),
        Published().Component("Label1", Label1).Handler("Clicked", [this](toolkit::TObject*) {
          ++clicks;
        }));
  }
  QTemporaryFile file;
  toolkit::TLabel* Label1 = nullptr;
  int clicks = 0;
};

TEST(FormDescription, BuildsTheDescribedComponents) {
  DescribedForm form(
      "form TMine\n Caption = \"Mine\"\n ClientWidth = 120\n ClientHeight = 80\n"
      "component Label1 TLabel\n Left = 4\n Top = 6\n Caption = \"x\"\n"
      "component Go TButton\n OnClick = Clicked\n");
  EXPECT_EQ(form.Caption(), "Mine");
  EXPECT_EQ(form.size(), QSize(120, 80));
  ASSERT_NE(form.Label1, nullptr);
  EXPECT_EQ(form.Label1->pos(), QPoint(4, 6));
  // Go is not published to a member, so it is found by its object name. This also shows that a
  // component may be described without being published.
  auto* go = form.findChild<toolkit::TButton*>("Go");
  ASSERT_NE(go, nullptr);
  go->click();
  EXPECT_EQ(form.clicks, 1);
}

TEST(FormDescription, BuildFaultsAreErrorsWithTheirLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"form T\ncomponent Label1 TLabel\n Colour = clRed\n",
       "line 3: Label1 has no property Colour"},
      {"form T\ncomponent Label1 TLabel\ncomponent X TGauge\n",
       "component X: no component class TGauge"},
      {"form T\n", "the form description has no component Label1"},
      {"form T\ncomponent Label1 TLabel\n FocusControl = Nobody\n",
       "line 3: the form has no control Nobody"},
      {"form T\ncomponent Label1 TButton\n", "component Label1 is not of the declared class"},
      {"form T\n OnPaint = Painted\ncomponent Label1 TLabel\n",
       "line 2: the form has no handler Painted"},
      {"form T\n Color = clPink\ncomponent Label1 TLabel\n", "line 2: 'clPink' is no known colour"},
      {"form T\n ClientWidth = 1.5\ncomponent Label1 TLabel\n",
       "line 2: '1.5' is not a whole number"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    try {
      DescribedForm form(k.text);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      // The message starts with the temporary file's path, which differs from run to run, so the
      // comparison begins after the first ", ". A path containing that pair itself would break the
      // cut.
      EXPECT_EQ(e.Message.substr(e.Message.find(", ") + 2), k.message);
      EXPECT_EQ(e.Message.rfind("/", 0), 0u) << "names the description's file";
    }
  }
}

TEST(EventHandlers, AnEscapingErrorIsShownAndTheLoopGoesOn) {
  uitest::ErrorBoxes boxes;
  QWidget window;
  auto* button = new toolkit::TButton(&window);
  auto* timer = new toolkit::TTimer(&window);
  int ticks = 0;
  timer->SetInterval(5);
  timer->OnTimer = [&](toolkit::TObject*) { ++ticks; };
  button->OnClick = [](toolkit::TObject*) { throw Exception("The clock is stuck"); };
  button->click();
  // An int has no message to show, yet it must not escape click(); it still counts as a box, the
  // second.
  button->OnClick = [](toolkit::TObject*) { throw 42; };
  button->click();
  ASSERT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(boxes.texts[0], "The clock is stuck");
  EXPECT_EQ(boxes.texts[1], "");
  // Taken after both errors, so only later ticks count: from 10, say, the wait ends at 14.
  const int before = ticks;
  EXPECT_TRUE(uitest::WaitFor([&] { return ticks > before + 3; }));
}

// What a handler leaves for its end runs as that handler returns: not
// before, not later in the loop, and before an error it raised is shown.
TEST(EventHandlers, WhatAHandlerLeavesRunsAsItReturns) {
  int ran = 0;
  // With no handler running, the function is refused: the call returns false and drops it, so
  // `ran` stays 0.
  EXPECT_FALSE(toolkit::AfterHandler([&] { ++ran; })) << "no handler runs";
  EXPECT_EQ(ran, 0);

  uitest::ErrorBoxes boxes;
  QWidget window;
  auto* outer = new toolkit::TButton(&window);
  auto* inner = new toolkit::TButton(&window);
  std::vector<std::string> log;
  inner->OnClick = [&](toolkit::TObject*) {
    ASSERT_TRUE(toolkit::AfterHandler([&] { log.push_back("inner's end"); }));
    log.push_back("inner");
  };
  outer->OnClick = [&](toolkit::TObject*) {
    ASSERT_TRUE(toolkit::AfterHandler([&] { log.push_back("outer's end"); }));
    // The click runs the inner handler inside the outer one, while "outer's end" is still waiting.
    // It logs "inner" and adds its own end; on its return both waiting functions run in the order
    // they were left, and only then does the outer go on.
    inner->click();
    log.push_back("outer");
    // Left after the inner return has emptied the queue, so it waits for the outer handler. The
    // boxes are counted when it runs, not here, and 0 shows that it comes before the error box.
    ASSERT_TRUE(toolkit::AfterHandler([&] {
      log.push_back("outer's last end, boxes shown: " + std::to_string(boxes.texts.size()));
    }));
    throw Exception("The clock is stuck");
  };
  outer->click();
  // The inner handler's end also ends what the outer left until then.
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer's end", "inner's end", "outer",
                                           "outer's last end, boxes shown: 0"}));
  EXPECT_EQ(boxes.texts, std::vector<QString>{"The clock is stuck"});
  EXPECT_FALSE(toolkit::AfterHandler([&] { ++ran; })) << "every handler has returned";
}

TEST(ProgramIcon, ComesDrawnAtEverySizeADesktopShows) {
  const QIcon icon = QApplication::windowIcon();
  const QList<QSize> sizes = icon.availableSizes();
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    // Checked separately from the picture, because QIcon can scale a larger pixmap down and would
    // return the right size even for one not drawn.
    EXPECT_TRUE(sizes.contains(QSize(size, size)));
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);                  // round, the corners clear
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255);  // the dial drawn
  }
}

}  // namespace
