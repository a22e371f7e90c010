// 128-bit unsigned arithmetic for the software extended type, the sine and
// the rasteriser's wide lines.
//
// Only what those need: the 64 x 64 -> 128-bit product, through the
// compiler's unsigned __int128 where it has one and 32-bit limbs where it
// does not (GYRODIAL_NO_INT128 forces the limbs, so that path is tested on
// x86-64 too), and the 128 / 64-bit division with remainder.
//
// The limbs' 32 x 32 -> 64-bit products: ARMv6-M's multiply gives only the
// low 32 bits of one, so there the compiler calls libgcc's 64 x 64-bit
// multiply for each, which costs three times what four 16 x 16 -> 32-bit
// products and their carries do (Mul32Halves); every other target has the
// instruction.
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

// a x b from 16-bit halves: each partial product fits 32 bits.
constexpr uint64_t Mul32Halves(uint32_t a, uint32_t b) {
  const uint32_t a0 = a & 0xFFFFu, a1 = a >> 16;
  const uint32_t b0 = b & 0xFFFFu, b1 = b >> 16;
  const uint32_t m0 = a0 * b1, m1 = a1 * b0;
  const uint32_t mid = m0 + m1;
  uint32_t hi = a1 * b1 + (mid >> 16) + (static_cast<uint32_t>(mid < m0) << 16);
  const uint32_t p0 = a0 * b0;
  const uint32_t lo = p0 + (mid << 16);
  hi += lo < p0;
  return uint64_t{hi} << 32 | lo;
}

constexpr uint64_t Mul32(uint32_t a, uint32_t b) {
#if defined(__ARM_ARCH_6M__)
  return Mul32Halves(a, b);
#else
  return uint64_t{a} * b;
#endif
}

constexpr U128 Mul64(uint64_t a, uint64_t b) {
#ifdef GYRODIAL_HAVE_INT128
  const Native128 p = static_cast<Native128>(a) * b;
  return {static_cast<uint64_t>(p >> 64), static_cast<uint64_t>(p)};
#else
  // An operand with its low word 0, as the significand of an extended 32-bit
  // integer has, needs two products: a x b1 x 2^32.
  if (static_cast<uint32_t>(a) == 0) {
    const uint64_t t = a;
    a = b;
    b = t;
  }
  if (static_cast<uint32_t>(b) == 0) {
    const auto b1 = static_cast<uint32_t>(b >> 32);
    const uint64_t p0 = Mul32(static_cast<uint32_t>(a), b1);
    const uint64_t p1 = Mul32(static_cast<uint32_t>(a >> 32), b1);
    return {p1 + (p0 >> 32), p0 << 32};
  }
  const auto a0 = static_cast<uint32_t>(a), a1 = static_cast<uint32_t>(a >> 32);
  const auto b0 = static_cast<uint32_t>(b), b1 = static_cast<uint32_t>(b >> 32);
  const uint64_t p00 = Mul32(a0, b0), p01 = Mul32(a0, b1), p10 = Mul32(a1, b0), p11 = Mul32(a1, b1);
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

// (r x 2^32 + w) / m, for r < m (the quotient fits 32 bits); r becomes the
// remainder. Restoring, one bit at a time: w's bits move up into r, the
// quotient's fill w from the bottom, and the bit shifted out of r's top is
// kept in `over`.
constexpr uint32_t Div64By32(uint32_t& r, uint32_t w, uint32_t m) {
  for (int i = 0; i < 32; ++i) {
    const uint32_t over = r >> 31;
    r = r << 1 | w >> 31;
    w <<= 1;
    if (over || r >= m) {
      r -= m;
      w |= 1;
    }
  }
  return w;
}

constexpr DivResult Div128By64(U128 n, uint64_t d) {
#ifdef GYRODIAL_HAVE_INT128
  const Native128 num = (static_cast<Native128>(n.hi) << 64) | n.lo;
  return {static_cast<uint64_t>(num / d), static_cast<uint64_t>(num % d)};
#else
  if (static_cast<uint32_t>(d) == 0) {
    // d = m x 2^32, as the extended value of any 32-bit integer is: the
    // quotient is that of n's top 96 bits by m, in two 32-bit steps of
    // 32-bit words, and n's low word passes into the remainder. n.hi < d
    // keeps n's top word below m.
    const auto m = static_cast<uint32_t>(d >> 32);
    uint32_t r = static_cast<uint32_t>(n.hi >> 32);
    const uint32_t q1 = Div64By32(r, static_cast<uint32_t>(n.hi), m);
    const uint32_t q0 = Div64By32(r, static_cast<uint32_t>(n.lo >> 32), m);
    return {uint64_t{q1} << 32 | q0, uint64_t{r} << 32 | static_cast<uint32_t>(n.lo)};
  }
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
