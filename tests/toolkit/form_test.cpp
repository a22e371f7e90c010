// The main window as constructed: components, captions, geometry, the clock
// started from the picker's time and the glyph listing.
#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_support.h"
#include "ui/gdmain.h"
#include "ui/toolkit/datetime.h"

namespace {

using toolkittest::ControlOf;
using toolkittest::WindowOf;

class MainForm : public toolkittest::Headless {
 protected:
  TGDForm form{toolkit::Application};
};

TEST_F(MainForm, HoldsEveryComponentOfItsDescription) {
  EXPECT_EQ(form.Caption(), "Gyrodial");
  EXPECT_EQ(WindowOf(form).caption, u"Gyrodial");
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_EQ(form.ClientHeight(), 298);
  EXPECT_EQ(form.Color(), toolkit::clBtnFace);
  EXPECT_EQ(WindowOf(form).color, toolkit::ColorToRgb(toolkit::clBtnFace));
  EXPECT_EQ(WindowOf(form).fontFamily, u"MS Sans Serif");
  EXPECT_EQ(WindowOf(form).fontPixels, 11);
  EXPECT_EQ(form.Surface().width, 300);
  EXPECT_EQ(form.Surface().height, 298);

  const struct {
    toolkit::TControl* control;
    const char* name;
    // The width and height of a label: its text's (6 pixels a character);
    // a label keeps 4 pixels clear of the text left of it, and the button
    // holds its caption with 8 pixels either side.
    int left, top, width, height;
    const char16_t* text;
  } cases[] = {
      {form.Label1, "Label1", 8, 56, 12, 13, u"h:"},
      {form.Label2, "Label2", 8, 72, 24, 13, u"min:"},
      {form.Label3, "Label3", 8, 88, 24, 13, u"sec:"},
      {form.Labelh, "Labelh", 32, 56, 0, 13, u""},
      {form.Labelmin, "Labelmin", 36, 72, 0, 13, u""},
      {form.Labelsec, "Labelsec", 36, 88, 0, 13, u""},
      {form.LabelTime, "LabelTime", 8, 280, 54, 13, u"LabelTime"},
      {form.SetTimeButton, "SetTimeButton", 16, 8, 64, 25, u"Set Time"},
      {form.DateTimePicker1, "DateTimePicker1", 88, 8, 89, 21, u""},
      {form.EditinvNumber, "EditinvNumber", 16, 216, 241, 61, nullptr},
  };
  for (const auto& k : cases) {
    ASSERT_NE(k.control, nullptr) << k.name;
    SCOPED_TRACE(k.name);
    EXPECT_EQ(form.FindComponent(k.name), k.control);  // the form owns it, by its name
    const headless::Control& peer = ControlOf(*k.control);
    EXPECT_EQ(peer.bounds, (headless::Bounds{k.left, k.top, k.width, k.height}));
    if (k.text) {
      EXPECT_EQ(peer.text, k.text);
    }
  }
  EXPECT_EQ(form.SetTimeButton->Caption(), "Set Time");
  EXPECT_EQ(form.LabelTime->Caption(), "LabelTime");
  EXPECT_FALSE(form.EditinvNumber->Visible());
  EXPECT_FALSE(ControlOf(*form.EditinvNumber).visible);
  EXPECT_TRUE(ControlOf(*form.SetTimeButton).visible);
  ASSERT_NE(form.GDTimer, nullptr);
  EXPECT_EQ(form.FindComponent("GDTimer"), form.GDTimer);
  EXPECT_EQ(form.GDTimer->Interval(), 5);
  EXPECT_TRUE(form.GDTimer->Enabled());
  // Tab order: the button, the picker, the hidden edit box.
  EXPECT_EQ(WindowOf(form).tabOrder, (std::vector<toolkit::backend::ControlPeer*>{
                                         &form.SetTimeButton->Peer(), &form.DateTimePicker1->Peer(),
                                         &form.EditinvNumber->Peer()}));
}

TEST_F(MainForm, ClockStartsFromThePickersTime) {
  uint16_t h, m, s, ms;
  toolkit::DecodeTime(form.DateTimePicker1->Time(), h, m, s, ms);
  EXPECT_EQ(form.Clock.DecHour, h);
  EXPECT_EQ(form.Clock.DecMin, m);
  EXPECT_EQ(form.Clock.DecSec, s);
  EXPECT_EQ(form.Clock.DecMSec, ms);
  EXPECT_EQ(form.Clock.ClockSeconds, h * 3600.0 + m * 60 + s);
  // The picker shows that time, and keeps the date of its description.
  EXPECT_EQ(ControlOf(*form.DateTimePicker1).timeOfDay, ((h * 60 + m) * 60 + s) * 1000 + ms);
  EXPECT_EQ(static_cast<int>(form.DateTimePicker1->Time()), 38165);
  EXPECT_EQ(form.Clock.CenterX, 150u);
  EXPECT_EQ(form.Clock.CenterY, 149u);
  EXPECT_EQ(form.Clock.TimeStep, gyrodial::kTimeStep);
}

TEST_F(MainForm, StartsFromTheLocalTimeOfDay) {
  headless::Backend().localMilliseconds = (8 * 3600 + 20 * 60 + 40) * 1000 + 250;
  TGDForm started(toolkit::Application);
  EXPECT_EQ(started.Clock.Hour, 8u);
  EXPECT_EQ(started.Clock.Min, 20u);
  EXPECT_EQ(started.Clock.Sec, 40u);
  EXPECT_EQ(started.Clock.DecMSec, 250u);
  EXPECT_EQ(ControlOf(*started.DateTimePicker1).timeOfDay, (8 * 3600 + 20 * 60 + 40) * 1000 + 250);
}

// What a screen reader is told: the picker's name, and which label names
// which control.
TEST_F(MainForm, EveryControlHasANameAScreenReaderSays) {
  EXPECT_EQ(ControlOf(*form.DateTimePicker1).accessibleName, u"Time to set");
  EXPECT_EQ(ControlOf(*form.Label1).labelFor, &form.Labelh->Peer());
  EXPECT_EQ(ControlOf(*form.Label2).labelFor, &form.Labelmin->Peer());
  EXPECT_EQ(ControlOf(*form.Label3).labelFor, &form.Labelsec->Peer());
  EXPECT_EQ(ControlOf(*form.LabelTime).labelFor, nullptr);
}

TEST_F(MainForm, HiddenEditHoldsTheGlyphListing) {
  const std::string listing = form.EditinvNumber->Text();
  EXPECT_EQ(listing.size(), 408u);
  EXPECT_EQ(listing.rfind("0, 126, 129, 129, 129, 126, 0, 0, ", 0), 0u);
  EXPECT_EQ(listing.substr(listing.size() - 7), ",      ");
}

TEST_F(MainForm, TheTimeLabelsAreEmptyUntilTheFirstTick) {
  form.GDTimer->SetEnabled(false);
  gyrodial::InitClock(form.Clock, 9, 5, 7, 0, form.ClientWidth(), form.ClientHeight());
  EXPECT_EQ(form.Labelh->Caption(), "");
  form.GDTimerTimer(nullptr);
  EXPECT_EQ(form.Labelh->Caption(), "9");
  EXPECT_EQ(form.Labelmin->Caption(), "5");
  EXPECT_EQ(form.Labelsec->Caption(), "7");
  EXPECT_EQ(ControlOf(*form.Labelh).bounds.width, 6);  // sized to its text
}

}  // namespace
