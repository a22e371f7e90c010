// Changes of resolution while the clock runs (a zoom on the web page, a
// window moved to a screen of another scale): after them and a full turn
// of the blade the dial is what a form that ran at the last resolution all
// along shows, pixel for pixel; nothing of an old resolution stays.
#include <gtest/gtest.h>

#include "tests/toolkit/toolkit_support.h"
#include "ui/gdmain.h"

namespace {

class ResolutionChange : public toolkittest::Headless {};

// The clock's ticks from 10:00:00, as the timer would run them.
void Tick(TGDForm& form, int ticks) {
  for (int i = 0; i < ticks; ++i) form.GDTimerTimer(nullptr);
}

TEST_F(ResolutionChange, TenChangesAndAFullTurnLeaveNoStrayPixel) {
  constexpr int kBetween = 137;  // ticks between two changes: the blade anywhere
  constexpr int kTurn = 450;     // a full turn of the blade, and more (a turn is 387 ticks)
  const int32_t changes[] = {144, 192, 96, 120, 168, 144, 192, 96, 120, 144};
  headless::Backend().nextDpi = 96;
  TGDForm zoomed(toolkit::Application);
  zoomed.GDTimer->SetEnabled(false);
  gyrodial::InitClock(zoomed.Clock, 10, 0, 0, 0, zoomed.ClientWidth(), zoomed.ClientHeight());
  for (const int32_t dpi : changes) {
    Tick(zoomed, kBetween);
    toolkittest::WindowOf(zoomed).ChangeDpi(dpi);
  }
  Tick(zoomed, kTurn);

  headless::Backend().nextDpi = changes[std::size(changes) - 1];
  TGDForm steady(toolkit::Application);
  steady.GDTimer->SetEnabled(false);
  gyrodial::InitClock(steady.Clock, 10, 0, 0, 0, steady.ClientWidth(), steady.ClientHeight());
  Tick(steady, kBetween * static_cast<int>(std::size(changes)) + kTurn);

  ASSERT_EQ(zoomed.SurfaceDpi(), steady.SurfaceDpi());
  ASSERT_EQ(zoomed.Surface().width, steady.Surface().width);
  ASSERT_EQ(zoomed.Surface().height, steady.Surface().height);
  int stray = 0;
  for (int32_t y = 0; y < steady.Surface().height; ++y)
    for (int32_t x = 0; x < steady.Surface().width; ++x)
      if (zoomed.SurfacePixel(x, y) != steady.SurfacePixel(x, y)) {
        if (stray < 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        ++stray;
      }
  EXPECT_EQ(stray, 0);
}

}  // namespace
