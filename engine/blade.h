// Points along the spinning blade.
//
// BladeDirection holds the extended sine and cosine of one blade angle; a
// drawing stage takes them once and strokes every segment along that angle
// with them. BladePoint is the client point at radius r from the hub along
// that angle (0 up, growing clockwise): x = cx + sin * r, y = cy - cos * r,
// products and sums extended, each coordinate truncated toward zero, so a y
// a hair below the hub's row lies on the row above it.
#pragma once

#include <cstdint>

#include "numeric/extended.h"

namespace gyrodial {

struct BladePointXY {
  int32_t x, y;
  bool operator==(const BladePointXY&) const = default;
};

struct BladeDirection {
  Extended sin, cos;
  explicit BladeDirection(double a);
};

BladePointXY BladePoint(const BladeDirection& a, uint32_t cx, uint32_t cy, uint32_t r);

// out[k] = BladePoint(a, cx, cy, k * step) for k below count: the ends of a
// column's segments at once, for the precision guard costs more than a
// point.
void BladePoints(const BladeDirection& a, uint32_t cx, uint32_t cy, uint32_t step, uint32_t count,
                 BladePointXY* out);

}  // namespace gyrodial
