// Which scale factors the user can set are ignored, read as Qt reads them:
// a number outside 0.25 to 8 (zero, negative, not a number, infinite,
// absurd) in QT_SCALE_FACTOR or in any entry of QT_SCREEN_SCALE_FACTORS.
// What Qt itself reads as no number it ignores alone, without a word. And
// the check once Qt has started lets a usable display pass.
#include <gtest/gtest.h>

#include <string>

#include "ui/toolkit/qt/scale_check.h"
#include "ui/toolkit/qt/surface_check.h"

namespace {

TEST(ScaleCheck, FactorsOutsideTheDrawableRangeAreIgnoredWithAWarning) {
  const struct {
    const char* name;
    const char* value;
    bool ignored;
  } cases[] = {
      {"QT_SCALE_FACTOR", "0", true},
      {"QT_SCALE_FACTOR", "-1", true},
      {"QT_SCALE_FACTOR", "nan", true},
      {"QT_SCALE_FACTOR", "inf", true},
      {"QT_SCALE_FACTOR", "1e308", true},
      {"QT_SCALE_FACTOR", "0.2", true},
      {"QT_SCALE_FACTOR", "8.5", true},
      {"QT_SCALE_FACTOR", "1", false},
      {"QT_SCALE_FACTOR", "0.25", false},
      {"QT_SCALE_FACTOR", "8", false},
      {"QT_SCALE_FACTOR", " 1.5 ", false},
      {"QT_SCALE_FACTOR", "", false},
      {"QT_SCALE_FACTOR", "big", false},
      {"QT_SCREEN_SCALE_FACTORS", "1e9", true},
      {"QT_SCREEN_SCALE_FACTORS", "2;1e9", true},
      {"QT_SCREEN_SCALE_FACTORS", "HDMI-1=0", true},
      {"QT_SCREEN_SCALE_FACTORS", "DP-1=2;eDP-1=-3", true},
      {"QT_SCREEN_SCALE_FACTORS", "1.5", false},
      {"QT_SCREEN_SCALE_FACTORS", "HDMI-1=1.5;2", false},
      {"QT_SCREEN_SCALE_FACTORS", "2,1e9", false},  // no number to Qt
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.value);
    const std::optional<std::string> warning = toolkit::UnusableScaleVariable(c.name, c.value);
    ASSERT_EQ(warning.has_value(), c.ignored);
    if (c.ignored) {
      EXPECT_EQ(*warning, std::string(c.name) + "=" + c.value +
                              " is ignored: a scale factor must be from 0.25 to 8");
    }
  }
}

// Run at 100 %, and again at 200 % and 150 % (HiDpi.At200Percent and
// HiDpi.At150Percent): a usable display is never taken for one that cannot
// be painted.
TEST(SurfaceCheck, OffscreenAtUsableScalesCanBePainted) {
  EXPECT_EQ(toolkit::WhySurfaceCannotBePainted("the display of platform offscreen"), "");
}

}  // namespace
