// The blade's direction and its points.
#include "engine/blade.h"

#include <cmath>

namespace gyrodial {

BladeDirection::BladeDirection(double a) : sin(sinl(Ext(a))), cos(cosl(Ext(a))) {}

BladePointXY BladePoint(const BladeDirection& a, uint32_t cx, uint32_t cy, uint32_t r) {
  const Extended radius = Ext(r);
  const Extended x = Ext(cx) + a.sin * radius;
  const Extended y = Ext(cy) - a.cos * radius;
  return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

}  // namespace gyrodial
