// The 128-bit helpers against what they must equal: the 32 x 32-bit product
// from 16-bit halves and the 64 x 64-bit one against the compiler's, and the
// 128 / 64-bit division
// (on the limbs, by a divisor whose low word is 0 too) against its
// definition, n = q x d + r with r < d.
#include "numeric/wide.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gyrodial::wide {
namespace {

// A fixed sequence of 64-bit values, the same on every target.
struct Sequence {
  uint64_t state = 0x9E3779B97F4A7C15u;
  uint64_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
};

static_assert(Mul32Halves(0xFFFFFFFFu, 0xFFFFFFFFu) == 0xFFFFFFFE00000001u);
static_assert(Mul32Halves(0x0001FFFFu, 0xFFFF0001u) == uint64_t{0x0001FFFFu} * 0xFFFF0001u);

TEST(Wide, MultipliesFromSixteenBitHalves) {
  const uint32_t edges[] = {0, 1, 0xFFFF, 0x10000, 0x8000FFFF, 0xFFFF8000, 0x80000000, 0xFFFFFFFF};
  for (uint32_t a : edges)
    for (uint32_t b : edges) EXPECT_EQ(Mul32Halves(a, b), uint64_t{a} * b) << a << " x " << b;
  Sequence s;
  for (int i = 0; i < 100'000; ++i) {
    const uint64_t v = s.Next();
    const auto a = static_cast<uint32_t>(v), b = static_cast<uint32_t>(v >> 32);
    ASSERT_EQ(Mul32Halves(a, b), uint64_t{a} * b) << a << " x " << b;
    ASSERT_EQ(Mul32(a, b), uint64_t{a} * b) << a << " x " << b;
  }
}

#ifdef __SIZEOF_INT128__
// Against the compiler's 128-bit product, which the limbs' build does not
// use; an operand with its low word 0 among them.
TEST(Wide, MultipliesSixtyFourBitOperands) {
  Sequence s;
  for (int i = 0; i < 100'000; ++i) {
    uint64_t a = s.Next(), b = s.Next();
    if (i % 3 == 1) a = a >> 32 << 32;
    if (i % 5 == 2) b = b >> 32 << 32;
    const U128 p = Mul64(a, b);
    __extension__ const unsigned __int128 want = static_cast<unsigned __int128>(a) * b;
    ASSERT_EQ(p.hi, static_cast<uint64_t>(want >> 64)) << a << " x " << b;
    ASSERT_EQ(p.lo, static_cast<uint64_t>(want)) << a << " x " << b;
  }
}
#endif

::testing::AssertionResult Divides(U128 n, uint64_t d) {
  const DivResult r = Div128By64(n, d);
  U128 back = Mul64(r.quotient, d);
  const uint64_t carry = AddTo(back, {0, r.remainder});
  if (r.remainder < d && carry == 0 && back.hi == n.hi && back.lo == n.lo)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << n.hi << ":" << n.lo << " / " << d << " gave "
                                       << r.quotient << " rest " << r.remainder;
}

TEST(Wide, DividesWithRemainder) {
  Sequence s;
  for (int i = 0; i < 100'000; ++i) {
    // Any divisor, and one with its low word 0 (an extended 32-bit
    // integer's significand, or a smaller one); the numerator's top below it.
    const uint64_t any = s.Next() | 1;
    const uint64_t word = (s.Next() >> (i % 32)) << 32 | (uint64_t{1} << 32);
    for (uint64_t d : {any, word, uint64_t{1} << 63, uint64_t{1} << 32}) {
      const U128 n{s.Next() % d, s.Next()};
      ASSERT_TRUE(Divides(n, d));
      ASSERT_TRUE(Divides({d - 1, ~uint64_t{0}}, d));
      ASSERT_TRUE(Divides({0, d - 1}, d));
    }
  }
}

}  // namespace
}  // namespace gyrodial::wide
