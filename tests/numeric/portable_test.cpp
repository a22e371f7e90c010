// The stand-ins for what one target's standard library lacks: a decimal
// reads as the nearest double and only a whole number is one, on every
// target alike (the form description's values go through it).
#include "numeric/portable.h"
#include "numeric/bit_cast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/numeric/exact.h"

namespace gyrodial {
namespace {

using test::SameBits;

static_assert(BitCast<uint64_t>(1.0) == 0x3FF0000000000000, "BitCast is constexpr");
static_assert(BitCast<double>(uint64_t{0x8000000000000000}) == 0.0);

TEST(ParseDouble, ReadsTheNearestDouble) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"38165.4237405787", 38165.4237405787},  // the form's date
      {"17", 17},
      {"-2.5", -2.5},
      {".5", 0.5},
      {"0.1", 0.1},
      {"1e-3", 1e-3},
      {"9007199254740993", 9007199254740992},  // halfway: ties to even
      {"9007199254740995", 9007199254740996},
      {"-0", -0.0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    double value = 99;
    ASSERT_TRUE(ParseDouble(k.text, value));
    EXPECT_TRUE(SameBits(value, k.value));
  }
}

TEST(ParseDouble, RefusesAllButAWholeDecimalAndLeavesTheValue) {
  for (const char* text :
       {"", "-", " 1", "1 ", "+1", "0x10", "-0x1p3", "1.5x", "1,5", "1e400", "--1", "e5"}) {
    SCOPED_TRACE(std::string("'") + text + "'");
    double value = 99;
    EXPECT_FALSE(ParseDouble(text, value));
    EXPECT_EQ(value, 99);
  }
}

}  // namespace
}  // namespace gyrodial
