// Extended-precision arithmetic of the clock engine.
//
// The engine evaluates every floating-point expression in the x87 extended
// format (64-bit significand, round to nearest) and rounds to a double only
// where a value is stored into the clock record. These helpers make each such
// step visible in the code: Ext() brings a value into an extended expression
// exactly, Store() is the one rounding to double.
#pragma once

#include <cstdint>
#include <limits>

namespace gyrodial {

static_assert(std::numeric_limits<long double>::digits == 64,
              "Gyrodial's clock engine needs the x87 80-bit long double "
              "(64-bit significand); this compiler's long double differs, "
              "so the clock would not be bit-exact.");

using Extended = long double;

// pi as the double that the clock works with.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// Reciprocals are held extended and multiplied in, never divided by.
inline constexpr Extended kOneSixth = 1.0L / 6;
inline constexpr Extended kOneThirtieth = 1.0L / 30;
inline constexpr Extended kOneSixtieth = 1.0L / 60;
inline constexpr Extended kOne3600th = 1.0L / 3600;

// An unsigned integer enters an extended expression exactly, by a cast of the
// integer itself (never after it has met a double).
constexpr Extended Ext(uint32_t v) {
  return static_cast<Extended>(v);
}
constexpr Extended Ext(double v) {
  return static_cast<Extended>(v);
}

// The single rounding of an extended result to the double of a field.
constexpr double Store(Extended v) {
  return static_cast<double>(v);
}

// Conversion of an extended value to an integer truncates toward zero.
constexpr uint32_t TruncU32(Extended v) {
  return static_cast<uint32_t>(v);
}

}  // namespace gyrodial
