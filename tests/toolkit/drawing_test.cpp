// The blade on screen: blade points, the strokes of a tick and of a repaint,
// and the dial that a revolution of ticks leaves on the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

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

// At the first tick's angle, 0.0162 rad clockwise of straight up, the point
// at radius r is (150 + 1 from r = 62 on, 149 - r): sin a x 62 = 1.006, and
// cos a x r falls short of r by less than 0.02 pixels, truncated away.
TEST_F(Drawing, FirstTickStrokesTheWholeBladeThenMovesTheTipMark) {
  Record();
  form.GDTimerTimer(nullptr);  // 00:00:00: both hands and the dot at 0
  ASSERT_EQ(recorder.strokes.size(), 22u);
  const auto x = [](int r) { return r >= 62 ? 151 : 150; };
  for (int i = 0; i < static_cast<int>(kLedCount); ++i) {
    SCOPED_TRACE(testing::Message() << "LED " << i);
    const toolkit::TColor color = i < 18 ? clBlue : i == 18 ? clRed : clBtnFace;
    const int width = i < 19 ? 5 : 3;
    EXPECT_EQ(recorder.strokes[i],
              (Stroke{x(5 * i), 149 - 5 * i, x(5 * i + 5), 144 - 5 * i, color, width}));
  }
  EXPECT_EQ(recorder.strokes[kLedCount], (Stroke{150, 49, 150, 39, clBtnFace, 1}));  // erased at 0
  EXPECT_EQ(recorder.strokes[21], (Stroke{151, 49, 151, 39, clBlack, 1}));
  EXPECT_EQ(form.Clock.PrevRotorAngle, form.Clock.RotorAngle);
}

// What each code leaves on the surface, straight down from the hub, where
// LED i covers rows 149 + 5i to 153 + 5i of the columns about x = 150. Every
// LED is first lit as a hand (blue, 5 wide), then the column of every code
// is drawn over it: an unlit LED erases the middle 3 of those 5 pixels, and
// a code with no pen draws nothing.
TEST_F(Drawing, EachCodeLeavesItsColourAndWidth) {
  form.Clock.RotorAngle = kPi;
  std::fill(std::begin(form.Clock.LedState), std::end(form.Clock.LedState), int16_t{1});
  form.DrawColumn();
  const struct {
    int16_t code;
    const char* row;  // x = 148 to 152: B blue, F background, R red, N navy, Y yellow
  } leds[kLedCount] = {
      {0, "BFFFB"},  {1, "BBBBB"},  {2, "RRRRR"}, {8, "NNNNN"},  {9, "YYYYY"},
      {3, "BBBBB"},  {4, "BBBBB"},  {5, "BBBBB"}, {6, "BBBBB"},  {7, "BBBBB"},
      {-1, "BBBBB"}, {10, "BBBBB"}, {1, "BBBBB"}, {11, "BBBBB"}, {-32768, "BBBBB"},
      {0, "BFFFB"},  {9, "YYYYY"},  {8, "NNNNN"}, {2, "RRRRR"},  {0, "BFFFB"},
  };
  for (uint32_t i = 0; i < kLedCount; ++i) form.Clock.LedState[i] = leds[i].code;
  form.DrawColumn();
  const auto letter = [](uint32_t pixel) {
    for (const auto& [c, l] :
         {std::pair{clBlue, 'B'}, std::pair{clBtnFace, 'F'}, std::pair{clRed, 'R'},
          std::pair{clNavy, 'N'}, std::pair{clYellow, 'Y'}})
      if (pixel == ColorToRgb(c)) return l;
    return '?';
  };
  for (int i = 0; i < static_cast<int>(kLedCount); ++i) {
    SCOPED_TRACE(testing::Message() << "LED " << i << ", code " << leds[i].code);
    for (int y = 149 + 5 * i; y < 154 + 5 * i; ++y) {
      std::string row;
      for (int x = 148; x <= 152; ++x) row += letter(form.SurfacePixel(x, y));
      EXPECT_EQ(row, leds[i].row) << "row " << y;
      EXPECT_EQ(form.SurfacePixel(147, y), ColorToRgb(clBtnFace));  // nothing wider
      EXPECT_EQ(form.SurfacePixel(153, y), ColorToRgb(clBtnFace));
    }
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
  // 6.28 is 0.0032 rad short of a turn: x = trunc(150 - 0.32) = 149.
  EXPECT_EQ(recorder.strokes[kLedCount], (Stroke{149, 49, 149, 39, clBtnFace, 1}));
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
