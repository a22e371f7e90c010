// LED column composition: hands, slots, column indices and mirroring.
#include "engine/column.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/glyphs.h"

namespace gyrodial {
namespace {

using Column = std::array<int16_t, 20>;

class ComposeColumnTest : public testing::Test {
 protected:
  // The clock at h:m:s with its hands and digits derived, the blade at angle.
  static ClockState At(uint16_t h, uint16_t m, uint16_t s, double angle) {
    ClockState c{};
    InitClock(c, h, m, s, 0, 300, 298);
    c.TimeStep = 0;
    AdvanceClock(c);
    c.RotorAngle = angle;
    return c;
  }

  static Column Compose(uint16_t h, uint16_t m, uint16_t s, double angle) {
    ClockState c = At(h, m, s, angle);
    ComposeColumn(c);
    Column leds;
    std::copy(std::begin(c.LedState), std::end(c.LedState), leds.begin());
    return leds;
  }

  // The same column composed with the masks `font` in place of the font's.
  static Column ComposeWith(const GlyphTable& font, uint16_t h, uint16_t m, uint16_t s,
                            double angle) {
    const ClockState c = At(h, m, s, angle);
    int16_t codes[kLedCount];
    ComposeColumnAt(c, angle, codes, font);
    Column leds;
    std::copy(std::begin(codes), std::end(codes), leds.begin());
    return leds;
  }

  // The column as a picture, LED 0 first: '.' 0, 'h' 1, 's' 2, 'p' 8, 'y' 9.
  static std::string Picture(const Column& leds) {
    std::string p;
    for (int16_t code : leds) p += code >= 0 && code <= 9 ? ".hs.....py"[code] : '?';
    return p;
  }
};

TEST_F(ComposeColumnTest, HandsDigitsAndColonAtChosenAngles) {
  const double pi = kPi;
  const struct {
    const char* name;
    uint16_t h, m, s;
    double angle;
    const char* leds;  // LED 0 to 19
  } cases[] = {
      {"colon on all three hands", 6, 30, 30, pi, "hhhhhhhhhhhyyhhyyhs."},
      {"seconds' units centre, mirrored 6", 12, 34, 56, pi / 16, "..........p...p..p.."},
      {"first tick from 12:34:56", 12, 34, 56, 0.016231562043547264, "hhhhhhhhh..........."},
      {"minutes' units, column 7 of the 4", 10, 34, 0, 2.5261944901923448, "...............p...."},
      {"midnight at 0", 0, 0, 0, 0, "hhhhhhhhhhhhhhhhhhs."},
      {"midnight at pi/90, both ends included", 0, 0, 0, 0.03490658503988659,
       "hhhhhhhhhhhhhhhhhhs."},
      {"midnight just past pi/90", 0, 0, 0, std::nextafter(0.03490658503988659, 1.0),
       "...................."},
      {"hour hand at the double nearest pi/2", 3, 10, 20, pi / 2, "hhhhhhhhh..........."},
      {"just below the hour hand", 3, 10, 20, std::nextafter(pi / 2, 0.0), "...................."},
      {"no slot at pi/2, hands keep the band", 3, 15, 15, pi / 2, "hhhhhhhhhhhhhhhhhhs."},
      {"minutes' tens, column 0 empty", 12, 34, 56, 2.552544031041707, "...................."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(Picture(Compose(k.h, k.m, k.s, k.angle)), k.leds);
  }
}

// Raw column values between -1 and 0 truncate to column 0; a floor would
// reject them. Light column 0 of the digit 3 to make the difference visible.
TEST_F(ComposeColumnTest, ColumnZeroCoversRawValuesDownToMinusOne) {
  GlyphTable font = GlyphColumns;
  font[3][0] = 0xFF;
  const Column leds = ComposeWith(font, 12, 34, 56, 2.552544031041707);  // raw 0.375 .. -1.8125
  EXPECT_EQ(Picture(leds), "..........ppppp.....");
}

// At 00:00:00 on angle 0 the seconds' units slot is selected at exactly its
// half-width: LEDs 10 to 14 fall on columns 6, 6, 7, 7, 7 and LEDs 15 to 17
// reach raw values of 8 and more, which show no column. With every pixel of
// the digit 0 lit, the first five take a pixel on the minute hand.
TEST_F(ComposeColumnTest, RawEightOrMoreShowsNothing) {
  GlyphTable font = GlyphColumns;
  font[0].fill(0xFF);
  const Column leds = ComposeWith(font, 0, 0, 0, 0);
  EXPECT_EQ(Picture(leds), "hhhhhhhhhhyyyyyhhhs.");
}

TEST_F(ComposeColumnTest, SlotBoundaries) {
  const ClockState c = At(0, 0, 0, 0);
  const double up = 10;
  const struct {
    const char* name;
    double angle;
    int slot;  // index in test order, -1 for none
  } cases[] = {
      {"11pi/16", 2.1598449493429825, -1},
      {"above 11pi/16", std::nextafter(2.1598449493429825, up), 2},
      {"13pi/16", 2.552544031041707, 3},
      {"15pi/16", 2.945243112740431, 3},
      {"above 15pi/16", std::nextafter(2.945243112740431, up), 6},
      {"pi/8", 0.39269908169872414, 0},
      {"above pi/8", std::nextafter(0.39269908169872414, up), -1},
      {"30pi/16", 5.890486225480862, -1},
      {"above 30pi/16", std::nextafter(5.890486225480862, up), 1},
      {"0", 0.0, 0},
  };
  const double slots[7] = {c.SecUnitsAngle,  c.SecTensAngle,  c.MinUnitsAngle, c.MinTensAngle,
                           c.HourUnitsAngle, c.HourTensAngle, c.ColonAngle};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    for (int slot = 0; slot < 7; ++slot)
      EXPECT_EQ(IsInSlot(k.angle, slots[slot], c.GlyphSpan), slot == k.slot) << "slot " << slot;
  }
}

TEST_F(ComposeColumnTest, SlotWindowsNeverOverlap) {
  const ClockState c = At(0, 0, 0, 0);
  const double slots[7] = {c.SecUnitsAngle,  c.SecTensAngle,  c.MinUnitsAngle, c.MinTensAngle,
                           c.HourUnitsAngle, c.HourTensAngle, c.ColonAngle};
  for (int step = 0; step < 200000; ++step) {
    const double angle = step * (6.283185307179586 / 200000);
    int passes = 0;
    for (double slot : slots) passes += IsInSlot(angle, slot, c.GlyphSpan);
    const bool bottom = angle > 2.1598449493429825 && angle <= 4.123340357836603;
    const bool top = angle <= 0.39269908169872414 || angle > 5.890486225480862;
    ASSERT_EQ(passes, bottom || top ? 1 : 0) << "at " << angle;
  }
}

TEST(IsOnHand, LooksClockwiseOnlyWithBothEndsIncluded) {
  const double width = 0.03490658503988659;
  EXPECT_TRUE(IsOnHand(1.0, 1.0));
  EXPECT_FALSE(IsOnHand(std::nextafter(1.0, 0.0), 1.0));
  EXPECT_TRUE(IsOnHand(width, 0.0));
  EXPECT_FALSE(IsOnHand(std::nextafter(width, 1.0), 0.0));
  EXPECT_FALSE(IsOnHand(6.28, 0.0));  // no wrap-around below 12 o'clock
}

}  // namespace
}  // namespace gyrodial
