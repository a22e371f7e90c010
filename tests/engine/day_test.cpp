// One whole simulated day of ticks, every invariant checked at every tick.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/clock_state.h"
#include "engine/column.h"
#include "engine/glyphs.h"
#include "numeric/bit_cast.h"
#include "tests/numeric/exact.h"

namespace gyrodial {
namespace {

constexpr int kTicksPerDay = 17'280'000;  // 86400 s / 5 ms

// The day is run with the real font, so that its digit pixels are checked.
class SimulatedDay : public testing::Test {};

void RunDay(uint16_t h, uint16_t m, uint16_t s) {
  double secondAngle[60], hourAngle[12];
  for (unsigned k = 0; k < 60; ++k) secondAngle[k] = test::NearestMultipleOfPi(k, 30);
  for (unsigned k = 0; k < 12; ++k) hourAngle[k] = test::NearestMultipleOfPi(k, 6);

  ClockState c{};
  InitClock(c, h, m, s, 0, 300, 298);
  uint32_t lastSecond = c.Hour * 3600 + c.Min * 60 + c.Sec;
  int ticksInSecond = 0, midnights = 0;
  int64_t pixels = 0;
  for (int tick = 1; tick <= kTicksPerDay; ++tick) {
    const double before = c.ClockSeconds;
    AdvanceClock(c);
    ComposeColumn(c);
    ++ticksInSecond;
    bool ok = c.RotorAngle >= 0 && c.RotorAngle < 6.283185307179586 && c.ClockSeconds >= 0 &&
              c.ClockSeconds < 86400;
    const auto whole = static_cast<uint32_t>(c.ClockSeconds);
    ok = ok && c.Hour == whole / 3600 && c.Min == whole / 60 % 60 && c.Sec == whole % 60;
    ok = ok && BitCast<uint64_t>(c.SecondAngle) == BitCast<uint64_t>(secondAngle[c.Sec]) &&
         BitCast<uint64_t>(c.MinuteAngle) == BitCast<uint64_t>(secondAngle[c.Min]) &&
         BitCast<uint64_t>(c.HourAngle) == BitCast<uint64_t>(hourAngle[c.Hour % 12]);
    ok = ok && c.SecUnits == c.Sec % 10 && c.SecTens == c.Sec / 10 && c.MinUnits == c.Min % 10 &&
         c.MinTens == c.Min / 10 && c.HourUnits == c.Hour % 10 && c.HourTens == c.Hour / 10;
    for (uint32_t i = 0; i < kLedCount && ok; ++i) {
      const int16_t code = c.LedState[i];
      const bool hand = code == 0 || (code == 1 && i < 18) || (code == 2 && i == 18);
      const bool pixel = (code == 8 || code == 9) && i >= 10 && i <= 17;
      ok = hand || pixel;
      pixels += pixel;
    }
    if (!ok) {
      FAIL() << "invariant broken at tick " << tick << ", ClockSeconds " << c.ClockSeconds;
    }
    if (c.ClockSeconds < before) ++midnights;
    if (whole != lastSecond) {
      if (ticksInSecond < 199 || ticksInSecond > 201)
        FAIL() << "second " << lastSecond << " lasted " << ticksInSecond << " ticks";
      lastSecond = whole;
      ticksInSecond = 0;
    }
  }
  EXPECT_EQ(midnights, 1);
  // About 24 ticks of each of the 7 slots per turn show a glyph column, and
  // some of its 8 LEDs lit: a day without pixels has lost its font.
  EXPECT_GT(pixels, int64_t{kTicksPerDay} / 10);
}

// The steps of 0.005 s are rounded to the double grid of ClockSeconds, so a
// simulated second lasts 200 or 201 ticks, and 199 in the few places where
// the rounding errors of two neighbouring seconds fall on opposite sides.
TEST_F(SimulatedDay, EveryTickKeepsTheInvariants) {
  RunDay(0, 0, 0);
}

}  // namespace
}  // namespace gyrodial
