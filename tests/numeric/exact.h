// Test helpers for bit-exact doubles and correctly rounded reference angles.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/constants.h"
#include "numeric/bit_cast.h"

namespace gyrodial::test {

// Equal bit patterns, reported as decimals with all 17 digits.
inline ::testing::AssertionResult SameBits(double actual, double expected) {
  if (BitCast<uint64_t>(actual) == BitCast<uint64_t>(expected))
    return ::testing::AssertionSuccess();
  char text[96];
  std::snprintf(text, sizeof text, "%.17g, expected %.17g", actual, expected);
  return ::testing::AssertionFailure() << text;
}

// The double nearest to k*pi/n for the double pi, in integers: pi is
// M x 2^-51 with M = 7074237752028440, so k*pi/n is (k M / n) x 2^-51,
// whose first 54 bits come from a long division and whose remainder tells
// a tie from a value above it. For k below 2^10 and n below 2^10.
inline double NearestMultipleOfPi(unsigned k, unsigned n) {
  constexpr uint64_t kM = 7074237752028440;  // 53 bits
  static_assert(static_cast<double>(kM) * 0x1p-51 == kPi);
  if (k == 0) return 0;
  const uint64_t num = k * kM;  // below 2^63
  uint64_t q = num / n, rem = num % n;
  int shift = 0;  // q = floor(num x 2^shift / n)
  while (q < (uint64_t{1} << 53)) {
    q = q * 2 + (2 * rem >= n);
    rem = 2 * rem >= n ? 2 * rem - n : 2 * rem;
    ++shift;
  }
  // Now q has 54 bits or more: keep 53, the rest decides the rounding.
  uint64_t dropped = 0;
  int drop = 0;
  while (q >> (53 + drop)) ++drop;
  dropped = q & ((uint64_t{1} << drop) - 1);
  uint64_t m = q >> drop;
  const uint64_t half = drop ? uint64_t{1} << (drop - 1) : 0;
  if (drop && (dropped > half || (dropped == half && (rem != 0 || (m & 1))))) ++m;
  return std::ldexp(static_cast<double>(m), drop - shift - 51);
}

}  // namespace gyrodial::test
