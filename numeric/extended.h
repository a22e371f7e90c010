// Extended-precision arithmetic, as the clock engine and the window side use it.
//
// The engine evaluates every floating-point expression with a 64-bit
// significand, rounding to nearest, and rounds to a double only where a value
// is stored into the clock record. These helpers make each such step visible
// in the code: Ext() brings a value into an extended expression exactly,
// Store() is the one rounding to double, Trunc*() convert toward zero.
//
// Extended is SoftExtended (numeric/soft_extended.h), the same bits on every
// platform. Where long double is the x87 format (GCC and Clang on x86) it is
// long double instead, unless GYRODIAL_SOFT_EXTENDED is defined: the x87
// computes the same bits faster, but only at 64-bit precision, and a host
// may leave it at 53 bits (Windows does). So every engine operation that
// computes runs under an X87Precision guard, which sets 64-bit precision and
// round-to-nearest and restores the caller's control word, and pins its
// inputs and results (Pin) so that no x87 instruction moves outside the
// guard.
#pragma once

#include <cstdint>
#include <cstring>

#include "numeric/soft_extended.h"

#if !defined(GYRODIAL_SOFT_EXTENDED) && (defined(__i386__) || defined(__x86_64__)) && \
    defined(__GNUC__) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64
#define GYRODIAL_X87_EXTENDED 1
#endif

namespace gyrodial {

#ifdef GYRODIAL_X87_EXTENDED

using Extended = long double;

class X87Precision {
 public:
  X87Precision() {
    __asm__ __volatile__("fnstcw %0" : "=m"(saved_) : : "memory");
    // Precision control (bits 8-9) 11: 64 bits; rounding (bits 10-11) 00:
    // to nearest.
    const uint16_t wanted = static_cast<uint16_t>((saved_ & ~0x0F00u) | 0x0300u);
    __asm__ __volatile__("fldcw %0" : : "m"(wanted) : "memory");
  }
  ~X87Precision() { __asm__ __volatile__("fldcw %0" : : "m"(saved_) : "memory"); }
  X87Precision(const X87Precision&) = delete;
  X87Precision& operator=(const X87Precision&) = delete;

 private:
  uint16_t saved_;
};

// Makes v look read and rewritten at this point, so that a computation
// using it cannot start before, nor one producing it end after, the guard's
// control-word changes (which are volatile and stay in order).
template <typename T>
inline void Pin(T& v) {
  __asm__ __volatile__("" : "+m"(v));
}

constexpr Extended Ext(uint32_t v) {
  return static_cast<Extended>(v);
}
constexpr Extended Ext(double v) {
  return static_cast<Extended>(v);
}
constexpr double Store(Extended v) {
  return static_cast<double>(v);
}
// Toward zero, from the value's bits: the compiler's conversion switches
// the control word's rounding twice per conversion, which costs more than
// the arithmetic. The magnitude must be below 2^63.
inline int64_t TruncI64(Extended v) {
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &v, sizeof v);
  uint64_t sig;
  uint16_t signExp;
  std::memcpy(&sig, bytes, 8);
  std::memcpy(&signExp, bytes + 8, 2);
  const int exp = (signExp & 0x7FFF) - 16383;
  if (sig == 0 || exp < 0) return 0;
  const auto magnitude = static_cast<int64_t>(sig >> (63 - exp));
  return signExp & 0x8000 ? -magnitude : magnitude;
}
inline uint32_t TruncU32(Extended v) {
  return static_cast<uint32_t>(TruncI64(v));
}
inline int32_t TruncI32(Extended v) {
  return static_cast<int32_t>(TruncI64(v));
}
// sig x 2^(exp - 63), sig with bit 63 set or 0: the x87's own layout.
Extended ExtFromParts(bool neg, int32_t exp, uint64_t sig);

#else

using Extended = SoftExtended;

class X87Precision {
 public:
  X87Precision() {}  // NOLINT: user-provided, so that a guard counts as used
  X87Precision(const X87Precision&) = delete;
  X87Precision& operator=(const X87Precision&) = delete;
};

template <typename T>
inline void Pin(T&) {}

constexpr Extended Ext(uint32_t v) {
  return SoftExtended::FromU32(v);
}
constexpr Extended Ext(double v) {
  return SoftExtended(v);
}
constexpr double Store(Extended v) {
  return v.ToDouble();
}
constexpr uint32_t TruncU32(Extended v) {
  return static_cast<uint32_t>(v.TruncI64());
}
constexpr int32_t TruncI32(Extended v) {
  return static_cast<int32_t>(v.TruncI64());
}
constexpr Extended ExtFromParts(bool neg, int32_t exp, uint64_t sig) {
  return SoftExtended::FromParts(neg, exp, sig);
}

#endif

}  // namespace gyrodial
