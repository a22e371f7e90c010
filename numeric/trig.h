// Sine and cosine of a double, correctly rounded to a 64-bit significand.
//
// SinCos(a) gives sin(a) and cos(a) each rounded once from the exact value
// to the nearest value with a 64-bit significand, ties to even (a tie never
// occurs: the sine and cosine of a nonzero double are irrational). The
// result depends on integer arithmetic alone, so it is the same on every
// platform and with every compiler. Any finite double is reduced exactly
// enough (with 2,300 bits of 2/pi); an infinity or NaN gives zeros, which
// the clock never asks for.
#pragma once

#include <cstdint>

namespace gyrodial {

// sig x 2^(exp - 63), with bit 63 of sig set (no zero results occur but
// sin(+-0), which is +-0 with sig 0).
struct ExtendedParts {
  bool neg;
  int32_t exp;
  uint64_t sig;
  bool operator==(const ExtendedParts&) const = default;
};

struct SinCosParts {
  ExtendedParts sin, cos;
};

SinCosParts SinCos(double a);

}  // namespace gyrodial
