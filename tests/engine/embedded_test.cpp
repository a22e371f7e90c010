// The embedded interface against the simulator: time kept without the
// rotor, the column at a given angle from a const state, a revolution's
// table, and the same through the C interface.
#include "engine/embedded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/gyrodial_c.h"
#include "numeric/bit_cast.h"

namespace gyrodial {
namespace {

using Column = std::array<int16_t, kLedCount>;

Column Simulated(ClockState c, double angle) {  // a copy: ComposeColumn writes it
  c.RotorAngle = angle;
  ComposeColumn(c);
  Column leds;
  std::copy(std::begin(c.LedState), std::end(c.LedState), leds.begin());
  return leds;
}

Column Embedded(const ClockState& c, double angle) {
  int16_t codes[kLedCount];
  ComposeColumnAt(c, angle, codes);
  Column leds;
  std::copy(std::begin(codes), std::end(codes), leds.begin());
  return leds;
}

// Every field the time keeping writes, to the bit.
void ExpectSameTime(const ClockState& a, const ClockState& b) {
  for (const auto field : {&ClockState::ClockSeconds, &ClockState::SecondAngle,
                           &ClockState::MinuteAngle, &ClockState::HourAngle})
    ASSERT_EQ(BitCast<uint64_t>(a.*field), BitCast<uint64_t>(b.*field));
  for (const auto field : {&ClockState::Hour, &ClockState::Min, &ClockState::Sec,
                           &ClockState::HourUnits, &ClockState::HourTens, &ClockState::MinUnits,
                           &ClockState::MinTens, &ClockState::SecUnits, &ClockState::SecTens})
    ASSERT_EQ(a.*field, b.*field);
}

ClockState At(uint16_t h, uint16_t m, uint16_t s) {
  ClockState c{};
  InitClock(c, h, m, s, 0, 300, 298);
  c.TimeStep = 0;
  AdvanceClock(c);  // the hands and digits of h:m:s
  c.TimeStep = kTimeStep;
  return c;
}

// The edges the simulator's own tests name: three hands and the colon at
// pi, the mirrored seconds, column 0 by truncation, slot and hand edges.
TEST(Embedded, ComposeAtAnAngleIsTheSimulatorsColumn) {
  const struct {
    uint16_t h, m, s;
    double angle;
  } cases[] = {
      {6, 30, 30, kPi},
      {12, 34, 56, kPi / 16},
      {12, 34, 56, 0.016231562043547264},
      {10, 34, 0, 2.5261944901923448},
      {0, 0, 0, 0},
      {0, 0, 0, 0.03490658503988659},
      {0, 0, 0, 0.034906585039886596},  // the next double above pi/90
      {3, 10, 20, kPi / 2},
      {12, 34, 56, 2.552544031041707},
      {23, 59, 59, 2.1598449493429825},
      {17, 45, 9, 2.945243112740431},
      {8, 8, 8, 5.890486225480862},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.h << ":" << k.m << ":" << k.s << " at " << k.angle);
    const ClockState c = At(k.h, k.m, k.s);
    const ClockState before = c;
    EXPECT_EQ(Embedded(c, k.angle), Simulated(c, k.angle));
    EXPECT_EQ(std::memcmp(&c, &before, sizeof c), 0) << "the state was written";
  }
}

// A simulated clock and one kept by AdvanceTime alone, side by side over
// ticks that cross a minute, an hour, midnight and a Set Time: the same time
// to the bit at every tick, and at the simulated rotor's angle the same
// column as the simulator's.
TEST(Embedded, TimeWithoutTheRotorKeepsTheSimulatorsTimeAndColumns) {
  ClockState sim{}, emb{};
  InitClock(sim, 23, 58, 58, 0, 300, 298);
  InitClock(emb, 23, 58, 58, 0, 0, 0);
  for (int tick = 1; tick <= 40'000; ++tick) {
    if (tick == 30'000) {
      SetClockTime(sim, 12, 59, 59, 500);
      SetClockTime(emb, 12, 59, 59, 500);
    }
    AdvanceClock(sim);
    AdvanceTime(emb);
    ComposeColumn(sim);
    ASSERT_NO_FATAL_FAILURE(ExpectSameTime(sim, emb)) << "tick " << tick;
    ASSERT_EQ(emb.RotorAngle, 0.0);
    ASSERT_EQ(Embedded(emb, sim.RotorAngle), Column(std::to_array(sim.LedState)))
        << "tick " << tick;
  }
}

TEST(Embedded, ColumnAnglesGoOnceRoundFromZero) {
  for (const uint32_t n : {1u, 360u, 387u, 1024u}) {
    EXPECT_EQ(ColumnAngle(0, n), 0.0);
    for (uint32_t k = 1; k < n; ++k) ASSERT_GT(ColumnAngle(k, n), ColumnAngle(k - 1, n));
    EXPECT_LT(ColumnAngle(n - 1, n), kTwoPi);
  }
  EXPECT_EQ(ColumnAngle(90, 360), kPi / 2);
  EXPECT_EQ(ColumnAngle(180, 360), kPi);
}

// Each column of the table is the compose at its angle, with its lit bits
// the LEDs whose code is not 0; and over a revolution the dial shows each
// hand and every slot's pixels.
TEST(Embedded, RevolutionTableHoldsTheColumnAtEachAngle) {
  for (const auto& [h, m, s] : {std::array<uint16_t, 3>{10, 8, 30}, {6, 30, 30}, {0, 0, 0}}) {
    const ClockState c = At(h, m, s);
    for (const uint32_t n : {360u, 387u, 1000u}) {
      SCOPED_TRACE(testing::Message() << h << ":" << m << ":" << s << ", " << n << " columns");
      std::vector<LitColumn> table(n);
      BuildRevolution(c, table.data(), n);
      int pixels = 0, dots = 0;
      for (uint32_t k = 0; k < n; ++k) {
        const Column want = Simulated(c, ColumnAngle(k, n));
        ASSERT_EQ(Column(std::to_array(table[k].codes)), want) << "column " << k;
        uint32_t lit = 0;
        for (uint32_t i = 0; i < kLedCount; ++i) lit |= uint32_t{want[i] != 0} << i;
        ASSERT_EQ(table[k].lit, lit) << "column " << k;
        pixels += want[12] >= kLedPixel;
        dots += want[18] == kLedSecondsDot;
      }
      EXPECT_GT(pixels, 0);
      EXPECT_GT(dots, 0);
    }
  }
}

// The table skips, column by column, the tests that fail outside their
// windows: over hands all round the dial (0 among them) and tables of few
// and many columns, still the compose at each column's angle.
TEST(Embedded, RevolutionTablesAllRoundTheDial) {
  for (uint32_t second = 0; second < 12 * 3600; second += 7 * 60 + 13) {
    const ClockState c =
        At(static_cast<uint16_t>(second / 3600), static_cast<uint16_t>(second / 60 % 60),
           static_cast<uint16_t>(second % 60));
    for (const uint32_t n : {1u, 2u, 240u, 500u}) {
      SCOPED_TRACE(testing::Message() << second << " s, " << n << " columns");
      std::vector<LitColumn> table(n);
      BuildRevolution(c, table.data(), n);
      for (uint32_t k = 0; k < n; ++k)
        ASSERT_EQ(Column(std::to_array(table[k].codes)), Simulated(c, ColumnAngle(k, n)))
            << "column " << k;
    }
  }
}

// Each test passes only inside its window, at its very edges too.
TEST(Embedded, TestsPassOnlyInsideTheirWindows) {
  for (const auto& [h, m, s] : {std::array<uint16_t, 3>{10, 8, 30}, {0, 0, 0}, {11, 59, 59}}) {
    const ClockState c = At(h, m, s);
    TestWindow windows[kColumnTests];
    ColumnTestWindows(c, windows);
    const double slots[] = {c.SecUnitsAngle,  c.SecTensAngle,  c.MinUnitsAngle, c.MinTensAngle,
                            c.HourUnitsAngle, c.HourTensAngle, c.ColonAngle};
    const double hands[] = {c.HourAngle, c.MinuteAngle, c.SecondAngle};
    auto inside = [&](uint32_t t, double angle) {
      return angle >= windows[t].centre - windows[t].below &&
             angle <= windows[t].centre + windows[t].above;
    };
    std::vector<double> angles;
    for (uint32_t k = 0; k < 100'000; ++k) angles.push_back(ColumnAngle(k, 100'000));
    for (const double slot : slots)
      for (const double edge : {slot - c.GlyphSpan / 2, slot + c.GlyphSpan / 2})
        for (const double a : {std::nextafter(edge, -1.0), edge, std::nextafter(edge, 7.0)})
          angles.push_back(a);
    for (const double hand : hands)
      for (const double edge : {hand, hand + kPi / 90})
        for (const double a : {std::nextafter(edge, -1.0), edge, std::nextafter(edge, 7.0)})
          angles.push_back(a);
    for (const double a : angles) {
      for (uint32_t t = 0; t < 7; ++t) {
        ASSERT_TRUE(!IsInSlot(a, slots[t], c.GlyphSpan) || inside(t, a))
            << "slot " << t << " at " << a;
      }
      for (uint32_t t = 0; t < 3; ++t) {
        ASSERT_TRUE(!IsOnHand(a, hands[t]) || inside(7 + t, a)) << "hand " << t << " at " << a;
      }
    }
  }
}

// The C interface is the C++ one: the same ticks, columns and table.
TEST(Embedded, TheCInterfaceGivesTheSameClock) {
  gd_clock clock;
  gd_init(&clock, 23, 59, 59, 250);
  ClockState c{};
  InitClock(c, 23, 59, 59, 250, 0, 0);
  for (int tick = 0; tick < 450; ++tick) {
    gd_tick(&clock);
    AdvanceTime(c);
  }
  EXPECT_EQ(gd_second(&clock), c.Hour * 3600 + c.Min * 60 + c.Sec);
  EXPECT_EQ(gd_second(&clock), 1u);  // past midnight
  gd_set_time(&clock, 7, 5, 3, 0);
  SetClockTime(c, 7, 5, 3, 0);
  gd_tick(&clock);
  AdvanceTime(c);
  int16_t leds[GD_LED_COUNT];
  gd_compose(&clock, kPi, leds);
  EXPECT_EQ(Column(std::to_array(leds)), Embedded(c, kPi));
  EXPECT_EQ(gd_column_angle(3, 12), ColumnAngle(3, 12));
  std::vector<gd_column> fromC(387);
  std::vector<LitColumn> fromCpp(387);
  gd_build_revolution(&clock, fromC.data(), 387);
  BuildRevolution(c, fromCpp.data(), 387);
  for (uint32_t k = 0; k < 387; ++k) {
    ASSERT_EQ(fromC[k].lit, fromCpp[k].lit);
    ASSERT_EQ(Column(std::to_array(fromC[k].codes)), Column(std::to_array(fromCpp[k].codes)));
  }
}

}  // namespace
}  // namespace gyrodial
