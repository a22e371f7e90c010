// The main window as constructed: components, captions, geometry, the clock
// started from the picker's time and the glyph listing.
#include <gtest/gtest.h>

#include "engine/glyphs.h"
#include "tests/toolkit/toolkit_support.h"
#include "ui/gdmain.h"
#include "ui/gdmain_form.h"
#include "ui/toolkit/caption_fit.h"
#include "ui/toolkit/datetime.h"
#include "ui/toolkit/description.h"

namespace {

using toolkittest::ControlOf;
using toolkittest::WindowOf;

class MainForm : public toolkittest::Headless {
 protected:
  TGDForm form{toolkit::Application};
};

const toolkit::PropertyValue* Find(const toolkit::ObjectDescription& object, const char* name) {
  for (const toolkit::Property& p : object.properties)
    if (p.name == name) return &p.value;
  return nullptr;
}

// A stored property of a described object, as a number; -1 when absent.
int Stored(const toolkit::ObjectDescription& object, const char* name) {
  const toolkit::PropertyValue* v = Find(object, name);
  return v ? static_cast<int>(v->number) : -1;
}

bool IsOfClass(toolkit::TObject* object, const std::string& className) {
  if (className == "TLabel") return dynamic_cast<toolkit::TLabel*>(object) != nullptr;
  if (className == "TButton") return dynamic_cast<toolkit::TButton*>(object) != nullptr;
  if (className == "TEdit") return dynamic_cast<toolkit::TEdit*>(object) != nullptr;
  if (className == "TDateTimePicker")
    return dynamic_cast<toolkit::TDateTimePicker*>(object) != nullptr;
  if (className == "TTimer") return dynamic_cast<toolkit::TTimer*>(object) != nullptr;
  return false;
}

// Every component that the built-in description lists exists under its
// name and of its class, on the row the description puts it and never left
// of its place there: a control moves only right, for a caption left of it
// that needs more room. A label is as large as its text, a button at least
// as large as described, the others just so. The numbers come from the
// description itself: the layout can change without this test.
TEST_F(MainForm, BuildsEveryComponentWhereItsDescriptionSays) {
  const toolkit::FormDescription d = toolkit::ParseFormDescription(kGDMainFormText, "gdmain.form");
  EXPECT_EQ(form.ClientWidth(), Stored(d.form, "ClientWidth"));
  EXPECT_EQ(form.ClientHeight(), Stored(d.form, "ClientHeight"));
  EXPECT_EQ(form.Caption(), Find(d.form, "Caption")->text);
  // The described family, the one the form was laid out in, is the
  // desktop's own font: the backend is told none.
  ASSERT_EQ(Find(d.form, "Font.Name")->text, "MS Sans Serif");
  EXPECT_EQ(WindowOf(form).fontFamily, u"");
  // The stored height is negative: a height of the characters alone, in pixels.
  EXPECT_EQ(WindowOf(form).fontPixels, -Stored(d.form, "Font.Height"));
  ASSERT_EQ(d.components.size(), 11u);
  for (const toolkit::ObjectDescription& c : d.components) {
    SCOPED_TRACE(c.name);
    toolkit::TObject* component = form.FindComponent(c.name);
    ASSERT_NE(component, nullptr);
    EXPECT_TRUE(IsOfClass(component, c.className)) << c.className;
    const auto* control = dynamic_cast<toolkit::TControl*>(component);
    if (!control) continue;  // the timer
    const headless::Control& peer = ControlOf(*control);
    EXPECT_EQ(peer.bounds.top, Stored(c, "Top"));
    EXPECT_GE(peer.bounds.left, Stored(c, "Left"));
    if (const auto* label = dynamic_cast<const toolkit::TLabel*>(control)) {
      EXPECT_EQ(peer.bounds.width, 6 * static_cast<int>(label->Caption().size()));
      EXPECT_EQ(peer.bounds.height, 13);
    } else if (dynamic_cast<const toolkit::TButton*>(control)) {
      EXPECT_GE(peer.bounds.width, Stored(c, "Width"));
      EXPECT_EQ(peer.bounds.height, Stored(c, "Height"));
    } else {
      EXPECT_EQ(peer.bounds.width, Stored(c, "Width"));
      EXPECT_EQ(peer.bounds.height, Stored(c, "Height"));
    }
  }
}

// What a user sees of the window: its title and texts, the controls apart
// from one another and from the dial, each time label on the row of its
// value, Tab from the button to the picker, the 5 ms timer running.
TEST_F(MainForm, ShowsItsControlsBesideTheDial) {
  EXPECT_EQ(WindowOf(form).caption, u"Gyrodial");
  EXPECT_EQ(WindowOf(form).color, toolkit::ColorToRgb(toolkit::clBtnFace));
  EXPECT_EQ(form.Surface().width, form.ClientWidth());
  EXPECT_EQ(form.Surface().height, form.ClientHeight());

  const struct {
    toolkit::TControl* field;  // the form's field is the component of that name
    const char* name;
    const char16_t* text;
  } shown[] = {
      {form.Label1, "Label1", u"h:"},
      {form.Label2, "Label2", u"min:"},
      {form.Label3, "Label3", u"sec:"},
      {form.Labelh, "Labelh", u""},
      {form.Labelmin, "Labelmin", u""},
      {form.Labelsec, "Labelsec", u""},
      {form.LabelTime, "LabelTime", u"LabelTime"},
      {form.SetTimeButton, "SetTimeButton", u"Set Time"},
      {form.DateTimePicker1, "DateTimePicker1", nullptr},
  };
  const headless::Bounds client{0, 0, form.ClientWidth(), form.ClientHeight()};
  for (const auto& k : shown) {
    SCOPED_TRACE(k.name);
    ASSERT_NE(k.field, nullptr);
    EXPECT_EQ(form.FindComponent(k.name), k.field);
    const headless::Control& peer = ControlOf(*k.field);
    EXPECT_TRUE(peer.visible);
    if (k.text) {
      EXPECT_EQ(peer.text, k.text);
    }
    const headless::Bounds& b = peer.bounds;
    EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.left + b.width <= client.width &&
                b.top + b.height <= client.height);
    for (const auto& other : shown) {
      if (other.field == k.field || other.field == nullptr) continue;
      const headless::Bounds& o = ControlOf(*other.field).bounds;
      const bool apart = b.left + b.width <= o.left || o.left + o.width <= b.left ||
                         b.top + b.height <= o.top || o.top + o.height <= b.top;
      EXPECT_TRUE(apart) << "overlaps " << other.name;
    }
  }
  for (const auto& [name, value] :
       {std::pair{form.Label1, form.Labelh}, std::pair{form.Label2, form.Labelmin},
        std::pair{form.Label3, form.Labelsec}}) {
    const headless::Bounds& n = ControlOf(*name).bounds;
    const headless::Bounds& v = ControlOf(*value).bounds;
    EXPECT_EQ(n.top, v.top) << name->Caption();
    EXPECT_LE(n.left + n.width + toolkit::kControlGap, v.left) << name->Caption();
  }
  EXPECT_FALSE(ControlOf(*form.EditinvNumber).visible);
  ASSERT_NE(form.GDTimer, nullptr);
  EXPECT_EQ(form.FindComponent("GDTimer"), form.GDTimer);
  EXPECT_EQ(form.GDTimer->Interval(), 5);  // the description's 1, replaced at start-up
  EXPECT_TRUE(form.GDTimer->Enabled());
  // Tab order: the button, the picker, the hidden edit box.
  EXPECT_EQ(WindowOf(form).tabOrder,
            (std::vector<toolkit::backend::ControlPeer*>{&ControlOf(*form.SetTimeButton),
                                                         &ControlOf(*form.DateTimePicker1),
                                                         &ControlOf(*form.EditinvNumber)}));
}

// No tick of a whole revolution draws under a control: the blade, its tip
// mark and the digits stay clear of every control the user can see.
TEST_F(MainForm, TheDialNeverReachesUnderAControl) {
  form.GDTimer->SetEnabled(false);
  const toolkit::TControl* controls[] = {form.Label1,    form.Label2,        form.Label3,
                                         form.Labelh,    form.Labelmin,      form.Labelsec,
                                         form.LabelTime, form.SetTimeButton, form.DateTimePicker1};
  const uint32_t background = toolkit::ColorToRgb(toolkit::clBtnFace);
  for (int tick = 0; tick < 400; ++tick) {
    form.GDTimerTimer(nullptr);
    for (const toolkit::TControl* c : controls) {
      const headless::Bounds& b = ControlOf(*c).bounds;
      for (int y = b.top; y < b.top + b.height; ++y)
        for (int x = b.left; x < b.left + b.width; ++x)
          ASSERT_EQ(form.SurfacePixel(x, y), background)
              << "tick " << tick << " drew at " << x << ", " << y;
    }
  }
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

// What a screen reader is told: the picker's name, which label names
// which control, and that the sentence of Set Time is read out when it
// comes, in French (the only control whose text is not English).
TEST_F(MainForm, EveryControlHasANameAScreenReaderSays) {
  EXPECT_EQ(ControlOf(*form.DateTimePicker1).accessibleName, u"Time to set");
  EXPECT_EQ(ControlOf(*form.Label1).labelFor, &ControlOf(*form.Labelh));
  EXPECT_EQ(ControlOf(*form.Label2).labelFor, &ControlOf(*form.Labelmin));
  EXPECT_EQ(ControlOf(*form.Label3).labelFor, &ControlOf(*form.Labelsec));
  EXPECT_EQ(ControlOf(*form.LabelTime).labelFor, nullptr);
  for (toolkit::TControl* c : std::initializer_list<toolkit::TControl*>{
           form.Label1, form.Labelh, form.SetTimeButton, form.DateTimePicker1, form.LabelTime}) {
    const bool sentence = c == form.LabelTime;
    EXPECT_EQ(ControlOf(*c).announced, sentence) << c->Name();
    EXPECT_EQ(ControlOf(*c).language, sentence ? u"fr" : u"") << c->Name();
  }
}

// The listing, one glyph a line here: its eight masks in decimal, each
// followed by a comma and a space, then five spaces; 88 masks and 11
// separators, appended one at a time, each append a write of the box's text.
constexpr const char* kGlyphListing =
    "0, 126, 129, 129, 129, 126, 0, 0,      "
    "0, 128, 253, 130, 130, 128, 0, 0,      "
    "0, 134, 137, 145, 161, 194, 0, 0,      "
    "0, 118, 137, 137, 129, 66, 0, 0,      "
    "0, 32, 255, 34, 36, 40, 48, 32,      "
    "0, 113, 137, 137, 129, 79, 0, 0,      "
    "0, 112, 137, 137, 138, 124, 0, 0,      "
    "0, 3, 13, 49, 193, 1, 0, 0,      "
    "0, 118, 137, 137, 137, 118, 0, 0,      "
    "0, 62, 81, 145, 145, 14, 0, 0,      "
    "0, 0, 0, 102, 0, 0, 0, 0,      ";

TEST_F(MainForm, HiddenEditHoldsTheGlyphListingIn99Appends) {
  EXPECT_EQ(std::string(kGlyphListing).size(), 408u);
  EXPECT_EQ(form.EditinvNumber->Text(), kGlyphListing);
  EXPECT_EQ(ControlOf(*form.EditinvNumber).textsSet, 99);
}

TEST_F(MainForm, ASecondGlyphListingIsAppendedToTheFirst) {
  form.BuildGlyphColumns();
  EXPECT_EQ(form.EditinvNumber->Text(), std::string(kGlyphListing) + kGlyphListing);
}

}  // namespace
