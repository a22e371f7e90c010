// The scales a window can be drawn at, and the words for one that cannot.
#include "ui/toolkit/scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/toolkit/raster.h"

namespace toolkit {
namespace {

std::string Percent(double scale) {
  char text[32];
  std::snprintf(text, sizeof text, "%g %%", scale * 100);
  return text;
}

}  // namespace

bool UsableScale(double scale) {
  return std::isfinite(scale) && scale >= kSmallestScale && scale <= kLargestScale;
}

bool UsableDpi(int32_t dpi) {
  return UsableScale(static_cast<double>(dpi) / kBaseDpi);
}

double DrawnScale(double ratio) {
  if (!std::isfinite(ratio) || ratio <= 0) return 1;
  return std::clamp(ratio, kSmallestScale, kLargestScale);
}

std::string UndrawableScaleText(double scale) {
  return "a scale of " + Percent(scale) + ", which cannot be drawn (it must be from " +
         Percent(kSmallestScale) + " to " + Percent(kLargestScale) + ")";
}

}  // namespace toolkit
