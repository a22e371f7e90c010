// SinCos against the checked-in table of correctly rounded values (hard
// angles and random ones, from MPFR), so that every platform checks it;
// and the blade points it gives on the worked angles.
#include "numeric/trig.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/blade.h"
#include "tests/numeric/hard_angles.h"

namespace gyrodial {
namespace {

struct Expected {
  uint64_t angle;
  ExtendedParts sin, cos;
};

constexpr Expected kTable[] = {
#include "numeric/bit_cast.h"
#include "tests/numeric/sincos_table.inc"
};

std::string Describe(const ExtendedParts& p) {
  char text[64];
  std::snprintf(text, sizeof text, "%c%016llx x 2^(%d - 63)", p.neg ? '-' : '+',
                static_cast<unsigned long long>(p.sig), static_cast<int>(p.exp));
  return text;
}

TEST(SinCos, MatchesTheCorrectlyRoundedTable) {
  ASSERT_GT(std::size(kTable), 250u);
  int failures = 0;
  for (const Expected& k : kTable) {
    const double a = BitCast<double>(k.angle);
    const SinCosParts r = SinCos(a);
    if (r.sin == k.sin && r.cos == k.cos) continue;
    ADD_FAILURE() << std::hexfloat << a << ": sin " << Describe(r.sin) << ", expected "
                  << Describe(k.sin) << "; cos " << Describe(r.cos) << ", expected "
                  << Describe(k.cos);
    if (++failures == 10) break;
  }
}

TEST(SinCos, TableHoldsEveryHardAngle) {
  for (double a : test::HardAngles()) {
    bool found = false;
    for (const Expected& k : kTable) found = found || k.angle == BitCast<uint64_t>(a);
    EXPECT_TRUE(found) << std::hexfloat << a << " is missing: regenerate the table";
  }
}

// Near pi/2 the cosine of the double is about 6.1e-17, so y lies just below
// the hub's row; near pi the sine is a tiny positive number and x stays on
// the hub's column.
TEST(BladePoint, TruncatesTheExtendedCoordinates) {
  const struct {
    double angle;
    uint32_t r;
    BladePointXY expected;
  } cases[] = {
      // Straight up: the hub, the first LED, the last LED's ends, the tip mark's end.
      {0, 0, {150, 149}},
      {0, 5, {150, 144}},
      {0, 95, {150, 54}},
      {0, 100, {150, 49}},
      {0, 110, {150, 39}},
      // The first tick's angle: x gains a pixel only beyond r = 61.6.
      {0.016231562043547264, 5, {150, 144}},
      {0.016231562043547264, 95, {151, 54}},
      {0.016231562043547264, 100, {151, 49}},
      {0.016231562043547264, 110, {151, 39}},
      {kPi / 2, 5, {155, 148}},
      {kPi / 2, 95, {245, 148}},
      {kPi / 2, 100, {250, 148}},
      {kPi / 2, 110, {260, 148}},
      {kPi, 5, {150, 154}},
      {kPi, 95, {150, 244}},
      {kPi, 100, {150, 249}},
      {kPi, 110, {150, 259}},
      {3 * kPi / 2, 100, {50, 149}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << k.angle << ", r " << k.r);
    EXPECT_EQ(BladePoint(BladeDirection(k.angle), 150, 149, k.r), k.expected);
  }
}

// The column's ends at once are the points one by one, at every radius, for
// angles in each quadrant and on the axes, from a hub in a window's middle.
TEST(BladePoints, AreTheBladePointsOfEachRadius) {
  constexpr uint32_t kCount = 21, kStep = 7;
  for (const double angle :
       {0.0, 0.016231562043547264, 1.0, kPi / 2, 2.5, kPi, 4.0, 3 * kPi / 2, 6.2}) {
    SCOPED_TRACE(testing::Message() << "angle " << angle);
    const BladeDirection a(angle);
    BladePointXY ends[kCount];
    BladePoints(a, 150, 149, kStep, kCount, ends);
    for (uint32_t k = 0; k < kCount; ++k) EXPECT_EQ(ends[k], BladePoint(a, 150, 149, k * kStep));
  }
}

}  // namespace
}  // namespace gyrodial
