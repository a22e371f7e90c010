// The blade's direction and its points.
#include "engine/blade.h"

#include "numeric/trig.h"

namespace gyrodial {
namespace {

Extended FromParts(const ExtendedParts& p) {
  return ExtFromParts(p.neg, p.exp, p.sig);
}

// Under the caller's precision guard.
inline BladePointXY PointAt(const BladeDirection& a, const Extended& cx, const Extended& cy,
                            uint32_t r) {
  const Extended radius = Ext(r);
  const Extended x = cx + a.sin * radius;
  const Extended y = cy - a.cos * radius;
  // Truncation toward zero also turns a coordinate between -1 and 0 into 0, so -0.5 lands on the
  // client's first row or column.
  BladePointXY p{TruncI32(x), TruncI32(y)};
  Pin(p);
  return p;
}

}  // namespace

// One SinCos call yields both values as sign, exponent and significand, and joining those parts
// avoids rounding either to a double.
BladeDirection::BladeDirection(double a) {
  const SinCosParts sc = SinCos(a);
  sin = FromParts(sc.sin);
  cos = FromParts(sc.cos);
}

BladePointXY BladePoint(const BladeDirection& a, uint32_t cx, uint32_t cy, uint32_t r) {
  const X87Precision precision;
  return PointAt(a, Ext(cx), Ext(cy), r);
}

void BladePoints(const BladeDirection& a, uint32_t cx, uint32_t cy, uint32_t step, uint32_t count,
                 BladePointXY* out) {
  const X87Precision precision;
  const Extended x = Ext(cx), y = Ext(cy);
  // The radius is a 32-bit product: step 5 and count 3 give 0, 5 and 10. The caller's array must
  // hold count entries; a count of zero writes nothing.
  for (uint32_t k = 0; k < count; ++k) out[k] = PointAt(a, x, y, k * step);
}

}  // namespace gyrodial
