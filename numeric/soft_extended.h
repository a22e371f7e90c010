// SoftExtended: the extended format in software, the same bits everywhere.
//
// A value is a sign, an exponent and a 64-bit significand: (-1)^neg x sig x
// 2^(exp - 63) with bit 63 of sig set, or zero (sig 0, with its sign). +, -,
// x and / round the exact result once to the nearest 64-bit significand,
// ties to even, as the x87 does at 64-bit precision. A double and an
// unsigned 32-bit integer convert in exactly; ToDouble() rounds the 64-bit
// value to the nearest double, ties to even (so a stored result is rounded
// twice, first to 64 then to 53 bits, as the x87 rounds and stores it);
// Trunc* truncate toward zero. All of it is constexpr, so constants such as
// the reciprocals are computed by the compiler.
//
// Range: the exponent is an int32, far wider than the x87's 15 bits, so
// there are no denormals and no overflow for any value the engine forms.
// Subnormal doubles convert in exactly; ToDouble() gives a subnormal double,
// zero or an infinity where the value lies outside the normal doubles. The
// type holds no infinity or NaN: an infinite or NaN double converts to a
// huge finite value, and a division by zero gives zero. None of these occur
// in the clock.
#pragma once

#include <bit>
#include <cstdint>

#include "numeric/bit_cast.h"
#include "numeric/wide.h"

// The operations are small and run in every tick: inlined, constant
// operands fold away.
#if defined(__GNUC__)
#define GYRODIAL_INLINE __attribute__((always_inline)) inline
#else
#define GYRODIAL_INLINE inline
#endif

namespace gyrodial {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0

  // Exact. Implicit, so that a double enters an expression as it is.
  GYRODIAL_INLINE constexpr SoftExtended(double d) {  // NOLINT(google-explicit-constructor)
    const uint64_t bits = BitCast<uint64_t>(d);
    neg_ = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t frac = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0) {
      if (frac == 0) return;  // signed zero
      const int top = 63 - std::countl_zero(frac);
      sig_ = frac << (63 - top);
      exp_ = -1074 + top;
    } else {
      sig_ = (frac | (uint64_t{1} << 52)) << 11;
      exp_ = biased == 0x7FF ? kHugeExponent : biased - 1023;
    }
  }

  static constexpr SoftExtended FromU32(uint32_t v) { return FromU64(v); }
  static constexpr SoftExtended FromU64(uint64_t v) {
    SoftExtended r;
    if (v == 0) return r;
    const int top = 63 - std::countl_zero(v);
    r.sig_ = v << (63 - top);
    r.exp_ = top;
    return r;
  }
  // sig x 2^(exp - 63); sig must have bit 63 set, or be 0.
  static constexpr SoftExtended FromParts(bool neg, int32_t exp, uint64_t sig) {
    SoftExtended r;
    r.neg_ = neg;
    if (sig == 0) return r;
    r.sig_ = sig;
    r.exp_ = exp;
    return r;
  }

  constexpr bool Negative() const { return neg_; }
  constexpr int32_t Exponent() const { return exp_; }
  constexpr uint64_t Significand() const { return sig_; }
  constexpr bool IsZero() const { return sig_ == 0; }

  GYRODIAL_INLINE constexpr double ToDouble() const {
    const uint64_t sign = static_cast<uint64_t>(neg_) << 63;
    if (sig_ == 0) return BitCast<double>(sign);
    if (exp_ > 1023) return BitCast<double>(sign | kInfinityBits);
    // Bits of sig below the double's last place: 11 for a normal double,
    // more for a subnormal one (whose last place is 2^-1074).
    const int drop = exp_ >= -1022 ? 11 : -1011 - exp_;
    if (drop > 64) return BitCast<double>(sign);
    uint64_t keep = drop == 64 ? 0 : sig_ >> drop;
    const uint64_t rest = drop == 64 ? sig_ : sig_ << (64 - drop);  // dropped bits, at the top
    const uint64_t half = uint64_t{1} << 63;
    if (rest > half || (rest == half && (keep & 1))) ++keep;
    if (exp_ < -1022) return BitCast<double>(sign | keep);  // 2^52 becomes the least normal
    int32_t e = exp_;
    if (keep >> 53) {
      keep >>= 1;
      ++e;
    }
    if (e > 1023) return BitCast<double>(sign | kInfinityBits);
    const uint64_t biased = static_cast<uint64_t>(e + 1023);
    return BitCast<double>(sign | biased << 52 | (keep & ((uint64_t{1} << 52) - 1)));
  }

  // Toward zero; the magnitude must be below 2^63.
  GYRODIAL_INLINE constexpr int64_t TruncI64() const {
    if (sig_ == 0 || exp_ < 0) return 0;
    const auto magnitude = static_cast<int64_t>(sig_ >> (63 - exp_));
    return neg_ ? -magnitude : magnitude;
  }

  constexpr SoftExtended operator-() const {
    SoftExtended r = *this;
    r.neg_ = !neg_;
    return r;
  }

  friend GYRODIAL_INLINE constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return Add(a, b);
  }
  friend GYRODIAL_INLINE constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return Add(a, -b);
  }
  friend GYRODIAL_INLINE constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
    const bool neg = a.neg_ != b.neg_;
    if (a.sig_ == 0 || b.sig_ == 0) return FromParts(neg, 0, 0);
    wide::U128 p = wide::Mul64(a.sig_, b.sig_);  // in [2^126, 2^128)
    int32_t e = a.exp_ + b.exp_ + 1;
    if (!(p.hi >> 63)) {
      p = {p.hi << 1 | p.lo >> 63, p.lo << 1};
      --e;
    }
    return Round(neg, e, p);
  }
  friend GYRODIAL_INLINE constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
    const bool neg = a.neg_ != b.neg_;
    if (a.sig_ == 0 || b.sig_ == 0) return FromParts(neg, 0, 0);
    // The quotient of the significands, scaled to lie in [2^63, 2^64).
    int32_t e = a.exp_ - b.exp_;
    wide::U128 n{a.sig_ >> 1, a.sig_ << 63};
    if (a.sig_ < b.sig_) {
      n = {a.sig_, 0};
      --e;
    }
    const wide::DivResult d = wide::Div128By64(n, b.sig_);
    uint64_t q = d.quotient;
    // Nearest by the remainder: above half the divisor, or half and odd.
    const uint64_t rest = b.sig_ - d.remainder;  // the remainder is below b.sig_
    if (d.remainder > rest || (d.remainder == rest && (q & 1))) {
      if (++q == 0) {
        q = uint64_t{1} << 63;
        ++e;
      }
    }
    return FromParts(neg, e, q);
  }

  friend GYRODIAL_INLINE constexpr bool operator==(SoftExtended a, SoftExtended b) {
    return Compare(a, b) == 0;
  }
  friend GYRODIAL_INLINE constexpr bool operator<(SoftExtended a, SoftExtended b) {
    return Compare(a, b) < 0;
  }
  friend GYRODIAL_INLINE constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    return Compare(a, b) <= 0;
  }
  friend GYRODIAL_INLINE constexpr bool operator>(SoftExtended a, SoftExtended b) {
    return Compare(a, b) > 0;
  }
  friend GYRODIAL_INLINE constexpr bool operator>=(SoftExtended a, SoftExtended b) {
    return Compare(a, b) >= 0;
  }

 private:
  static constexpr int32_t kHugeExponent = 1 << 20;
  static constexpr uint64_t kInfinityBits = uint64_t{0x7FF} << 52;

  // Rounds m x 2^(exp - 127), m with bit 127 set, to 64 bits: nearest, ties
  // to even.
  static GYRODIAL_INLINE constexpr SoftExtended Round(bool neg, int32_t exp, wide::U128 m) {
    uint64_t sig = m.hi;
    const uint64_t half = uint64_t{1} << 63;
    if (m.lo > half || (m.lo == half && (sig & 1))) {
      if (++sig == 0) {
        sig = half;
        ++exp;
      }
    }
    return FromParts(neg, exp, sig);
  }

  // Magnitudes compared: <0, 0, >0.
  static GYRODIAL_INLINE constexpr int CompareMagnitude(SoftExtended a, SoftExtended b) {
    if (a.sig_ == 0 || b.sig_ == 0) return (a.sig_ != 0) - (b.sig_ != 0);
    if (a.exp_ != b.exp_) return a.exp_ < b.exp_ ? -1 : 1;
    return (a.sig_ > b.sig_) - (a.sig_ < b.sig_);
  }
  static GYRODIAL_INLINE constexpr int Compare(SoftExtended a, SoftExtended b) {
    if (a.sig_ == 0 && b.sig_ == 0) return 0;  // +0 == -0
    if (a.neg_ != b.neg_) return a.neg_ ? -1 : 1;
    const int m = CompareMagnitude(a, b);
    return a.neg_ ? -m : m;
  }

  static GYRODIAL_INLINE constexpr SoftExtended Add(SoftExtended a, SoftExtended b) {
    if (a.sig_ == 0 && b.sig_ == 0) return FromParts(a.neg_ && b.neg_, 0, 0);
    if (b.sig_ == 0) return a;
    if (a.sig_ == 0) return b;
    if (CompareMagnitude(a, b) < 0) {
      const SoftExtended t = a;
      a = b;
      b = t;
    }
    // b's significand aligned to a's, in 128 bits; bits shifted out of the
    // bottom leave a sticky 1 there. A gap of 65 or more leaves b no more
    // than that sticky bit, far below the rounding position.
    const uint64_t gap = static_cast<uint64_t>(static_cast<int64_t>(a.exp_) - b.exp_);
    wide::U128 s{};
    if (gap == 0) {
      s = {b.sig_, 0};
    } else if (gap < 64) {
      s = {b.sig_ >> gap, b.sig_ << (64 - gap)};
    } else if (gap == 64) {
      s = {0, b.sig_};
    } else if (gap < 128) {
      s = {0, b.sig_ >> (gap - 64) | ((b.sig_ << (128 - gap)) != 0)};
    } else {
      s = {0, 1};
    }
    wide::U128 m{a.sig_, 0};
    int32_t e = a.exp_;
    if (a.neg_ == b.neg_) {
      if (wide::AddTo(m, s)) {  // carry: one place right, keeping the sticky bit
        m = {m.hi >> 1 | uint64_t{1} << 63, m.lo >> 1 | m.hi << 63 | (m.lo & 1)};
        ++e;
      }
    } else {
      m = wide::Sub(m, s);
      if (m.hi == 0 && m.lo == 0) return SoftExtended{};  // exact cancellation: +0
      const int shift = m.hi != 0 ? std::countl_zero(m.hi) : 64 + std::countl_zero(m.lo);
      if (shift >= 64) {
        m = {m.lo << (shift - 64), 0};
      } else if (shift > 0) {
        m = {m.hi << shift | m.lo >> (64 - shift), m.lo << shift};
      }
      e -= shift;
    }
    return Round(a.neg_, e, m);
  }

  uint64_t sig_ = 0;
  int32_t exp_ = 0;
  bool neg_ = false;
};

}  // namespace gyrodial
