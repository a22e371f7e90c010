// 128-bit unsigned arithmetic for the software extended type, the sine and
// the rasteriser's wide lines.
//
// Only what those need: the 64 x 64 -> 128-bit product, through the
// compiler's unsigned __int128 where it has one and 32-bit limbs where it
// does not (GYRODIAL_NO_INT128 forces the limbs, so that path is tested on
// x86-64 too), and the 128 / 64-bit division with remainder.
#pragma once

#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(GYRODIAL_NO_INT128)
#define GYRODIAL_HAVE_INT128 1
#endif

namespace gyrodial::wide {

struct U128 {
  uint64_t hi, lo;
};

#ifdef GYRODIAL_HAVE_INT128
__extension__ using Native128 = unsigned __int128;
#endif

constexpr U128 Mul64(uint64_t a, uint64_t b) {
#ifdef GYRODIAL_HAVE_INT128
  const Native128 p = static_cast<Native128>(a) * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32;
  const uint64_t b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // Middle column: at most 3 * (2^32 - 1) in total, carried in 64 bits.
  const uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu)};
#endif
}

// Adds b to a; returns the carry out of the top.
constexpr uint64_t AddTo(U128& a, U128 b) {
  const uint64_t lo = a.lo + b.lo;
  const uint64_t c = lo < a.lo;
  const uint64_t hi = a.hi + b.hi;
  const uint64_t c1 = hi < a.hi;
  a.hi = hi + c;
  a.lo = lo;
  return c1 | (a.hi < hi);
}

// a - b, with a >= b.
constexpr U128 Sub(U128 a, U128 b) {
  return {a.hi - b.hi - (a.lo < b.lo), a.lo - b.lo};
}

// Quotient and remainder of (n.hi, n.lo) / d, for n.hi < d (the quotient
// fits in 64 bits).
struct DivResult {
  uint64_t quotient, remainder;
};
constexpr DivResult Div128By64(U128 n, uint64_t d) {
#ifdef GYRODIAL_HAVE_INT128
  const Native128 num = (static_cast<Native128>(n.hi) << 64) | n.lo;
  return {static_cast<uint64_t>(num / d), static_cast<uint64_t>(num % d)};
#else
  // Restoring division, one bit at a time; rem stays below d, and the bit
  // shifted out of the top is kept in `over`.
  uint64_t rem = n.hi, q = 0;
  for (int i = 63; i >= 0; --i) {
    const uint64_t over = rem >> 63;
    rem = (rem << 1) | ((n.lo >> i) & 1);
    q <<= 1;
    if (over || rem >= d) {
      rem -= d;
      q |= 1;
    }
  }
  return {q, rem};
#endif
}

}  // namespace gyrodial::wide
