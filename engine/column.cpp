// Composition of one LED column: the hands, then the glyph pixels.
#include "engine/column.h"

#include <cmath>

#include "numeric/extended.h"

namespace gyrodial {
namespace {

constexpr double kHandWidth = kPi / 90;  // 2 degrees

struct Slot {
  double ClockState::*angle;
  const uint32_t ClockState::*digit;  // null for the colon
  bool mirrored;                      // the seconds slots at the top
};

// The slot tests in the order they run; when two pass, the later one wins.
constexpr Slot kSlots[] = {
    {&ClockState::SecUnitsAngle, &ClockState::SecUnits, true},
    {&ClockState::SecTensAngle, &ClockState::SecTens, true},
    {&ClockState::MinUnitsAngle, &ClockState::MinUnits, false},
    {&ClockState::MinTensAngle, &ClockState::MinTens, false},
    {&ClockState::HourUnitsAngle, &ClockState::HourUnits, false},
    {&ClockState::HourTensAngle, &ClockState::HourTens, false},
    {&ClockState::ColonAngle, nullptr, false},
};

// Both tests first look at the plain double difference: where it lies a
// whole window width outside the window, no rounding of the difference (a
// unit in its last place at most) can bring it in, so the answer is no
// without the extended difference, which decides every case near an edge.

bool OnHand(double angle, double handAngle) {
  const double plain = angle - handAngle;
  if (plain < -kHandWidth || plain > 2 * kHandWidth) return false;
  const Extended d = Ext(angle) - handAngle;
  return d >= 0 && d <= kHandWidth;
}

bool InSlot(double angle, double slotAngle, double glyphSpan) {
  if (std::fabs(angle - slotAngle) > glyphSpan) return false;
  const double d = Store(Ext(angle) - slotAngle);
  return std::fabs(d) <= glyphSpan * 0.5;
}

}  // namespace

bool IsOnHand(double angle, double handAngle) {
  const X87Precision precision;
  Pin(angle);
  Pin(handAngle);
  bool on = OnHand(angle, handAngle);
  Pin(on);
  return on;
}

bool IsInSlot(double angle, double slotAngle, double glyphSpan) {
  const X87Precision precision;
  Pin(angle);
  Pin(slotAngle);
  Pin(glyphSpan);
  bool in = InSlot(angle, slotAngle, glyphSpan);
  Pin(in);
  return in;
}

void ColumnTestWindows(const ClockState& s, TestWindow (&windows)[kColumnTests]) {
  // A slot's test passes within half a span of its angle, a hand's within
  // kHandWidth clockwise of it.
  uint32_t t = 0;
  for (const Slot& slot : kSlots) windows[t++] = {s.*slot.angle, s.GlyphSpan, s.GlyphSpan};
  for (const double hand : {s.HourAngle, s.MinuteAngle, s.SecondAngle})
    windows[t++] = {hand, kHandWidth, 2 * kHandWidth};
}

void ComposeColumnAt(const ClockState& s, double angle, int16_t (&leds)[kLedCount],
                     const GlyphTable& font) {
  ComposeColumnAtMaybe(s, angle, kAllColumnTests, leds, font);
}

void ComposeColumnAtMaybe(const ClockState& s, double angle, uint32_t maybe,
                          int16_t (&leds)[kLedCount], const GlyphTable& font) {
  const X87Precision precision;
  Pin(angle);
  int16_t glyph = NoGlyph;
  double slotAngle = 0;
  bool mirrored = false;
  uint32_t test = 1;
  for (const Slot& slot : kSlots) {
    const bool skip = !(maybe & test);
    test <<= 1;
    if (skip || !InSlot(angle, s.*slot.angle, s.GlyphSpan)) continue;
    glyph = slot.digit ? static_cast<int16_t>(s.*slot.digit) : kColonGlyph;
    slotAngle = s.*slot.angle;
    if (slot.mirrored) mirrored = true;
  }

  const bool onHour = (maybe & test) && OnHand(angle, s.HourAngle);
  const bool onMinute = (maybe & test << 1) && OnHand(angle, s.MinuteAngle);
  const bool onSecond = (maybe & test << 2) && OnHand(angle, s.SecondAngle);
  for (uint32_t i = 0; i < kLedCount; ++i) {
    int16_t code = kLedOff;
    if (onHour && i < s.HourHandLen) code = kLedHand;
    if (onMinute && i < s.MinuteHandLen) code = kLedHand;
    if (onSecond && i < s.SecondHandLen && i > s.SecondHandLen - 2) code = kLedSecondsDot;
    leds[i] = code;
  }

  if (glyph == NoGlyph) return;
  // Column index from the angle within the slot: the slot's centre falls in
  // the middle of column 3 on every LED. Top slots are seen from the other
  // side of the hub, so their angle runs the other way and their rows are
  // read outermost-first, which keeps both rows of digits upright.
  const Extended d = Ext(angle) - slotAngle;
  const Extended signedD = mirrored ? -d : d;
  for (uint32_t j = 0; j < 8; ++j) {
    const uint32_t n = s.DigitBase + j;
    const Extended raw = signedD * Ext(n) * s.ColumnScale + Ext(3.5);
    const auto col = static_cast<int16_t>(TruncI32(raw));  // toward zero
    if (col < 0 || col > 7) continue;
    const int bit = mirrored ? 7 - static_cast<int>(j) : static_cast<int>(j);
    if ((font[glyph][col] >> bit) & 1) leds[n] = static_cast<int16_t>(leds[n] | kLedPixel);
  }
}

void ComposeColumn(ClockState& s) {
  ComposeColumnAt(s, s.RotorAngle, s.LedState);
}

}  // namespace gyrodial
