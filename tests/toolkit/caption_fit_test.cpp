// Room for captions on the headless backend: the rules of caption_fit.h,
// and the main form that holds the widest Set Time sentence at 100 %, 150 %
// and 200 % with its dial where construction put it.
#include <gtest/gtest.h>

#include <vector>

#include "tests/toolkit/toolkit_support.h"
#include "tests/toolkit/widest_sentence.h"
#include "ui/gdmain.h"
#include "ui/toolkit/caption_fit.h"

namespace {

using toolkit::backend::Bounds;
using toolkittest::ControlOf;
using toolkittest::WindowOf;

TEST(CaptionFit, SizesCoverTheTextAtEveryResolution) {
  const struct {
    int32_t device, dpi, logical;
  } cover[] = {{0, 144, 0}, {9, 144, 6}, {10, 144, 7}, {11, 96, 11}, {27, 192, 14}, {1, 192, 1}};
  for (const auto& k : cover)
    EXPECT_EQ(toolkit::CoveringLogical(k.device, k.dpi), k.logical)
        << k.device << " device pixels at " << k.dpi << " dpi";

  const Bounds home{16, 8, 57, 25};
  // A label is as large as its text, wherever its home's size.
  EXPECT_EQ(toolkit::LabelFit(home, {76, 20}, 144), (Bounds{16, 8, 51, 14}));
  // A button keeps its home size while its caption has room in it, and
  // grows by the caption beyond, with the padding either side.
  EXPECT_EQ(toolkit::ButtonFit(home, {40, 13}, 96), home);
  EXPECT_EQ(toolkit::ButtonFit(home, {50, 13}, 96), (Bounds{16, 8, 66, 25}));
  EXPECT_EQ(toolkit::ButtonFit(home, {99, 60}, 144), (Bounds{16, 8, 82, 48}));
}

TEST(CaptionFit, ACaptionPushesTheControlsRightOfItOnItsRow) {
  using P = toolkit::Placing;
  const struct {
    const char* what;
    std::vector<P> controls;
    std::vector<Bounds> placed;
  } cases[] = {
      {"clear by the gap: stays",
       {{{8, 72, 19, 13}, {8, 72, 23, 13}}, {{35, 72, 3, 13}, {35, 72, 12, 13}}},
       {{8, 72, 23, 13}, {35, 72, 12, 13}}},
      {"nearer than the gap: moves, and moves the next one",
       {{{8, 72, 19, 13}, {8, 72, 26, 13}},
        {{35, 72, 3, 13}, {35, 72, 12, 13}},
        {{50, 74, 9, 9}, {50, 74, 9, 9}}},
       {{8, 72, 26, 13}, {38, 72, 12, 13}, {54, 74, 9, 9}}},
      {"in the order of their homes, not of creation",
       {{{35, 72, 3, 13}, {35, 72, 12, 13}}, {{8, 72, 19, 13}, {8, 72, 30, 13}}},
       {{42, 72, 12, 13}, {8, 72, 30, 13}}},
      {"another row, or a hidden control: nothing moves",
       {{{8, 72, 19, 13}, {8, 72, 60, 13}},
        {{35, 85, 3, 13}, {35, 85, 12, 13}},
        {{8, 100, 10, 13}, {8, 100, 60, 13}, false},
        {{35, 100, 3, 13}, {35, 100, 12, 13}}},
       {{8, 72, 60, 13}, {35, 85, 12, 13}, {8, 100, 60, 13}, {35, 100, 12, 13}}},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(toolkit::Arrange(k.controls), k.placed) << k.what;
  }
  // The form holds the visible ones with its margin.
  const auto& last = cases[3];
  EXPECT_EQ(toolkit::ClientNeed(last.controls, last.placed), (toolkit::ClientSize{72, 117}));
}

class CaptionRoom : public toolkittest::Headless {
 protected:
  static void SetTime(TGDForm& form, const toolkittest::TimeOfDay& t) {
    form.DateTimePicker1->SetTime((t.h * 3600 + t.m * 60 + t.s) / 86400.0);
    form.SetTimeButton->Click();
  }
  // Every visible control whole in the client area, with the form's
  // margin, and clear of the one left of it on its row by the gap; every
  // label and the button as large as their captions need.
  static void ExpectRoomForEveryCaption(const TGDForm& form) {
    const toolkit::TControl* controls[] = {
        form.Label1,   form.Label2,    form.Label3,        form.Labelh,         form.Labelmin,
        form.Labelsec, form.LabelTime, form.SetTimeButton, form.DateTimePicker1};
    const int32_t dpi = form.SurfaceDpi();
    for (const toolkit::TControl* c : controls) {
      SCOPED_TRACE(c->Name());
      EXPECT_LE(c->Left() + c->Width() + toolkit::kFormMargin, form.ClientWidth());
      EXPECT_LE(c->Top() + c->Height() + toolkit::kFormMargin, form.ClientHeight());
      const headless::Control& peer = ControlOf(*c);
      const auto text = peer.MeasureText(peer.text);
      if (peer.kind == toolkit::backend::ControlKind::kLabel) {
        EXPECT_GE(c->Width() * dpi, text.width * 96);
        EXPECT_GE(c->Height() * dpi, text.height * 96);
      }
      if (peer.kind == toolkit::backend::ControlKind::kButton) {
        EXPECT_GE(c->Width() * dpi, (text.width + 2 * toolkit::kButtonPaddingX * dpi / 96) * 96);
      }
      for (const toolkit::TControl* left : controls) {
        const bool sameRow =
            left->Top() < c->Top() + c->Height() && c->Top() < left->Top() + left->Height();
        if (left == c || !sameRow || left->Home().left >= c->Home().left) continue;
        EXPECT_GE(c->Left(), left->Left() + left->Width() + toolkit::kControlGap) << left->Name();
      }
    }
  }
};

// The widest sentence in the headless font, and in one a sixth wider, as
// the desktop's font may be, at 100 %, 150 % and 200 %.
TEST_F(CaptionRoom, TheFormHoldsTheWidestSentenceWithTheDialInPlace) {
  for (const int32_t charWidth : {6, 7})
    for (const int32_t dpi : {96, 144, 192}) {
      SCOPED_TRACE(testing::Message() << charWidth << " pixels a character at " << dpi << " dpi");
      headless::Backend().charWidth = charWidth;
      headless::Backend().nextDpi = dpi;
      TGDForm form(toolkit::Application);
      form.GDTimer->SetEnabled(false);
      const uint32_t hubX = form.Clock.CenterX, hubY = form.Clock.CenterY;
      EXPECT_EQ(hubX, 150u);
      EXPECT_EQ(hubY, 149u);
      form.Show();
      headless::RunPosted();
      ExpectRoomForEveryCaption(form);
      const headless::Control& label = ControlOf(*form.LabelTime);
      const auto widest = toolkittest::WidestSentence(
          [&](const std::u16string& text) { return label.MeasureText(text).width; });
      SetTime(form, widest);
      EXPECT_EQ(label.text, toolkittest::SetTimeSentence(widest));
      ExpectRoomForEveryCaption(form);
      // Grown to just what the sentence needs: 51 characters from x = 8.
      EXPECT_GE(form.LabelTime->Width(), 51 * charWidth);
      EXPECT_EQ(form.ClientWidth(),
                form.LabelTime->Left() + form.LabelTime->Width() + toolkit::kFormMargin);
      EXPECT_EQ(form.Surface().width, form.ClientWidth() * dpi / 96);
      // A resize: the hub stays, and the new area is painted.
      EXPECT_EQ(form.Clock.CenterX, hubX);
      EXPECT_EQ(form.Clock.CenterY, hubY);
      form.GDTimerTimer(nullptr);
      EXPECT_EQ(form.Clock.CenterX, hubX);
    }
}

TEST_F(CaptionRoom, NothingGrowsBeforeTheFirstShow) {
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  SetTime(form, {23, 59, 59});
  EXPECT_EQ(form.ClientWidth(), 300);
  EXPECT_EQ(form.ClientHeight(), 298);
  form.Show();  // and the window opens as large as its captions need
  EXPECT_EQ(form.ClientWidth(), 8 + 51 * 6 + toolkit::kFormMargin);
  EXPECT_EQ(form.ClientHeight(), 298);
}

// A window the user made smaller stays so until a caption needs more than
// it needed before.
TEST_F(CaptionRoom, TheUsersSizeHoldsUntilACaptionNeedsMore) {
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  form.Show();
  const int32_t wide = 8 + 51 * 6 + toolkit::kFormMargin;
  SetTime(form, {1, 1, 1});  // 48 characters: room enough
  EXPECT_EQ(form.ClientWidth(), 300);
  SetTime(form, {23, 59, 59});
  EXPECT_EQ(form.ClientWidth(), wide);
  WindowOf(form).Resize(250, 200);
  for (int i = 0; i < 3; ++i) form.GDTimerTimer(nullptr);  // labels change, need no more
  SetTime(form, {23, 59, 59});
  SetTime(form, {12, 34, 56});
  SetTime(form, {1, 1, 1});
  EXPECT_EQ(form.ClientWidth(), 250);
  EXPECT_EQ(form.ClientHeight(), 200);
  SetTime(form, {23, 59, 59});  // more than just before: room again, in width
  EXPECT_EQ(form.ClientWidth(), wide);
  EXPECT_EQ(form.ClientHeight(), 200);
}

// At another resolution each caption is measured anew and the controls
// placed for it.
TEST_F(CaptionRoom, ANewResolutionMeasuresAnew) {
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  form.Show();
  EXPECT_EQ(form.Labelmin->Left(), 36);
  headless::Backend().charWidth = 8;  // the same text wider at the new resolution
  WindowOf(form).ChangeDpi(144);
  EXPECT_EQ(form.Label2->Width(), 32);
  EXPECT_EQ(form.Labelmin->Left(), 44);
  EXPECT_EQ(form.SetTimeButton->Width(), 80);
  ExpectRoomForEveryCaption(form);
}

// Another font at the same resolution: a measure kept from the old font
// would leave the wider captions cut and the controls overlapping.
TEST_F(CaptionRoom, AnotherFontMeasuresAnew) {
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  form.Show();
  EXPECT_EQ(form.Labelmin->Left(), 36);
  headless::Backend().charWidth = 8;  // the new font's text is wider
  form.SetFont("MS Sans Serif", 14);
  EXPECT_EQ(form.Label2->Width(), 32);
  EXPECT_EQ(form.Labelmin->Left(), 44);
  EXPECT_EQ(form.SetTimeButton->Width(), 80);
  ExpectRoomForEveryCaption(form);
}

}  // namespace
