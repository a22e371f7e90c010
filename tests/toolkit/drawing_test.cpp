// The blade on screen: blade points, the strokes of a tick and of a repaint,
// and the dial that a revolution of ticks leaves on the surface.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/clock_state.h"
#include "engine/constants.h"
#include "tests/toolkit/toolkit_support.h"
#include "ui/gdmain.h"

namespace {

using toolkit::clBlack;
using toolkit::clBlue;
using toolkit::clBtnFace;
using toolkit::clNavy;
using toolkit::clRed;
using toolkit::clYellow;
using toolkit::ColorToRgb;
using toolkittest::RecordingCanvas;
using toolkittest::Stroke;

using gyrodial::kLedCount;
using gyrodial::kPi;

// The main form with its clock started at a fixed time and its timer
// stopped, so that the test alone decides when a tick runs.
class Drawing : public toolkittest::Headless {
 protected:
  void SetUp() override {
    form.GDTimer->SetEnabled(false);
    gyrodial::InitClock(form.Clock, 0, 0, 0, 0, form.ClientWidth(), form.ClientHeight());
  }
  void Record() { form.Canvas = &recorder; }

  TGDForm form{toolkit::Application};
  RecordingCanvas recorder;
};

TEST_F(Drawing, BladePointsAtFourAngles) {
  const struct {
    double angle;
    BladePointXY led0[2], led19[2], tip[2];
  } cases[] = {
      {0, {{150, 149}, {150, 144}}, {{150, 54}, {150, 49}}, {{150, 49}, {150, 39}}},
      {0.016231562043547264,
       {{150, 149}, {150, 144}},
       {{151, 54}, {151, 49}},
       {{151, 49}, {151, 39}}},
      {kPi / 2, {{150, 149}, {155, 148}}, {{245, 148}, {250, 148}}, {{250, 148}, {260, 148}}},
      {kPi, {{150, 149}, {150, 154}}, {{150, 244}, {150, 249}}, {{150, 249}, {150, 259}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << k.angle);
    const uint32_t radii[6] = {0, 5, 95, 100, 100, 110};
    const BladePointXY* expected[6] = {&k.led0[0],  &k.led0[1], &k.led19[0],
                                       &k.led19[1], &k.tip[0],  &k.tip[1]};
    for (int i = 0; i < 6; ++i) {
      const BladePointXY p = form.BladePoint(k.angle, radii[i]);
      EXPECT_EQ(p.x, expected[i]->x) << "r " << radii[i];
      EXPECT_EQ(p.y, expected[i]->y) << "r " << radii[i];
    }
  }
}

TEST_F(Drawing, FirstTickStrokesTheWholeBladeThenMovesTheTipMark) {
  Record();
  form.GDTimerTimer(nullptr);  // 00:00:00: both hands and the dot at 0
  ASSERT_EQ(recorder.strokes.size(), 22u);
  for (uint32_t i = 0; i < kLedCount; ++i) {
    SCOPED_TRACE(testing::Message() << "LED " << i);
    const Stroke& s = recorder.strokes[i];
    const toolkit::TColor color = i < 18 ? clBlue : i == 18 ? clRed : clBtnFace;
    EXPECT_EQ(s.color, color);
    EXPECT_EQ(s.width, i < 19 ? 5 : 3);
    const BladePointXY from = form.BladePoint(form.Clock.RotorAngle, 5 * i);
    const BladePointXY to = form.BladePoint(form.Clock.RotorAngle, 5 * i + 5);
    EXPECT_EQ(s, (Stroke{from.x, from.y, to.x, to.y, s.color, s.width}));
  }
  EXPECT_EQ(recorder.strokes[0], (Stroke{150, 149, 150, 144, clBlue, 5}));
  EXPECT_EQ(recorder.strokes[19], (Stroke{151, 54, 151, 49, clBtnFace, 3}));
  EXPECT_EQ(recorder.strokes[kLedCount], (Stroke{150, 49, 150, 39, clBtnFace, 1}));  // erased at 0
  EXPECT_EQ(recorder.strokes[21], (Stroke{151, 49, 151, 39, clBlack, 1}));
  EXPECT_EQ(form.Clock.PrevRotorAngle, form.Clock.RotorAngle);
}

TEST_F(Drawing, ColumnWithEveryCodeUsesTheTickPens) {
  Record();
  const int16_t codes[kLedCount] = {0,  1,  2, 8,  9,      3, 4, 5, 6, 7,
                                    -1, 10, 1, 11, -32768, 0, 9, 8, 2, 0};
  std::memcpy(form.Clock.LedState, codes, sizeof codes);
  form.Clock.RotorAngle = kPi;
  form.DrawColumn();
  const struct {
    int led;
    toolkit::TColor color;
    int width;
  } expected[] = {{0, clBtnFace, 3}, {1, clBlue, 5},  {2, clRed, 5},      {3, clNavy, 5},
                  {4, clYellow, 5},  {12, clBlue, 5}, {15, clBtnFace, 3}, {16, clYellow, 5},
                  {17, clNavy, 5},   {18, clRed, 5},  {19, clBtnFace, 3}};
  ASSERT_EQ(recorder.strokes.size(), std::size(expected));
  for (size_t k = 0; k < std::size(expected); ++k) {
    const int led = expected[k].led;
    SCOPED_TRACE(testing::Message() << "LED " << led);
    EXPECT_EQ(recorder.strokes[k], (Stroke{150, 149 + 5 * led, 150, 154 + 5 * led,
                                           expected[k].color, expected[k].width}));
  }
}

TEST_F(Drawing, CodeWithoutAPenLeavesThePenAsItWas) {
  Record();
  std::memset(form.Clock.LedState, 0, sizeof form.Clock.LedState);
  form.Clock.LedState[19] = 5;
  form.Clock.LedState[18] = 9;
  form.DrawColumn();
  EXPECT_EQ(recorder.strokes.size(), 19u);
  EXPECT_EQ(form.Canvas->Pen->Color, clYellow);
  EXPECT_EQ(form.Canvas->Pen->Width, 5);
}

TEST_F(Drawing, RepaintDrawsLitLedsAndTheTipMarkAndChangesNothing) {
  Record();
  form.Clock.RotorAngle = form.Clock.PrevRotorAngle = kPi;
  form.Clock.LedState[3] = 8;
  form.Clock.LedState[17] = 9;
  form.Clock.LedState[18] = 2;
  const gyrodial::ClockState before = form.Clock;
  form.FormPaint(&form);
  const std::vector<Stroke> expected = {{150, 164, 150, 169, clBlue, 4},
                                        {150, 234, 150, 239, clBlue, 4},
                                        {150, 239, 150, 244, clRed, 6},
                                        {150, 249, 150, 259, clBlack, 1}};
  EXPECT_EQ(recorder.strokes, expected);
  EXPECT_EQ(std::memcmp(&before, &form.Clock, sizeof before), 0);

  recorder.strokes.clear();
  std::memset(form.Clock.LedState, 0, sizeof form.Clock.LedState);
  form.FormPaint(&form);
  EXPECT_EQ(recorder.strokes, (std::vector<Stroke>{{150, 249, 150, 259, clBlack, 1}}));
  EXPECT_EQ(form.Labelh->Caption(), "0");
}

TEST_F(Drawing, TipMarkIsErasedAcrossTheWrap) {
  Record();
  form.Clock.RotorAngle = form.Clock.PrevRotorAngle = 6.28;
  form.GDTimerTimer(nullptr);
  ASSERT_EQ(recorder.strokes.size(), 22u);
  const BladePointXY old0 = form.BladePoint(6.28, 100), old1 = form.BladePoint(6.28, 110);
  EXPECT_EQ(recorder.strokes[kLedCount], (Stroke{old0.x, old0.y, old1.x, old1.y, clBtnFace, 1}));
  EXPECT_LT(form.Clock.RotorAngle, 0.02);
}

// Colours of the surface after some ticks, looked up near a blade point.
class Dial : public Drawing {
 protected:
  uint32_t At(double angle, uint32_t r) const {
    const BladePointXY p = form.BladePoint(angle, r);
    return form.SurfacePixel(p.x, p.y);
  }
  // Whether any pixel within two pixels of the point has the colour: where
  // the next tick's unlit stroke (3 wide) covers most of a lit one (5 wide),
  // the lit one's trailing edge remains, two pixels off the blade's line.
  bool Near(double angle, uint32_t r, toolkit::TColor color) const {
    const BladePointXY p = form.BladePoint(angle, r);
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (form.SurfacePixel(p.x + dx, p.y + dy) == ColorToRgb(color)) return true;
    return false;
  }
  void Revolution(uint16_t h, uint16_t m, uint16_t s) {
    gyrodial::InitClock(form.Clock, h, m, s, 0, form.ClientWidth(), form.ClientHeight());
    for (int tick = 0; tick < 400; ++tick) form.GDTimerTimer(nullptr);
  }
};

TEST_F(Dial, ARevolutionPaintsTheHandsAndDigits) {
  Revolution(3, 0, 0);  // hour hand right, minute hand up
  for (uint32_t r = 5; r < 45; r += 5) {
    SCOPED_TRACE(testing::Message() << "r " << r);
    EXPECT_TRUE(Near(kPi / 2 + 0.01, r, clBlue));
  }
  for (uint32_t r = 5; r < 90; r += 5) {
    SCOPED_TRACE(testing::Message() << "r " << r);
    EXPECT_TRUE(Near(0.01, r, clBlue));
  }
  EXPECT_FALSE(Near(kPi / 2 + 0.01, 60, clBlue));  // the hour hand is short
  EXPECT_FALSE(Near(kPi / 4, 30, clBlue));         // nothing between the hands
  // The colon straight down: rows 1, 2, 5 and 6 lit (LEDs 11, 12, 15, 16);
  // between them, background.
  for (uint32_t r : {57u, 62u, 77u, 82u}) {
    SCOPED_TRACE(testing::Message() << "colon lit at r " << r);
    EXPECT_TRUE(Near(kPi, r, clNavy));
  }
  for (uint32_t r : {51u, 70u, 89u}) {
    SCOPED_TRACE(testing::Message() << "colon dark at r " << r);
    EXPECT_EQ(At(kPi, r), ColorToRgb(clBtnFace));
  }
}

TEST_F(Dial, DigitPixelOnTheMinuteHandIsYellow) {
  Revolution(6, 30, 0);  // the minute hand straight down, through the colon
  for (uint32_t r : {57u, 62u, 77u, 82u}) {
    SCOPED_TRACE(testing::Message() << "r " << r);
    EXPECT_TRUE(Near(kPi + 0.01, r, clYellow));
  }
  EXPECT_TRUE(Near(kPi + 0.01, 70, clBlue));  // the hand between the pixels
}

TEST_F(Dial, OnlyOneTipMarkRemains) {
  Revolution(0, 0, 0);
  int black = 0, nearBlade = 0;
  const toolkit::PixelBuffer surface = form.Surface();
  for (int y = 0; y < surface.height; ++y)
    for (int x = 0; x < surface.width; ++x) {
      if (form.SurfacePixel(x, y) != 0xFF000000u) continue;
      ++black;
      const double a = std::atan2(x - 150.0, 149.0 - y);
      const double off = std::remainder(a - form.Clock.RotorAngle, 2 * kPi);
      nearBlade += std::abs(off) < 0.05;
    }
  EXPECT_GE(black, 8);
  EXPECT_EQ(nearBlade, black);
}

TEST_F(Dial, PaintRequestFillsAndRedrawsOnlyTheRequestedArea) {
  form.Show();  // first show: background, then the labels and the tip mark at 0
  headless::RunPosted();
  ASSERT_EQ(At(0, 105), 0xFF000000u);
  EXPECT_EQ(form.Labelsec->Caption(), "0");

  // Move the blade without drawing, then grow the window: the repaint's
  // lines land only in the new area, so the old area keeps the old mark.
  form.Clock.RotorAngle = form.Clock.PrevRotorAngle = kPi / 2;
  form.Clock.Sec = 42;  // the repaint's labels show when it has run
  toolkittest::WindowOf(form).Resize(400, 298);
  headless::RunPosted();
  EXPECT_EQ(form.Labelsec->Caption(), "42");
  EXPECT_EQ(At(0, 105), 0xFF000000u);
  EXPECT_EQ(At(kPi / 2, 105), ColorToRgb(clBtnFace));
  EXPECT_EQ(form.SurfacePixel(350, 10), ColorToRgb(clBtnFace));
  EXPECT_EQ(form.Surface().width, 400);
  EXPECT_EQ(form.Clock.CenterX, 150u);  // the hub stays
}

}  // namespace
