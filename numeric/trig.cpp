// Correctly rounded sine and cosine, in multi-limb fixed point.
//
// Ziv's strategy: evaluate with L 64-bit limbs (first 2, then 4, 8, 16) and
// a proven bound on the error; when the value less and plus that bound round
// to the same 64-bit result, that is the correctly rounded one, else try
// again with more limbs. Each attempt:
//  1. reduces |a| = m x 2^e (m the 53-bit integer significand) by pi/2:
//     x = |a| x 2/pi from a window of L + 1 words of 2/pi, skipping the bits
//     whose contribution to x is a multiple of 4 (Payne and Hanek), so that
//     the quadrant q = floor(x) mod 4 and the fraction f of x come out with
//     L + 1 words of fraction whatever the size of a;
//  2. takes the nearest quadrant (f > 1/2 counts from the next one, the
//     argument negative) and r = 2 x (f x pi/4), |r| <= pi/4;
//  3. sums the Taylor series of sin r and cos r in Horner's form, every
//     partial sum positive and below 1, with enough terms that the first
//     one left out is below a quarter of the last place.
// Errors, in units u of the last of the L limbs (truncations of 2/pi, pi/4
// and every product): r within 1.1u, z = r^2 within 2.7u, the series
// within 9u, sin r and cos r within 8u; the bound used is 32u.
#include "numeric/trig.h"

#include <bit>

#include "numeric/bit_cast.h"
#include "numeric/wide.h"

namespace gyrodial {
namespace {

// Words of 2/pi and of pi/4 after the binary point, most significant first.
constexpr uint64_t kTwoOverPi[36] = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561,
    0xB7246E3A424DD2E0, 0x06492EEA09D1921C, 0xFE1DEB1CB129A73E, 0xE88235F52EBB4484,
    0xE99C7026B45F7E41, 0x3991D639835339F4, 0x9C845F8BBDF9283B, 0x1FF897FFDE05980F,
    0xEF2F118B5A0A6D1F, 0x6D367ECF27CB09B7, 0x4F463F669E5FEA2D, 0x7527BAC7EBE5F17B,
    0x3D0739F78A5292EA, 0x6BFB5FB11F8D5D08, 0x56033046FC7B6BAB, 0xF0CFBC209AF4361D,
    0xA9E391615EE61B08, 0x6599855F14A06840, 0x8DFFD8804D732731, 0x06061556CA73A8C9,
    0x60E27BC08C6B47C4, 0x19C367CDDCE8092A, 0x8359C4768B961CA6, 0xDDAF44D15719053E,
    0xA5FF07053F7E33E8, 0x32C2DE4F98327DBB, 0xC33D26EF6B1E5EF8, 0x9F3A1F35CAF27F1D,
    0x87F121907C7C246A, 0xFA6ED5772D30433B, 0x15C614B59D19C3C2, 0xC4AD414D2C5D000C,
};
constexpr uint64_t kPiOver4[18] = {
    0xC90FDAA22168C234, 0xC4C6628B80DC1CD1, 0x29024E088A67CC74, 0x020BBEA63B139B22,
    0x514A08798E3404DD, 0xEF9519B3CD3A431B, 0x302B0A6DF25F1437, 0x4FE1356D6D51C245,
    0xE485B576625E7EC6, 0xF44C42E9A637ED6B, 0x0BFF5CB6F406B7ED, 0xEE386BFB5A899FA5,
    0xAE9F24117C4B1FE6, 0x49286651ECE45B3D, 0xC2007CB8A163BF05, 0x98DA48361C55D39A,
    0x69163FA8FD24CF5F, 0x83655D23DCA3AD96,
};

constexpr int kMaxLimbs = 16;

// A fixed-point fraction of N words, most significant first: the value is
// the sum of w[i] x 2^(-64 (i + 1)).
template <int N>
struct Frac {
  uint64_t w[N];
  constexpr uint64_t& operator[](int i) { return w[i]; }
  constexpr const uint64_t& operator[](int i) const { return w[i]; }
};

// The top N words of a x b, truncated.
template <int N>
constexpr Frac<N> Mul(const Frac<N>& a, const Frac<N>& b) {
  if constexpr (N == 2) {
    // The first attempt's product, column by column: the same floor of the
    // full product as below, without loops.
    const wide::U128 p00 = wide::Mul64(a[0], b[0]), p01 = wide::Mul64(a[0], b[1]);
    const wide::U128 p10 = wide::Mul64(a[1], b[0]), p11 = wide::Mul64(a[1], b[1]);
    uint64_t w2 = p01.lo + p10.lo;
    uint64_t c2 = w2 < p01.lo;
    w2 += p11.hi;
    c2 += w2 < p11.hi;
    uint64_t w1 = p00.lo + p01.hi;
    uint64_t c1 = w1 < p00.lo;
    w1 += p10.hi;
    c1 += w1 < p10.hi;
    w1 += c2;
    c1 += w1 < c2;
    return Frac<N>{{p00.hi + c1, w1}};
  }
  uint64_t acc[2 * N] = {};
  for (int i = N - 1; i >= 0; --i) {
    for (int j = N - 1; j >= 0; --j) {
      const wide::U128 p = wide::Mul64(a[i], b[j]);
      // p's low word lands at index i + j + 1, its high word at i + j.
      int k = i + j + 1;
      uint64_t add = p.lo, carry = 0;
      acc[k] += add;
      carry = acc[k] < add;
      --k;
      add = p.hi + carry;
      carry = add < p.hi;
      acc[k] += add;
      carry += acc[k] < add;
      while (carry && k > 0) {
        --k;
        acc[k] += carry;
        carry = acc[k] == 0;
      }
    }
  }
  Frac<N> r{};
  for (int i = 0; i < N; ++i) r[i] = acc[i];
  return r;
}

// a - b, or 0 where b > a (only within the error bound).
template <int N>
constexpr Frac<N> Sub(const Frac<N>& a, const Frac<N>& b) {
  Frac<N> r{};
  uint64_t borrow = 0;
  for (int i = N - 1; i >= 0; --i) {
    const uint64_t d = a[i] - b[i];
    const uint64_t b1 = a[i] < b[i];
    r[i] = d - borrow;
    borrow = b1 | (d < borrow);
  }
  if (borrow) return Frac<N>{};
  return r;
}

// a / d for a small divisor d, truncated.
template <int N>
constexpr Frac<N> DivSmall(const Frac<N>& a, uint64_t d) {
  Frac<N> r{};
  uint64_t rem = 0;
  for (int i = 0; i < N; ++i) {
    const wide::DivResult q = wide::Div128By64({rem, a[i]}, d);
    r[i] = q.quotient;
    rem = q.remainder;
  }
  return r;
}

// Taylor terms for N limbs: the least K with (pi/4)^(2K+2) / (2K+2)! below
// a quarter of 2^(-64 N).
constexpr int TermsFor(int n) {
  return n <= 2 ? 16 : n <= 4 ? 27 : n <= 8 ? 46 : 81;
}

// 1/k! for k = 0 .. 2K + 1, each from the one before by a division.
template <int N>
struct InverseFactorials {
  static constexpr int K = TermsFor(N);
  Frac<N> f[2 * K + 2]{};
  constexpr InverseFactorials() {
    f[2][0] = uint64_t{1} << 63;  // 1/2! (1/0! and 1/1! are not used)
    for (int k = 3; k < 2 * K + 2; ++k) f[k] = DivSmall(f[k - 1], static_cast<uint64_t>(k));
  }
};

// Bits [lsb, lsb + 64) of the integer held in n words, most significant
// first; bits outside it are 0.
constexpr uint64_t Window(const uint64_t* w, int n, int lsb) {
  const int j = lsb >= 0 ? lsb / 64 : -((63 - lsb) / 64);  // word of bit lsb, rounded down
  const int shift = lsb - 64 * j;
  auto word = [&](int k) { return k >= 0 && k < n ? w[n - 1 - k] : uint64_t{0}; };
  if (shift == 0) return word(j);
  return word(j) >> shift | word(j + 1) << (64 - shift);
}

// Rounds N x 2^-fracBits (n words, most significant first, nonzero) to the
// nearest 64-bit significand, ties to even.
constexpr ExtendedParts RoundToParts(const uint64_t* w, int n, int fracBits) {
  int top = -1;
  for (int i = 0; i < n; ++i) {
    if (w[i] != 0) {
      top = 64 * (n - 1 - i) + 63 - std::countl_zero(w[i]);
      break;
    }
  }
  if (top < 0) return {false, 0, 0};
  uint64_t sig = Window(w, n, top - 63);
  int32_t exp = top - fracBits;
  if (top >= 64) {
    const bool round = (Window(w, n, top - 127) >> 63) & 1;
    bool sticky = (Window(w, n, top - 127) << 1) != 0;
    for (int lsb = top - 191; lsb > -64 && !sticky; lsb -= 64) sticky = Window(w, n, lsb) != 0;
    if (round && (sticky || (sig & 1))) {
      if (++sig == 0) {
        sig = uint64_t{1} << 63;
        ++exp;
      }
    }
  }
  return {false, exp, sig};
}

// A value of N limbs below 1, or up to 1 for the cosine, as N + 1 words: an
// integer word and the N of the fraction.
template <int N>
struct Wide {
  uint64_t w[N + 1];
  constexpr uint64_t& operator[](int i) { return w[i]; }
  constexpr const uint64_t& operator[](int i) const { return w[i]; }
  constexpr const uint64_t* data() const { return w; }
};

template <int N>
constexpr Wide<N> Widen(const Frac<N>& a) {
  Wide<N> r{};
  for (int i = 0; i < N; ++i) r[i + 1] = a[i];
  return r;
}

// v +- d units of the last place; false when v - d would be negative.
template <int N>
constexpr bool Offset(const Wide<N>& v, uint64_t d, bool up, Wide<N>& out) {
  out = v;
  uint64_t carry = d;
  for (int i = N; i >= 0 && carry; --i) {
    if (up) {
      out[i] += carry;
      carry = out[i] < carry;
    } else {
      const uint64_t before = out[i];
      out[i] -= carry;
      carry = before < carry;
    }
  }
  return carry == 0;
}

// The rounding test: v within kErrorUnits of the exact value; success when
// both ends of that interval round alike.
constexpr uint64_t kErrorUnits = 32;

template <int N>
constexpr bool RoundIfSure(const Wide<N>& v, ExtendedParts& out) {
  Wide<N> lo{}, hi{};
  if (!Offset<N>(v, kErrorUnits, false, lo) || !Offset<N>(v, kErrorUnits, true, hi)) return false;
  const ExtendedParts a = RoundToParts(lo.data(), N + 1, 64 * N);
  const ExtendedParts b = RoundToParts(hi.data(), N + 1, 64 * N);
  if (a.sig == 0 || !(a == b)) return false;
  out = a;
  return true;
}

struct Decoded {
  bool neg;
  uint64_t m;  // the integer significand
  int e;       // |a| = m x 2^e
};

ExtendedParts Negated(ExtendedParts p, bool neg) {
  p.neg = p.neg != neg;
  return p;
}

// sin a and cos a from the reduced argument's sin r and cos r: |a| = (q +
// t') pi/2 with t = t' pi/2 = +-r, so sin|a| is sin t, cos t, -sin t or
// -cos t by quadrant, and cos|a| the next one on.
void Unreduce(const Decoded& d, int quadrant, bool negR, ExtendedParts sinR, ExtendedParts cosR,
              ExtendedParts& s, ExtendedParts& c) {
  const ExtendedParts sinT = Negated(sinR, negR);
  switch (quadrant) {
    case 0:
      s = sinT;
      c = cosR;
      break;
    case 1:
      s = cosR;
      c = Negated(sinT, true);
      break;
    case 2:
      s = Negated(sinT, true);
      c = Negated(cosR, true);
      break;
    default:
      s = Negated(cosR, true);
      c = sinT;
      break;
  }
  s = Negated(s, d.neg);
}

struct Attempt {
  bool sinOk = false, cosOk = false;
  ExtendedParts sin{}, cos{};
};

template <int L>
Attempt Evaluate(const Decoded& d) {
  constexpr int W = 64 * (L + 1);
  int quadrant = 0;
  bool negR = false;

  // 1. x = m x T x 2^-B, T the window of W bits of 2/pi from bit i0 on.
  const int i0 = d.e >= 2 ? d.e - 1 : 1;
  const int offset = i0 - 1;  // bits of 2/pi skipped
  uint64_t t[L + 1];
  for (int k = 0; k < L + 1; ++k) t[k] = Window(kTwoOverPi, 36, 64 * 36 - offset - 64 * (k + 1));
  uint64_t p[L + 2] = {};  // m x T, most significant first
  uint64_t carry = 0;
  for (int k = L; k >= 0; --k) {
    const wide::U128 prod = wide::Mul64(d.m, t[k]);
    p[k + 1] = prod.lo + carry;
    carry = prod.hi + (p[k + 1] < carry);
  }
  p[0] = carry;
  const int B = i0 + W - 1 - d.e;
  quadrant = static_cast<int>(Window(p, L + 2, B) & 3);
  Frac<L + 1> f{};
  for (int k = 0; k < L + 1; ++k) f[k] = Window(p, L + 2, B - 64 * (k + 1));

  // 2. The nearest quadrant, and r = 2 (f pi/4).
  if (f[0] >> 63) {
    uint64_t borrow = 1;  // f := 1 - f, as the two's complement
    for (int k = L; k >= 0; --k) {
      f[k] = ~f[k] + borrow;
      borrow = borrow && f[k] == 0;
    }
    quadrant = (quadrant + 1) & 3;
    negR = true;
  }
  Frac<L + 1> piOver4{};
  for (int k = 0; k < L + 1; ++k) piOver4[k] = kPiOver4[k];
  const Frac<L + 1> half = Mul(f, piOver4);
  Frac<L> r{};
  for (int k = 0; k < L; ++k) r[k] = half[k] << 1 | half[k + 1] >> 63;

  // 3. sin r = r - r z S(z), cos r = 1 - z C(z), z = r^2.
  // Built by the compiler where its limits on constant evaluation allow
  // (the 16-limb table with 32-bit limbs may exceed them), else once here.
  static const InverseFactorials<L> inv{};
  constexpr int K = InverseFactorials<L>::K;
  const Frac<L> z = Mul(r, r);
  Frac<L> s = inv.f[2 * K + 1];
  for (int k = 2 * K - 1; k >= 3; k -= 2) s = Sub(inv.f[k], Mul(z, s));
  Frac<L> c = inv.f[2 * K];
  for (int k = 2 * K - 2; k >= 2; k -= 2) c = Sub(inv.f[k], Mul(z, c));

  const Frac<L> sinR = Sub(r, Mul(r, Mul(z, s)));
  Wide<L> cosR = Widen(Mul(z, c));
  {
    uint64_t borrow = 0;  // 1 - z C, in the widened form
    for (int k = L; k >= 1; --k) {
      const uint64_t v = cosR[k];
      cosR[k] = 0 - v - borrow;
      borrow = (v != 0) | borrow;
    }
    cosR[0] = 1 - borrow;
  }
  ExtendedParts sinAbs{}, cosAbs{};
  Attempt out;
  const bool sinROk = RoundIfSure<L>(Widen(sinR), sinAbs);
  const bool cosROk = RoundIfSure<L>(cosR, cosAbs);
  Unreduce(d, quadrant, negR, sinAbs, cosAbs, out.sin, out.cos);
  // In the odd quadrants sin a comes from cos r and cos a from sin r.
  out.sinOk = quadrant & 1 ? cosROk : sinROk;
  out.cosOk = quadrant & 1 ? sinROk : cosROk;
  return out;
}

// Takes whichever of the two an attempt has made sure of and is not yet
// known; true when both are known.
template <int L>
bool Take(const Decoded& d, Attempt& known) {
  const Attempt a = Evaluate<L>(d);
  if (!known.sinOk && a.sinOk) {
    known.sin = a.sin;
    known.sinOk = true;
  }
  if (!known.cosOk && a.cosOk) {
    known.cos = a.cos;
    known.cosOk = true;
  }
  return known.sinOk && known.cosOk;
}

constexpr ExtendedParts kOne{false, 0, uint64_t{1} << 63};

}  // namespace

SinCosParts SinCos(double a) {
  const uint64_t bits = BitCast<uint64_t>(a);
  const bool neg = bits >> 63;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const uint64_t frac = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) return {};
  // Below 2^-32, sin a lies within a^3/6 < 2^-65.5 |a| of a, and cos a
  // within a^2/2 < 2^-65 of 1: closer than half a place, so a and 1.
  if (biased < 1023 - 32) {
    ExtendedParts s{neg, 0, 0};
    if (biased != 0 || frac != 0) {
      // A normal double here (a subnormal one too: its leading bit moved up).
      const uint64_t m = biased == 0 ? frac : frac | uint64_t{1} << 52;
      const int top = 63 - std::countl_zero(m);
      s = {neg, (biased == 0 ? -1074 : biased - 1075) + top, m << (63 - top)};
    }
    return {s, kOne};
  }
  const Decoded d{neg, frac | uint64_t{1} << 52, biased - 1075};

  Attempt known;
  if (!Take<2>(d, known) && !Take<4>(d, known) && !Take<8>(d, known)) Take<kMaxLimbs>(d, known);
  return {known.sin, known.cos};
}

}  // namespace gyrodial
