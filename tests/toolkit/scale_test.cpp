// The scales every backend draws at: 25 % to 800 % as a factor and as a
// resolution, the ends in, anything else out (not a number, infinite,
// zero, negative), and the words for a refused one.
#include <gtest/gtest.h>

#include <limits>

#include "ui/toolkit/scale.h"

namespace {

TEST(Scale, OnlyTwentyFiveToEightHundredPercentIsDrawn) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double scale;
    bool usable;
  } factors[] = {{1, true},       {0.25, true},    {8, true},     {1.5, true},
                 {0.2499, false}, {8.0001, false}, {0, false},    {-1, false},
                 {nan, false},    {inf, false},    {-inf, false}, {1e308, false}};
  for (const auto& f : factors) EXPECT_EQ(toolkit::UsableScale(f.scale), f.usable) << f.scale;
  const struct {
    int32_t dpi;
    bool usable;
  } resolutions[] = {{96, true},  {24, true},   {768, true}, {144, true},
                     {23, false}, {769, false}, {0, false},  {-96, false}};
  for (const auto& r : resolutions) EXPECT_EQ(toolkit::UsableDpi(r.dpi), r.usable) << r.dpi;
}

// A page draws at its ratio held to the range, at 100 % for one that is no
// scale; the ends come out exact, so that their dpi are the range's.
TEST(Scale, APageDrawsAtTheNearestScaleInTheRange) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double ratio, drawn;
  } ratios[] = {{1, 1},     {1.5001, 1.5001}, {0.25, 0.25}, {8, 8}, {10, 8},
                {1e308, 8}, {0.2, 0.25},      {1e-9, 0.25}, {0, 1}, {-2, 1},
                {nan, 1},   {inf, 1},         {-inf, 1}};
  for (const auto& r : ratios) EXPECT_EQ(toolkit::DrawnScale(r.ratio), r.drawn) << r.ratio;
}

TEST(Scale, ARefusedScaleIsNamedWithTheRange) {
  EXPECT_EQ(toolkit::UndrawableScaleText(16),
            "a scale of 1600 %, which cannot be drawn (it must be from 25 % to 800 %)");
  EXPECT_EQ(toolkit::UndrawableScaleText(0.125),
            "a scale of 12.5 %, which cannot be drawn (it must be from 25 % to 800 %)");
}

}  // namespace
