// The rotor's period and the column under the blade, fed index pulses as a
// sensor would give them.
#include "firmware/core/rotor.h"

#include <gtest/gtest.h>

namespace gyrodial::firmware {
namespace {

TEST(Rotor, NoColumnUntilAPeriodIsMeasuredOrAfterTheRevolution) {
  Rotor r;
  EXPECT_EQ(r.ColumnAt(0), kNoColumn);
  r.OnIndex(1000);
  EXPECT_FALSE(r.Measured());
  EXPECT_EQ(r.ColumnAt(1500), kNoColumn);
  r.OnIndex(26'000);
  ASSERT_TRUE(r.Measured());
  EXPECT_EQ(r.Period(), 25'000u);
  EXPECT_EQ(r.ColumnAt(26'000), 0u);
  EXPECT_EQ(r.ColumnAt(26'000 + 24'999), kColumns - 1);
  // The sensor late: dark rather than a guessed angle.
  EXPECT_EQ(r.ColumnAt(26'000 + 25'000), kNoColumn);
  // A pulse too soon or far too late measures no period.
  r.OnIndex(26'000 + kColumns - 1);
  EXPECT_FALSE(r.Measured());
}

// From 10 to 40 revolutions a second, with the microsecond count wrapping
// between the pulses: every moment of a revolution maps to the column whose
// slot of the period holds it, each column starts where ColumnStart says,
// and the columns go round once, upright (column 0 at the pulse).
TEST(Rotor, EachMomentToItsColumnFrom10To40RevolutionsASecond) {
  for (uint32_t period : {100'000u, 58'823u, 43'478u, 33'333u, 25'000u}) {
    SCOPED_TRACE(period);
    Rotor r;
    const uint32_t first = 0xFFFF'0000u;
    r.OnIndex(first - period);
    r.OnIndex(first);
    ASSERT_EQ(r.Period(), period);
    uint32_t wrong = 0;
    for (uint32_t elapsed = 0; elapsed < period; ++elapsed) {
      const uint64_t exact = uint64_t{elapsed} * kColumns / period;
      const uint32_t k = r.ColumnAt(first + elapsed);
      // Within the last microsecond before a slot's edge the next column may
      // come early; never late.
      const uint64_t soon = (uint64_t{elapsed} + 1) * kColumns / period;
      if (k != exact && k != soon) ++wrong;
    }
    EXPECT_EQ(wrong, 0u);
    for (uint32_t k = 0; k < kColumns; ++k) {
      EXPECT_EQ(r.ColumnAt(first + r.ColumnStart(k)), k);
      if (k > 0) {
        EXPECT_LE(r.ColumnAt(first + r.ColumnStart(k) - 1), k);
      }
    }
  }
}

}  // namespace
}  // namespace gyrodial::firmware
