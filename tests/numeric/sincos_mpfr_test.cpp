// SinCos and the software extended type against MPFR on this host: the
// hard angles, many random angles, the checked-in table itself, and random
// operations at 64-bit precision.
#include <gtest/gtest.h>

#include <cstdio>

#include "numeric/soft_extended.h"
#include "numeric/trig.h"
#include "tests/numeric/exact.h"
#include "tests/numeric/hard_angles.h"
#include "tests/numeric/mpfr_reference.h"

namespace gyrodial {
namespace {

::testing::AssertionResult SameAsMpfr(double a) {
  const SinCosParts r = SinCos(a), ref = test::ReferenceSinCos(a);
  if (r.sin == ref.sin && r.cos == ref.cos) return ::testing::AssertionSuccess();
  char text[200];
  std::snprintf(text, sizeof text,
                "%a: sin %016llx/%d, MPFR %016llx/%d; cos %016llx/%d, MPFR %016llx/%d", a,
                static_cast<unsigned long long>(r.sin.sig), r.sin.exp,
                static_cast<unsigned long long>(ref.sin.sig), ref.sin.exp,
                static_cast<unsigned long long>(r.cos.sig), r.cos.exp,
                static_cast<unsigned long long>(ref.cos.sig), ref.cos.exp);
  return ::testing::AssertionFailure() << text;
}

TEST(SinCosMpfr, HardAngles) {
  // EXPECT lets the loop go on, so one run lists every hard angle that differs; the random run
  // below uses ASSERT and stops at its first.
  for (double a : test::HardAngles()) EXPECT_TRUE(SameAsMpfr(a));
}

TEST(SinCosMpfr, RandomAngles) {
  for (double a : test::RandomAngles(200000, 7)) ASSERT_TRUE(SameAsMpfr(a));
}

struct Expected {
  // The angle is kept as the bit pattern of a double, so no decimal conversion can move it to a
  // neighbour.
  uint64_t angle;
  ExtendedParts sin, cos;
};
constexpr Expected kTable[] = {
#include "numeric/bit_cast.h"
#include "tests/numeric/sincos_table.inc"
};

TEST(SinCosMpfr, CheckedInTableIsCorrectlyRounded) {
  for (const Expected& k : kTable) {
    const double a = BitCast<double>(k.angle);
    const SinCosParts ref = test::ReferenceSinCos(a);
    EXPECT_TRUE(ref.sin == k.sin && ref.cos == k.cos) << std::hexfloat << a;
  }
}

// +, -, x and / of random 64-bit values, rounded to 64 bits by MPFR, and the
// stored double rounded from that 64-bit value.
TEST(SoftExtendedMpfr, RandomOperations) {
  mpfr_t a, b, r;
  // All three variables hold 64 bits, so MPFR rounds each result once, to the same width as a
  // SoftExtended significand.
  mpfr_inits2(64, a, b, r, static_cast<mpfr_ptr>(nullptr));
  uint64_t state = 99;
  auto next = [&] { return state = state * 6364136223846793005u + 1442695040888963407u; };
  // The significand is an integer whose leading bit is bit 63, hence the scaling by 2^(exponent -
  // 63): 2^63 with exponent 0 becomes 1. It fits the 64 bits of m, so nothing is rounded on the
  // way in.
  auto set = [](mpfr_t m, const SoftExtended& v) {
    mpfr_set_uj(m, v.Significand(), MPFR_RNDN);
    mpfr_mul_2si(m, m, v.Exponent() - 63, MPFR_RNDN);
    if (v.Negative()) mpfr_neg(m, m, MPFR_RNDN);
  };
  for (int i = 0; i < 100000; ++i) {
    const uint64_t r1 = next(), r2 = next(), r3 = next();
    const auto ea = static_cast<int32_t>(r3 % 301) - 150;
    // About a third of the cases share one exponent, where subtraction cancels leading bits; drawn
    // independently from -150 to 150, the two would match only once in 301.
    const auto eb = (r3 >> 20) % 3 == 0 ? ea : static_cast<int32_t>((r3 >> 30) % 301) - 150;
    // Setting bit 63 makes the significand normalized and keeps both operands nonzero, so the
    // division never meets a zero divisor.
    const SoftExtended x = SoftExtended::FromParts((r3 >> 50) & 1, ea, r1 | uint64_t{1} << 63);
    const SoftExtended y = SoftExtended::FromParts((r3 >> 51) & 1, eb, r2 | uint64_t{1} << 63);
    set(a, x);
    set(b, y);
    const SoftExtended results[4] = {x + y, x - y, x * y, x / y};
    for (int op = 0; op < 4; ++op) {
      switch (op) {
        case 0:
          mpfr_add(r, a, b, MPFR_RNDN);
          break;
        case 1:
          mpfr_sub(r, a, b, MPFR_RNDN);
          break;
        case 2:
          mpfr_mul(r, a, b, MPFR_RNDN);
          break;
        default:
          mpfr_div(r, a, b, MPFR_RNDN);
          break;
      }
      const ExtendedParts ref = test::PartsOf(r);
      const SoftExtended& v = results[op];
      // A zero has no leading bit to give it an exponent, and PartsOf reports 0 for it, so
      // exponents are compared for nonzero results only.
      ASSERT_TRUE(v.Negative() == ref.neg && v.Significand() == ref.sig &&
                  (v.IsZero() || v.Exponent() == ref.exp))
          << "operation "
          << "+-*/"[op] << ", case " << i;
      ASSERT_TRUE(test::SameBits(v.ToDouble(), mpfr_get_d(r, MPFR_RNDN)))
          << "stored "
          << "+-*/"[op] << ", case " << i;
    }
  }
  mpfr_clears(a, b, r, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace
}  // namespace gyrodial
