// The software extended type: rounding at 64 bits, signed zeros, the
// rounding to double, truncation and comparison, on worked boundary cases;
// and, where the x87 is there, the same operations against the x87 itself.
#include "numeric/soft_extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "numeric/bit_cast.h"
#include "numeric/extended.h"
#include "tests/numeric/exact.h"

namespace gyrodial {
namespace {

using test::SameBits;

// Checks SoftExtended's arithmetic, conversions and comparisons, mostly on values at or next to a
// rounding boundary. X builds operands and expected results straight from significand and
// exponent, and Same compares those parts, so a wrong sign on a zero fails although == holds for
// the two zeros. The worked cases compute their results while the table is built, and the loop
// below it only compares. Where the x87 is there, the last test runs the same operations on both
// and brings each hardware result back through X, to be compared by Same as well.
constexpr uint64_t kTop = uint64_t{1} << 63;

// sig x 2^(exp - 63)
constexpr SoftExtended X(uint64_t sig, int32_t exp, bool neg = false) {
  // A nonzero sig needs bit 63 set. X(kTop, 0) is 1, X(kTop + 1, 0) is 1 + 2^-63, the next value
  // up, and X(~0, -1) is 1 - 2^-64, the next one down.
  return SoftExtended::FromParts(neg, exp, sig);
}

::testing::AssertionResult Same(SoftExtended actual, SoftExtended expected) {
  // The exponent of a zero says nothing about its value, so it is left out; the significands are
  // already known to be equal here, so both sides are zero or neither is.
  if (actual.Negative() == expected.Negative() && actual.Significand() == expected.Significand() &&
      (actual.IsZero() || actual.Exponent() == expected.Exponent()))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << (actual.Negative() ? "-" : "+") << std::hex << actual.Significand() << " exp "
         << std::dec << actual.Exponent() << ", expected " << std::hex
         << (expected.Negative() ? "-" : "+") << expected.Significand() << " exp " << std::dec
         << expected.Exponent();
}

// The reciprocals the engine multiplies by, computed by the compiler.
static_assert(SoftExtended(1.0) / SoftExtended(30.0) == X(0x8888888888888889, -5));
// 1/6 is 1.333... x 2^-3, whose hex digits repeat A without end; what is cut off is two thirds of
// the last place, so the final A rounds up to B.
static_assert(SoftExtended(1.0) / SoftExtended(6.0) == X(0xAAAAAAAAAAAAAAAB, -3));

TEST(SoftExtended, AddsAndSubtractsRoundingToNearestEven) {
  const SoftExtended one = X(kTop, 0);
  // From 1 up to 2 the last place is worth 2^-63, so adding 2^-64 is a tie: kTop is even and
  // stays, kTop + 1 is odd and goes to kTop + 2. Just below 1 the last place is half as large, so
  // there the tie comes at 2^-65. The carry cases round an all-ones significand up past 64 bits,
  // which must come back as kTop with the exponent one higher.
  const struct {
    const char* name;
    SoftExtended actual, expected;
  } cases[] = {
      {"1 + 2^-64, a tie, to even", one + X(kTop, -64), one},
      {"(1 + 2^-63) + 2^-64, a tie, to even", X(kTop + 1, 0) + X(kTop, -64), X(kTop + 2, 0)},
      {"1 + (2^-64 + 2^-127), above the tie", one + X(kTop + 1, -64), X(kTop + 1, 0)},
      {"1 + 2^-65, a gap of 65", one + X(kTop, -65), one},
      {"1 + 2^-200", one + X(kTop, -200), one},
      {"1 - 2^-65, a tie below 1, to even", one - X(kTop, -65), one},
      {"1 - (2^-65 + 2^-128), below the tie", one - X(kTop + 1, -65), X(~uint64_t{0}, -1)},
      {"1 - 2^-64, exact", one - X(kTop, -64), X(~uint64_t{0}, -1)},
      {"(1 + 2^-63) - 1, cancellation", X(kTop + 1, 0) - one, X(kTop, -63)},
      {"(2 - 2^-63) + 2^-63, a carry", X(~uint64_t{0}, 0) + X(kTop, -63), X(kTop, 1)},
      {"(2 - 2^-63) + 2^-64, carry and tie", X(~uint64_t{0}, 0) + X(kTop, -64), X(kTop, 1)},
      {"-1 + -2^-64, a tie, to even", X(kTop, 0, true) + X(kTop, -64, true), X(kTop, 0, true)},
      {"3 - 5", SoftExtended(3.0) - SoftExtended(5.0), SoftExtended(-2.0)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_TRUE(Same(k.actual, k.expected));
  }
}

TEST(SoftExtended, KeepsTheSignsOfZeros) {
  const SoftExtended pz(0.0), nz(-0.0), x(1.25);
  // Exact cancellation gives +0 when rounding to nearest, and a sum of zeros is -0 only if both
  // are negative; -0 - +0 counts as -0 + -0. Products and quotients take the sign from both
  // operands, even when the result is zero.
  const struct {
    const char* name;
    SoftExtended v;
    bool negative;
  } cases[] = {
      {"x - x", x - x, false},     {"-x + x", -x + x, false},  {"-0 + -0", nz + nz, true},
      {"+0 + -0", pz + nz, false}, {"-0 - +0", nz - pz, true}, {"-0 x 5", nz * 5.0, true},
      {"0 x -1", pz * -1.0, true}, {"-0 / 2", nz / 2.0, true}, {"-(+0)", -pz, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_TRUE(k.v.IsZero());
    EXPECT_EQ(k.v.Negative(), k.negative);
  }
  // SameBits is needed to see the sign in the stored double, since an ordinary comparison takes
  // -0.0 and 0.0 as equal.
  EXPECT_TRUE(SameBits((nz + nz).ToDouble(), -0.0));
  EXPECT_TRUE(pz == nz);
}

TEST(SoftExtended, MultipliesAndDividesRoundingToNearestEven) {
  // The squared tie works out as 1 + 2^-31 + 2^-64, a significand of kTop + 2^32 and one half,
  // which drops to the even value. The next product ends in one and a half instead and goes up to
  // 2, so truncating would pass the first and fail the second.
  const struct {
    const char* name;
    SoftExtended actual, expected;
  } cases[] = {
      {"(1 + 2^-63)^2, just above 1 + 2^-62", X(kTop + 1, 0) * X(kTop + 1, 0), X(kTop + 2, 0)},
      {"(2 - 2^-63)^2", X(~uint64_t{0}, 0) * X(~uint64_t{0}, 0), X(~uint64_t{1}, 1)},
      {"(1 + 2^-32)^2, a tie, to even",
       X(kTop + (uint64_t{1} << 31), 0) * X(kTop + (uint64_t{1} << 31), 0),
       X(kTop + (uint64_t{1} << 32), 0)},
      {"(1 + 2^-32)(1 + 3 x 2^-32), a tie, to even",
       X(kTop + (uint64_t{1} << 31), 0) * X(kTop + 3 * (uint64_t{1} << 31), 0),
       X(kTop + (uint64_t{1} << 33) + 2, 0)},
      {"-2 x 3", SoftExtended(-2.0) * 3.0, SoftExtended(-6.0)},
      {"1 / 3", SoftExtended(1.0) / 3.0, X(0xAAAAAAAAAAAAAAAB, -2)},
      {"2 / 3", SoftExtended(2.0) / 3.0, X(0xAAAAAAAAAAAAAAAB, -1)},
      {"-5 / pi", SoftExtended(-5.0) / kPi, X(0xCBB7E449E1D51CB1, 0, true)},
      {"7 / 7", SoftExtended(7.0) / 7.0, SoftExtended(1.0)},
      {"-1 / -4", SoftExtended(-1.0) / -4.0, SoftExtended(0.25)},
      {"1 / (2 - 2^-63), just above 1/2", SoftExtended(1.0) / X(~uint64_t{0}, 0), X(kTop + 1, -1)},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_TRUE(Same(k.actual, k.expected));
  }
}

// A stored value is rounded twice, to 64 bits and then to 53, like the x87's
// result stored to a double: (1 + 2^-53) + 2^-80 is 1 + 2^-53 at 64 bits,
// a tie at 53 that goes to even, 1, where the exact sum would give 1 + 2^-52.
TEST(SoftExtended, RoundsToDoubleFromTheSixtyFourBitValue) {
  // A double keeps 53 of the 64 bits, so 0x800 is its last place and 0x400 the tie: 0x401 goes up,
  // and 0xC00, one and a half places, goes to the even 0x1000. Below 2^-1022 the spacing stays at
  // 2^-1074 and fewer bits survive, so the tie moves up to 2^-1075 whatever the exponent.
  const struct {
    const char* name;
    SoftExtended v;
    double expected;
  } cases[] = {
      {"(1 + 2^-53) + 2^-80, rounded twice",
       (SoftExtended(1.0) + SoftExtended(0x1p-53)) + SoftExtended(0x1p-80), 1.0},
      {"1 + 2^-53 + 2^-54, above the tie", X(kTop + 0x600, 0), 1 + 0x1p-52},
      {"1 + 2^-53 + 2^-63, above the tie", X(kTop + 0x401, 0), 1 + 0x1p-52},
      {"1 + 2^-52 + 2^-53, a tie, to even", X(kTop + 0xC00, 0), 1 + 0x1p-51},
      {"-(1 + 2^-53), a tie, to even", X(kTop + 0x400, 0, true), -1.0},
      {"2^-1074", X(kTop, -1074), 0x1p-1074},
      {"1.5 x 2^-1074, a tie, to even", X(kTop + (kTop >> 1), -1074), 0x1p-1073},
      {"2^-1075, a tie, to even", X(kTop, -1075), 0.0},
      {"just above 2^-1075", X(kTop + 1, -1075), 0x1p-1074},
      {"2^-1100", X(kTop, -1100), 0.0},
      {"just below 2^-1022, to the least normal", X(~uint64_t{0}, -1023), 0x1p-1022},
      {"2^-1023 + 2^-1075, a subnormal tie", X(kTop + (uint64_t{1} << 11), -1023), 0x1p-1023},
      {"the greatest double", SoftExtended(std::numeric_limits<double>::max()),
       std::numeric_limits<double>::max()},
      {"just below 2^1024, overflow", X(~uint64_t{0}, 1023),
       std::numeric_limits<double>::infinity()},
      {"-2^1024", X(kTop, 1024, true), -std::numeric_limits<double>::infinity()},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_TRUE(SameBits(k.v.ToDouble(), k.expected));
  }
}

TEST(SoftExtended, DoublesAndIntegersConvertInExactly) {
  uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 100000; ++i) {
    bits = bits * 6364136223846793005u + 1442695040888963407u;
    uint64_t b = bits;
    // The mask clears the 11 exponent bits and keeps the sign and fraction; by chance alone such a
    // pattern comes only once in 2048.
    if (i % 4 == 0) b &= 0x800FFFFFFFFFFFFFu;  // subnormals and zeros too
    const double d = BitCast<double>(b);
    // A pattern with every exponent bit set is an infinity or a NaN and takes no part in the round
    // trip.
    if (!std::isfinite(d)) continue;
    ASSERT_TRUE(SameBits(SoftExtended(d).ToDouble(), d)) << std::hex << b;
  }
  // The 32 bits move up by 32 to bring the leading one to bit 63, and the exponent is that bit's
  // old position, 31.
  EXPECT_TRUE(Same(SoftExtended::FromU32(0xFFFFFFFFu), X(0xFFFFFFFF00000000u, 31)));
  EXPECT_TRUE(Same(SoftExtended::FromU32(1), X(kTop, 0)));
  EXPECT_TRUE(SoftExtended::FromU32(0).IsZero());
  // A subnormal double has no implicit leading bit, so converting it must shift its lowest bit all
  // the way up to bit 63.
  EXPECT_TRUE(Same(SoftExtended(0x1p-1074), X(kTop, -1074)));
}

TEST(SoftExtended, TruncatesTowardZeroAndCompares) {
  // -2.5 tells truncation from rounding down, which would give -3, and 4294967295.5 needs more
  // than 32 bits.
  const struct {
    double v;
    int64_t expected;
  } cases[] = {{2.999, 2},
               {-2.5, -2},
               {0.75, 0},
               {-0.75, 0},
               {-1.0, -1},
               {4294967295.5, 4294967295},
               {0x1p62, int64_t{1} << 62}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.v);
    EXPECT_EQ(SoftExtended(k.v).TruncI64(), k.expected);
  }
  EXPECT_TRUE(SoftExtended(-1.0) < SoftExtended(-0.5));
  EXPECT_TRUE(SoftExtended(1.0) < X(kTop + 1, 0));
  // Between negatives the larger magnitude is the smaller value, so the order of the significands
  // must be reversed.
  EXPECT_TRUE(X(kTop + 1, 0, true) < SoftExtended(-1.0));
  // Zero must rank below every positive value, however small its exponent, so the exponent field
  // alone cannot decide this one.
  EXPECT_TRUE(SoftExtended(0.0) < X(kTop, -5000));
  EXPECT_TRUE(SoftExtended(-0.0) <= SoftExtended(0.0) && SoftExtended(-0.0) >= SoftExtended(0.0));
  EXPECT_FALSE(SoftExtended(2.0) <= SoftExtended(1.5));
}

#ifdef GYRODIAL_X87_EXTENDED
// The x87 at 64-bit precision is the reference the software type follows:
// random operands over a wide spread of exponents (gaps of 65 and more,
// cancellations, carries), every operation and the rounding to double.
struct X87Bits {
  bool neg;
  int32_t exp;
  uint64_t sig;
};
X87Bits BitsOf(Extended v) {
  // An x87 value is 8 bytes of significand with an explicit leading bit, then 2 bytes of sign and
  // exponent biased by 16383; the rest of sizeof v is padding. For 1.0 the last two bytes read
  // 0x3FFF, giving exponent 0 and significand 2^63.
  unsigned char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof v);
  uint64_t sig;
  uint16_t se;
  std::memcpy(&sig, bytes, 8);
  std::memcpy(&se, bytes + 8, 2);
  return {(se >> 15) != 0, static_cast<int32_t>(se & 0x7FFF) - 16383, sig};
}

TEST(SoftExtended, AgreesWithTheX87) {
  // Stays in scope for the whole test, because the x87 rounds each operation to the precision set
  // in its control word.
  const X87Precision precision;
  uint64_t state = 12345;
  auto next = [&] { return state = state * 6364136223846793005u + 1442695040888963407u; };
  for (int i = 0; i < 200000; ++i) {
    const uint64_t sa = next() | kTop, sb = next() | kTop;
    // Separate bit fields of r make the choices for this case. When its low three bits are zero,
    // its top four put the second significand between sa - 8 and sa + 7.
    uint64_t r = next();
    // Nearby significands now and then, for deep cancellations.
    const uint64_t sb2 = (r & 7) == 0 ? sa + (r >> 60) - 8 : sb;
    const auto ea = static_cast<int32_t>((r >> 8) % 161) - 80;
    // A quarter of the cases share an exponent, so that nearby significands really cancel; the
    // others lie up to 160 apart, well past the gap of 65.
    const auto eb = (r & 0x30000) == 0 ? ea : static_cast<int32_t>((r >> 20) % 161) - 80;
    const bool na = (r >> 40) & 1, nb = (r >> 41) & 1;
    // Stepping a few places from sa can cross 2^63 or wrap past 2^64 and lose the leading bit, so
    // kTop is set again, here and in the hardware operand alike.
    const SoftExtended a = X(sa, ea, na), b = X(sb2 | kTop, eb, nb);
    Extended xa = ExtFromParts(na, ea, sa), xb = ExtFromParts(nb, eb, sb2 | kTop);
    Pin(xa);
    Pin(xb);
    Extended results[4] = {xa + xb, xa - xb, xa * xb, xa / xb};
    Pin(results);
    const SoftExtended soft[4] = {a + b, a - b, a * b, a / b};
    for (int op = 0; op < 4; ++op) {
      const X87Bits h = BitsOf(results[op]);
      // A hardware zero has a biased exponent of 0 and so arrives with -16383; Same skips the
      // exponent of zeros, so only its sign and significand count.
      const SoftExtended hard = X(h.sig, h.exp, h.neg);
      ASSERT_TRUE(Same(soft[op], hard)) << "operation "
                                        << "+-*/"[op] << " case " << i;
      double stored = Store(results[op]);
      Pin(stored);
      ASSERT_TRUE(SameBits(soft[op].ToDouble(), stored)) << "stored "
                                                         << "+-*/"[op] << " case " << i;
    }
  }
}
#endif

}  // namespace
}  // namespace gyrodial
