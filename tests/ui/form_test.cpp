// The main window as constructed: components, captions, geometry, the clock
// started from the picker's time and the glyph listing.
#include <gtest/gtest.h>

#include "ui/gdmain.h"
#include "ui/toolkit/datetime.h"

namespace {

// Builds a fresh TGDForm in each test and reads back what construction left in its components, its
// Clock and its hidden edit. No test here shows the form or processes events, so the enabled timer
// has not ticked and the values are still those of the start.
TEST(MainForm, HoldsEveryComponentOfItsDescription) {
  TGDForm form(toolkit::Application);
  EXPECT_EQ(form.Caption(), "Gyrodial");
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_EQ(form.ClientHeight(), 298);
  EXPECT_EQ(form.Color(), toolkit::clBtnFace);
  // This size holds at a device pixel ratio of 1; on a finer screen the surface has more pixels
  // than the client area.
  EXPECT_EQ(form.Surface().size(), QSize(300, 298));

  const struct {
    QWidget* widget;
    int left, top;
    const char* caption;  // null: not a label or button
  } cases[] = {
      {form.Label1, 8, 56, "h:"},
      {form.Label2, 8, 72, "min:"},
      {form.Label3, 8, 88, "sec:"},
      {form.Labelh, 32, 56, ""},
      {form.Labelmin, 35, 72, ""},
      {form.Labelsec, 35, 88, ""},
      {form.LabelTime, 8, 280, "LabelTime"},
      {form.SetTimeButton, 16, 8, "Set Time"},
      {form.DateTimePicker1, 88, 8, nullptr},
      {form.EditinvNumber, 16, 216, nullptr},
  };
  for (const auto& k : cases) {
    ASSERT_NE(k.widget, nullptr);
    SCOPED_TRACE(k.widget->objectName().toStdString());
    EXPECT_EQ(k.widget->parentWidget(), &form);  // the form owns it
    EXPECT_EQ(k.widget->pos(), QPoint(k.left, k.top));
    // For the picker and the edit both casts give null, so their null captions are never compared.
    if (auto* label = dynamic_cast<toolkit::TLabel*>(k.widget)) {
      EXPECT_EQ(label->Caption(), k.caption);
    }
    if (auto* button = dynamic_cast<toolkit::TButton*>(k.widget)) {
      EXPECT_EQ(button->Caption(), k.caption);
    }
  }
  EXPECT_EQ(form.SetTimeButton->size(), QSize(57, 25));
  EXPECT_EQ(form.DateTimePicker1->size(), QSize(89, 21));
  EXPECT_EQ(form.EditinvNumber->size(), QSize(241, 61));
  EXPECT_TRUE(form.EditinvNumber->isHidden());
  EXPECT_EQ(form.DateTimePicker1->displayFormat(), "HH:mm:ss");
  ASSERT_NE(form.GDTimer, nullptr);
  EXPECT_EQ(form.GDTimer->parent(), &form);
  EXPECT_EQ(form.GDTimer->Interval(), 5);
  EXPECT_TRUE(form.GDTimer->Enabled());
  // Tab order: the button, then the picker.
  EXPECT_EQ(form.SetTimeButton->nextInFocusChain(), form.DateTimePicker1);
}

TEST(MainForm, ClockStartsFromThePickersTime) {
  TGDForm form(toolkit::Application);
  uint16_t h, m, s, ms;
  toolkit::DecodeTime(form.DateTimePicker1->Time(), h, m, s, ms);
  EXPECT_EQ(form.Clock.DecHour, h);
  EXPECT_EQ(form.Clock.DecMin, m);
  EXPECT_EQ(form.Clock.DecSec, s);
  EXPECT_EQ(form.Clock.DecMSec, ms);
  // Milliseconds stay out of ClockSeconds: a picker at 10:10:11.186 gives 36611 here and 186 in
  // DecMSec.
  EXPECT_EQ(form.Clock.ClockSeconds, h * 3600.0 + m * 60 + s);
  // The picker keeps the date of its description: 27 June 2004.
  EXPECT_EQ(static_cast<int>(form.DateTimePicker1->Time()), 38165);
  // The centre is half the client area, 300 / 2 and 298 / 2.
  EXPECT_EQ(form.Clock.CenterX, 150u);
  EXPECT_EQ(form.Clock.CenterY, 149u);
  EXPECT_EQ(form.Clock.TimeStep, gyrodial::kTimeStep);
}

TEST(MainForm, HiddenEditHoldsTheGlyphListing) {
  TGDForm form(toolkit::Application);
  const std::string listing = form.EditinvNumber->Text();
  EXPECT_EQ(listing.size(), 408u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(listing.rfind("0, 126, 129, 129, 129, 126, 0, 0, ", 0), 0u);
  // The listing ends in a comma and six spaces. With fewer than seven characters the subtraction
  // would wrap and substr would throw.
  EXPECT_EQ(listing.substr(listing.size() - 7), ",      ");
}

}  // namespace
