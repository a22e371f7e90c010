// The component layer: time decoding, labels, form descriptions and errors
// in event handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/toolkit/toolkit_support.h"
#include "ui/toolkit/datetime.h"
#include "ui/toolkit/description.h"

namespace {

using toolkit::Exception;
using toolkittest::ControlOf;

// Exercises the component layer against the headless backend, which stands in for a window system.
// The tests set values through toolkit objects and read the outcome on the peers that ControlOf
// returns, or feed the backend a clock, a click or a timer round and look at the toolkit's side.
// Descriptions are covered in two stages: ParseFormDescription turns text into objects and
// properties, then CreateFromDescription builds controls from them and ties them to the form's
// fields and handlers. The last tests follow control through event handlers, where a thrown error
// ends up in the backend's error list.
TEST(DecodeTime, RoundsToTheNearestMillisecondAndIgnoresTheDate) {
  // The day count is dropped and the fraction is scaled to milliseconds: 0.4237405787 of a day is
  // 36611.186 s, which reads 10:10:11.186. The value just below 1.0 rounds to 86400000 ms, a full
  // day, and has to wrap to 0:00:00.000 instead of giving hour 24.
  const struct {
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
    toolkit::DecodeTime(k.value, h, m, s, ms);
    EXPECT_EQ(h, k.h);
    EXPECT_EQ(m, k.m);
    EXPECT_EQ(s, k.s);
    EXPECT_EQ(ms, k.ms);
  }
}

// The time of day that the window system reports is what DecodeTime reads
// back from Time(), to the millisecond, with no date.
TEST(Time, IsTheLocalTimeOfDay) {
  const struct {
    uint16_t h, m, s, ms;
  } cases[] = {{0, 0, 0, 0}, {8, 20, 40, 250}, {12, 0, 0, 0}, {23, 59, 59, 999}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.h << ":" << k.m << ":" << k.s << "." << k.ms);
    // The backend's clock counts milliseconds since midnight, so 8:20:40.250 becomes 30040250. The
    // uint16_t fields promote to int before multiplying, and the largest case, 86399999, fits.
    headless::Backend().localMilliseconds = ((k.h * 60 + k.m) * 60 + k.s) * 1000 + k.ms;
    const toolkit::TDateTime now = toolkit::Time();
    EXPECT_GE(now, 0.0);
    // Even 23:59:59.999 must stay below 1.0, because a whole 1 would count as a date.
    EXPECT_LT(now, 1.0);
    uint16_t h, m, s, ms;
    toolkit::DecodeTime(now, h, m, s, ms);
    EXPECT_EQ(h, k.h);
    EXPECT_EQ(m, k.m);
    EXPECT_EQ(s, k.s);
    EXPECT_EQ(ms, k.ms);
  }
}

// A form with nothing on it but what the test makes.
class Bare : public toolkit::TForm {
 public:
  Bare() : TForm(toolkit::Application) {}
};

// Setting the text a label already shows changes nothing, not even a size
// given to it apart from its text; a new text fits the label to it again.
TEST(TLabel, SameCaptionChangesNothing) {
  Bare window;
  toolkit::TLabel label(window.Peer());
  label.SetCaption("7");
  headless::Control& peer = ControlOf(label);
  label.SetBounds(8, 56, 40, 20);  // the place holds, the size is the text's
  EXPECT_EQ(peer.bounds, (headless::Bounds{8, 56, 6, 13}));
  // The count is taken after the first caption and the SetBounds call, so whatever those sent to
  // the peer does not matter; only the five repeats are measured.
  const int texts = peer.textsSet;
  for (int i = 0; i < 5; ++i) label.SetCaption("7");
  EXPECT_EQ(peer.textsSet, texts);
  label.SetCaption("88");
  EXPECT_EQ(peer.text, u"88");
  // The width follows the text at 6 per character here, so two digits give 12, while the height
  // stays 13 and the position stays at 8, 56.
  EXPECT_EQ(peer.bounds, (headless::Bounds{8, 56, 12, 13}));
}

TEST(FormDescription, ReadsObjectsPropertiesAndValues) {
  // A # starts a comment only outside quotes, so the caption keeps its own while the note after it
  // is dropped. A bare word such as Tick is kept as a name, to be matched with a handler when a
  // form is built.
  const auto d = toolkit::ParseFormDescription(
      "# comment\nform TMine\n  Caption = \"A # b\"  # note\n  Width = -11\n"
      "component Clock TTimer\n  OnTimer = Tick\n  Date = 38165.42\n",
      "test");
  EXPECT_EQ(d.form.className, "TMine");
  ASSERT_EQ(d.form.properties.size(), 2u);
  EXPECT_EQ(d.form.properties[0].value.text, "A # b");
  EXPECT_EQ(d.form.properties[1].value.number, -11);
  ASSERT_EQ(d.components.size(), 1u);
  EXPECT_EQ(d.components[0].name, "Clock");
  EXPECT_EQ(d.components[0].properties[0].value.kind, toolkit::PropertyValue::kName);
  EXPECT_EQ(d.components[0].properties[1].value.number, 38165.42);
}

// Words apart at any blanks, lines ended by a line feed (a carriage
// return before it is a blank), the last line with none.
TEST(FormDescription, ReadsWordsApartAtAnyBlankAndALastLineWithNoEnd) {
  const auto d = toolkit::ParseFormDescription(
      "form\tTMine\r\n\ncomponent  Clock \t TTimer\n  Interval\t=\t5", "test");
  EXPECT_EQ(d.form.className, "TMine");
  ASSERT_EQ(d.components.size(), 1u);
  EXPECT_EQ(d.components[0].name, "Clock");
  EXPECT_EQ(d.components[0].className, "TTimer");
  ASSERT_EQ(d.components[0].properties.size(), 1u);
  EXPECT_EQ(d.components[0].properties[0].name, "Interval");
  EXPECT_EQ(d.components[0].properties[0].value.number, 5);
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
      {"form T U\n", "test, line 1: expected: form CLASS"},
      {"form T\ncomponent A TLabel B", "test, line 2: expected: component NAME CLASS"},
      {"\n\n", "test, line 2: no form"},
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
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, k.message);
    }
  }
}

// A form built from a description written by the test.
class DescribedForm : public toolkit::TForm {
 public:
  explicit DescribedForm(const std::string& description) : TForm(toolkit::Application) {
    // Published ties names in the description to this object: Label1 must occur and be a TLabel,
    // and Clicked can be named by an event property. The members' initializers have run before
    // this body, so they cannot overwrite the pointer set here.
    CreateFromDescription(
        description, "mine.form",
        Published().Component("Label1", Label1).Handler("Clicked", [this](toolkit::TObject*) {
          ++clicks;
        }));
  }
  toolkit::TLabel* Label1 = nullptr;
  int clicks = 0;
};

TEST(FormDescription, BuildsTheDescribedComponents) {
  DescribedForm form(
      "form TMine\n Caption = \"Mine\"\n ClientWidth = 120\n ClientHeight = 80\n"
      "component Label1 TLabel\n Left = 4\n Top = 6\n Caption = \"x\"\n"
      "component Go TButton\n OnClick = Clicked\n Visible = False\n");
  EXPECT_EQ(form.Caption(), "Mine");
  EXPECT_EQ(form.ClientWidth(), 120);
  EXPECT_EQ(form.ClientHeight(), 80);
  ASSERT_NE(form.Label1, nullptr);
  EXPECT_EQ(ControlOf(*form.Label1).bounds, (headless::Bounds{4, 6, 6, 13}));
  // Go is not published, so it has no field and is looked up by name; the cast also proves that
  // the description's class name chose the type.
  auto* go = dynamic_cast<toolkit::TButton*>(form.FindComponent("Go"));
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(ControlOf(*go).visible);
  // The peer's Click reaches the handler even though the button is hidden, which shows OnClick was
  // bound by name.
  ControlOf(*go).Click();
  EXPECT_EQ(form.clicks, 1);
}

TEST(FormDescription, BuildFaultsAreErrorsWithTheirLine) {
  // Each text has a single fault, so Label1 is declared properly except where it is the fault
  // itself. Property faults give a line, while the three about a missing component or a wrong
  // class give none.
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
      {"form T\ncomponent Label1 TLabel\ncomponent T TTimer\n Left = 3\n",
       "line 4: T has no property Left"},  // a timer is no control
      {"form T\ncomponent Label1 TLabel\n Visible = Yes\n",
       "line 3: 'Yes' is neither True nor False"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    try {
      // The error leaves the constructor, so no form exists afterwards; the base and the members
      // already built are destroyed by the language's rules.
      DescribedForm form(k.text);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, std::string("mine.form, ") + k.message);
    }
  }
}

// The Headless base resets the backend around each test, which lets these tests compare the entire
// error list.
class EventHandlers : public toolkittest::Headless {};

TEST_F(EventHandlers, AnEscapingErrorIsShownAndTheLoopGoesOn) {
  Bare window;
  toolkit::TButton button(window.Peer());
  toolkit::TTimer timer;
  int ticks = 0;
  timer.SetInterval(5);
  timer.OnTimer = [&](toolkit::TObject*) { ++ticks; };
  button.OnClick = [](toolkit::TObject*) { throw Exception("The clock is stuck"); };
  ControlOf(button).Click();
  button.OnClick = [](toolkit::TObject*) { throw 42; };
  ControlOf(button).Click();
  EXPECT_EQ(headless::Backend().errors,
            (std::vector<std::u16string>{u"The clock is stuck", u"An unexpected error occurred."}));
  headless::FireTimers();
  EXPECT_EQ(ticks, 1);
}

// What a handler leaves for its end runs as that handler returns: not
// before, not later in the loop, and before an error it raised is shown.
TEST_F(EventHandlers, WhatAHandlerLeavesRunsAsItReturns) {
  int ran = 0;
  EXPECT_FALSE(toolkit::AfterHandler([&] { ++ran; })) << "no handler runs";
  EXPECT_EQ(ran, 0);

  Bare window;
  toolkit::TButton outer(window.Peer()), inner(window.Peer());
  std::vector<std::string> log;
  inner.OnClick = [&](toolkit::TObject*) {
    ASSERT_TRUE(toolkit::AfterHandler([&] { log.push_back("inner's end"); }));
    log.push_back("inner");
  };
  outer.OnClick = [&](toolkit::TObject*) {
    ASSERT_TRUE(toolkit::AfterHandler([&] { log.push_back("outer's end"); }));
    toolkit::Dispatch(inner.OnClick, &inner);  // as a modal box's loop would run it
    log.push_back("outer");
    ASSERT_TRUE(toolkit::AfterHandler([&] {
      log.push_back("outer's last end, boxes shown: " +
                    std::to_string(headless::Backend().errors.size()));
    }));
    throw Exception("The clock is stuck");
  };
  ControlOf(outer).Click();
  // The inner handler's end also ends what the outer left until then.
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer's end", "inner's end", "outer",
                                           "outer's last end, boxes shown: 0"}));
  EXPECT_EQ(headless::Backend().errors, std::vector<std::u16string>{u"The clock is stuck"});
  EXPECT_FALSE(toolkit::AfterHandler([&] { ++ran; })) << "every handler has returned";
}

}  // namespace
