// Test helpers for bit-exact doubles and correctly rounded reference angles.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>

namespace gyrodial::test {

// Equal bit patterns, reported as decimals with all 17 digits.
inline ::testing::AssertionResult SameBits(double actual, double expected) {
  if (std::bit_cast<uint64_t>(actual) == std::bit_cast<uint64_t>(expected))
    return ::testing::AssertionSuccess();
  char text[96];
  std::snprintf(text, sizeof text, "%.17g, expected %.17g", actual, expected);
  return ::testing::AssertionFailure() << text;
}

// The double nearest to k*pi/n for the double pi, computed in quad precision:
// k*pi is exact there, and one division leaves far less than half a double's
// last place of error, so the final rounding is the correct one.
__extension__ typedef __float128 Quad;
inline double NearestMultipleOfPi(unsigned k, unsigned n) {
  return static_cast<double>(static_cast<Quad>(k) * static_cast<Quad>(3.141592653589793) /
                             static_cast<Quad>(n));
}

}  // namespace gyrodial::test
