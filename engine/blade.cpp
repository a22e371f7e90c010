// The blade's direction and its points.
#include "engine/blade.h"

#include "numeric/trig.h"

namespace gyrodial {
namespace {

Extended FromParts(const ExtendedParts& p) {
  return ExtFromParts(p.neg, p.exp, p.sig);
}

}  // namespace

BladeDirection::BladeDirection(double a) {
  const SinCosParts sc = SinCos(a);
  sin = FromParts(sc.sin);
  cos = FromParts(sc.cos);
}

BladePointXY BladePoint(const BladeDirection& a, uint32_t cx, uint32_t cy, uint32_t r) {
  const X87Precision precision;
  const Extended radius = Ext(r);
  const Extended x = Ext(cx) + a.sin * radius;
  const Extended y = Ext(cy) - a.cos * radius;
  BladePointXY p{TruncI32(x), TruncI32(y)};
  Pin(p);
  return p;
}

}  // namespace gyrodial
