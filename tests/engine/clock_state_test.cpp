// Time keeping: start values, one tick, Set Time, every carry and the wraps.
#include "engine/clock_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "numeric/bit_cast.h"
#include "tests/numeric/exact.h"

namespace gyrodial {
namespace {

using test::NearestMultipleOfPi;
using test::SameBits;

// Builds a zeroed state and starts it with the client size 300 x 298, which gives the hub 150,
// 149. No tick has run yet, so the digits are still 0 and a test that needs them must call
// AdvanceClock first.
ClockState Started(uint16_t h, uint16_t m, uint16_t s, uint16_t ms = 0) {
  ClockState c{};
  InitClock(c, h, m, s, ms, 300, 298);
  return c;
}

// Takes the digits in reading order, tens before units, so 12:34:56 is passed as 1, 2, 3, 4, 5, 6.
void ExpectDigits(const ClockState& c, uint32_t ht, uint32_t hu, uint32_t mt, uint32_t mu,
                  uint32_t st, uint32_t su) {
  EXPECT_EQ(c.HourTens, ht);
  EXPECT_EQ(c.HourUnits, hu);
  EXPECT_EQ(c.MinTens, mt);
  EXPECT_EQ(c.MinUnits, mu);
  EXPECT_EQ(c.SecTens, st);
  EXPECT_EQ(c.SecUnits, su);
}

TEST(InitClock, StartsFromTheWholeSecondOfTheGivenTime) {
  const ClockState c = Started(12, 34, 56, 789);
  // 12 * 3600 + 34 * 60 + 56 = 45296. The 789 ms are kept in DecMSec alone and do not enter
  // ClockSeconds.
  EXPECT_TRUE(SameBits(c.ClockSeconds, 45296));
  EXPECT_EQ(c.Hour, 12u);
  EXPECT_EQ(c.Min, 34u);
  EXPECT_EQ(c.Sec, 56u);
  EXPECT_EQ(c.DecHour, 12);
  EXPECT_EQ(c.DecMin, 34);
  EXPECT_EQ(c.DecSec, 56);
  EXPECT_EQ(c.DecMSec, 789);
  EXPECT_TRUE(SameBits(c.SecondAngle, 5.8643062867009474));
  EXPECT_TRUE(SameBits(c.MinuteAngle, 3.5604716740684323));
  // The hour hand stands on the whole hour: 12 % 12 = 0, and the 34 minutes do not move it.
  EXPECT_TRUE(SameBits(c.HourAngle, 0));
  EXPECT_TRUE(SameBits(c.RotorAngle, 0));
  EXPECT_TRUE(SameBits(c.PrevRotorAngle, 0));
  EXPECT_EQ(c.CenterX, 150u);
  EXPECT_EQ(c.CenterY, 149u);
  ExpectDigits(c, 0, 0, 0, 0, 0, 0);  // digits wait for the first tick
  for (int16_t led : c.LedState) EXPECT_EQ(led, 0);
}

// The slot centres are multiples of pi/16: 31 and 1 for the seconds, 12 and 14 for the minutes, 16
// for the colon, 18 and 20 for the hours. Neighbours within a group are 2 * pi/16 apart, which is
// GlyphSpan, so a change to one of these angles or to the span makes slots overlap or leaves a gap
// between them.
TEST(InitClock, StoresTheFixedGeometryToTheLastBit) {
  const ClockState c = Started(0, 0, 0);
  const struct {
    const char* name;
    double actual, expected;
  } cases[] = {
      {"TimeStep", c.TimeStep, kTimeStep},
      {"RotorSpeed", c.RotorSpeed, 3.2463124087094526},
      {"ColumnScale", c.ColumnScale, 1.5915494309189535},
      {"GlyphSpan", c.GlyphSpan, 0.39269908169872414},
      {"SecUnitsAngle", c.SecUnitsAngle, 0.19634954084936207},
      {"SecTensAngle", c.SecTensAngle, 6.086835766330224},
      {"MinUnitsAngle", c.MinUnitsAngle, 2.356194490192345},
      {"MinTensAngle", c.MinTensAngle, 2.748893571891069},
      {"HourUnitsAngle", c.HourUnitsAngle, 3.5342917352885173},
      {"HourTensAngle", c.HourTensAngle, 3.9269908169872414},
      {"ColonAngle", c.ColonAngle, kPi},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_TRUE(SameBits(k.actual, k.expected));
  }
  EXPECT_EQ(c.SecondHandLen, 19u);
  EXPECT_EQ(c.MinuteHandLen, 18u);
  EXPECT_EQ(c.HourHandLen, 9u);
  EXPECT_EQ(c.DigitBase, 10u);
  EXPECT_EQ(c.LedPitch, 5u);
}

TEST(InitClock, HubIsHalfTheClientSizeTruncated) {
  const struct {
    int32_t w, h;
    uint32_t x, y;
  } cases[] = {{300, 298, 150, 149}, {301, 299, 150, 149}, {1, 0, 0, 0}, {1921, 1081, 960, 540}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.w << " x " << k.h);
    ClockState c{};
    InitClock(c, 0, 0, 0, 0, k.w, k.h);
    EXPECT_EQ(c.CenterX, k.x);
    EXPECT_EQ(c.CenterY, k.y);
  }
}

TEST(InitClock, HourHandUsesTwelveHourDial) {
  EXPECT_TRUE(SameBits(Started(0, 0, 0).HourAngle, 0));
  EXPECT_TRUE(SameBits(Started(12, 0, 0).HourAngle, 0));
  EXPECT_TRUE(SameBits(Started(13, 0, 0).HourAngle, 0.5235987755982988));
  EXPECT_TRUE(SameBits(Started(7, 0, 0).HourAngle, 3.665191429188092));
}

// Every hand angle is the double nearest to k*pi/30 (or k*pi/6). Plain
// double division, k * pi / 30, gives another double for 13 of the 60
// seconds values, which the product must not follow.
TEST(HandAngles, AreCorrectlyRoundedForEveryPosition) {
  // The values of k, ascending, for which the two roundings of k * kPi / 30 miss the nearest
  // double. The list must match exactly, which also proves that the comparison can tell the two
  // methods apart.
  const uint16_t plainMisses[] = {11, 13, 15, 22, 26, 29, 30, 31, 41, 44, 52, 55, 58};
  std::vector<uint16_t> differFromPlain;
  for (uint16_t k = 0; k < 60; ++k) {
    SCOPED_TRACE(testing::Message() << "k = " << k);
    // k serves as minute and second at once, while k % 24 keeps the hour valid: k = 37 starts at
    // 13:37:37, with the hour hand at 1 * pi/6.
    const ClockState c = Started(static_cast<uint16_t>(k % 24), k, k);
    const double nearest = NearestMultipleOfPi(k, 30);
    EXPECT_TRUE(SameBits(c.SecondAngle, nearest));
    EXPECT_TRUE(SameBits(c.MinuteAngle, nearest));
    EXPECT_TRUE(SameBits(c.HourAngle, NearestMultipleOfPi(k % 24 % 12, 6)));
    if (BitCast<uint64_t>(c.SecondAngle) != BitCast<uint64_t>(k * kPi / 30))
      differFromPlain.push_back(k);
  }
  EXPECT_EQ(differFromPlain, std::vector<uint16_t>(std::begin(plainMisses), std::end(plainMisses)));
}

TEST(AdvanceClock, FirstTickAfterStart) {
  ClockState c = Started(12, 34, 56, 789);
  AdvanceClock(c);
  EXPECT_TRUE(SameBits(c.RotorAngle, 0.016231562043547264));
  EXPECT_TRUE(SameBits(c.ClockSeconds, 45296.005));
  EXPECT_EQ(c.Hour, 12u);
  EXPECT_EQ(c.Min, 34u);
  EXPECT_EQ(c.Sec, 56u);
  EXPECT_TRUE(SameBits(c.SecondAngle, 5.8643062867009474));
  EXPECT_TRUE(SameBits(c.MinuteAngle, 3.5604716740684323));
  EXPECT_TRUE(SameBits(c.HourAngle, 0));
  ExpectDigits(c, 1, 2, 3, 4, 5, 6);
  EXPECT_TRUE(SameBits(c.PrevRotorAngle, 0));  // the drawing's to write
}

TEST(AdvanceClock, RotorWrapsOnceAtAFullTurn) {
  ClockState c = Started(0, 0, 0);
  // One step is 3.2463124087094526 * 0.005, about 0.0162316, so 6.28 goes to 6.2962316 and, less 2
  // pi, to 0.0130463. The excess is carried over; resetting to 0 would lose part of the turn.
  c.RotorAngle = 6.28;
  AdvanceClock(c);
  EXPECT_TRUE(SameBits(c.RotorAngle, 0.01304625486396116));

  c = Started(0, 0, 0);
  int firstWrap = 0;
  double previous = c.RotorAngle;
  // A wrap shows as a fall in the angle. 387 steps reach about 6.2816, still below 2 pi, and the
  // 388th passes it. The limit of 400 ends the loop with firstWrap at 0 if the angle never falls.
  for (int tick = 1; tick <= 400 && firstWrap == 0; ++tick) {
    AdvanceClock(c);
    if (c.RotorAngle < previous) firstWrap = tick;
    previous = c.RotorAngle;
  }
  EXPECT_EQ(firstWrap, 388);
}

// The tick at which the seconds change depends on the double grid of
// ClockSeconds: above 4096 s the rounded step falls short of 0.005.
TEST(AdvanceClock, SecondsChangeAfter200Or201Ticks) {
  const struct {
    uint16_t hour;
    // From 12:00:00 the grid is 2^-37 s, and 0.005 s is 687194767.36 units, rounded down to
    // 687194767. After 200 ticks the clock is 72 units short of the next second, so the change
    // waits for tick 201. From 01:00:00 the finer grid rounds the step up, and 200 ticks suffice.
    int changes[5];
  } cases[] = {{1, {200, 400, 600, 800, 1000}}, {12, {201, 401, 601, 801, 1001}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "from " << k.hour << ":00:00");
    ClockState c = Started(k.hour, 0, 0);
    uint32_t sec = c.Sec;
    int found = 0;
    // Testing found < 5 in the loop condition also keeps changes[found] within its array.
    for (int tick = 1; found < 5 && tick <= 1100; ++tick) {
      AdvanceClock(c);
      if (c.Sec != sec) {
        EXPECT_EQ(tick, k.changes[found]) << "change " << found + 1;
        ++found;
        sec = c.Sec;
      }
    }
    EXPECT_EQ(found, 5);
  }
}

TEST(AdvanceClock, MidnightWrapsToTwoToTheMinus30) {
  ClockState c = Started(0, 0, 0);
  SetClockTime(c, 23, 59, 59, 0);
  for (int tick = 1; tick < 200; ++tick) {
    AdvanceClock(c);
    ASSERT_EQ(c.Hour * 3600 + c.Min * 60 + c.Sec, 86399u) << "tick " << tick;
  }
  AdvanceClock(c);
  // Near midnight the grid is 2^-36 s and the step of 343597383.68 units rounds up to 343597384.
  // The excess of 0.32 units over 200 ticks makes 64 units, or 2^-30 s, and the wrap must keep it.
  EXPECT_TRUE(SameBits(c.ClockSeconds, std::ldexp(1.0, -30)));
  EXPECT_EQ(c.Hour, 0u);
  EXPECT_EQ(c.Min, 0u);
  EXPECT_EQ(c.Sec, 0u);
  EXPECT_TRUE(SameBits(c.SecondAngle, 0));
  EXPECT_TRUE(SameBits(c.MinuteAngle, 0));
  EXPECT_TRUE(SameBits(c.HourAngle, 0));
  ExpectDigits(c, 0, 0, 0, 0, 0, 0);
}

// With TimeStep set to 0 a tick decomposes ClockSeconds as it stands, so the
// whole day can be swept through AdvanceClock itself: every whole second,
// and the double just below it, which still belongs to the second before.
TEST(AdvanceClock, DecomposesEverySecondOfTheDay) {
  ClockState c = Started(0, 0, 0);
  c.TimeStep = 0;
  for (uint32_t t = 0; t < 86400; ++t) {
    const uint32_t h = t / 3600, m = t / 60 % 60, s = t % 60;
    c.ClockSeconds = t;
    AdvanceClock(c);
    if (c.Hour != h || c.Min != m || c.Sec != s) {
      ADD_FAILURE() << t << " s gave " << c.Hour << ":" << c.Min << ":" << c.Sec;
      // ADD_FAILURE does not end the test, so the break stops a broken decomposition from
      // reporting thousands of seconds.
      break;
    }
    ASSERT_TRUE(SameBits(c.SecondAngle, NearestMultipleOfPi(s, 30))) << t;
    ASSERT_TRUE(SameBits(c.MinuteAngle, NearestMultipleOfPi(m, 30))) << t;
    ASSERT_TRUE(SameBits(c.HourAngle, NearestMultipleOfPi(h % 12, 6))) << t;
    ASSERT_EQ(c.HourTens * 10 + c.HourUnits, h) << t;
    ASSERT_EQ(c.MinTens * 10 + c.MinUnits, m) << t;
    ASSERT_EQ(c.SecTens * 10 + c.SecUnits, s) << t;
    // Without these limits a wrong split such as tens 0, units 12 would pass the sums above.
    ASSERT_LT(c.MinUnits, 10u);
    ASSERT_LT(c.SecUnits, 10u);
    // Second 0 has none before it: t - 1 would wrap round as unsigned.
    if (t == 0) continue;
    const uint32_t p = t - 1;
    // For t = 60 this must still give 0:00:59; a decomposition that rounded instead of truncating
    // would give 0:01:00.
    c.ClockSeconds = std::nextafter(static_cast<double>(t), 0.0);
    AdvanceClock(c);
    if (c.Hour != p / 3600 || c.Min != p / 60 % 60 || c.Sec != p % 60) {
      ADD_FAILURE() << "just below " << t << " s gave " << c.Hour << ":" << c.Min << ":" << c.Sec;
      break;
    }
  }
}

TEST(AdvanceClock, ExactlyOneHourIsOneOClock) {
  ClockState c = Started(0, 0, 0);
  c.TimeStep = 0;
  c.ClockSeconds = 3600;
  AdvanceClock(c);
  EXPECT_EQ(c.Hour, 1u);
  EXPECT_EQ(c.Min, 0u);
  EXPECT_EQ(c.Sec, 0u);
}

TEST(SetClockTime, ChangesOnlyTheTimeUntilTheNextTick) {
  ClockState c = Started(12, 34, 56);
  // 1000 ticks leave the rotor near 3.67 rad, far from 0, so a reset would show, and far enough
  // from 2 pi that the tick at the end cannot wrap and upset the EXPECT_GT.
  for (int i = 0; i < 1000; ++i) AdvanceClock(c);
  c.PrevRotorAngle = c.RotorAngle;
  // Nothing is drawn in this test, so the LED and the previous angle get nonzero values by hand;
  // clearing either would then fail the memcmp.
  c.LedState[3] = 9;
  const ClockState before = c;
  SetClockTime(c, 7, 5, 3, 999);

  EXPECT_TRUE(SameBits(c.ClockSeconds, 25503));  // milliseconds dropped
  EXPECT_EQ(c.Hour, 7u);
  EXPECT_EQ(c.Min, 5u);
  EXPECT_EQ(c.Sec, 3u);
  EXPECT_EQ(c.DecMSec, 999);
  ClockState rest = c;  // everything but the time must be as it was
  // The time fields are put back one by one and the rest is compared as bytes, the old angles and
  // digits included. A new field that SetClockTime writes must be restored here too.
  rest.ClockSeconds = before.ClockSeconds;
  rest.Hour = before.Hour;
  rest.Min = before.Min;
  rest.Sec = before.Sec;
  rest.DecHour = before.DecHour;
  rest.DecMin = before.DecMin;
  rest.DecSec = before.DecSec;
  rest.DecMSec = before.DecMSec;
  EXPECT_EQ(std::memcmp(&rest, &before, sizeof rest), 0);

  AdvanceClock(c);
  EXPECT_TRUE(SameBits(c.ClockSeconds, 25503.005));
  EXPECT_TRUE(SameBits(c.SecondAngle, 0.3141592653589793));
  EXPECT_TRUE(SameBits(c.MinuteAngle, 0.5235987755982988));
  EXPECT_TRUE(SameBits(c.HourAngle, 3.665191429188092));
  ExpectDigits(c, 0, 7, 0, 5, 0, 3);
  EXPECT_GT(c.RotorAngle, before.RotorAngle);  // the rotor turns on, not reset
}

TEST(SetClockTime, SameTimeTwiceRestartsFromItBothTimes) {
  ClockState c = Started(8, 0, 0);
  for (int round = 0; round < 2; ++round) {
    SetClockTime(c, 9, 5, 7, 0);
    EXPECT_TRUE(SameBits(c.ClockSeconds, 32707));
    // 500 ticks are 2.5 s, so 9:05:07 becomes second 9 with half a second to spare, whatever the
    // rounding of the steps. The second round begins from that later time and must go back to
    // 32707.
    for (int i = 0; i < 500; ++i) AdvanceClock(c);
    EXPECT_EQ(c.Sec, 9u);
  }
}

}  // namespace
}  // namespace gyrodial
