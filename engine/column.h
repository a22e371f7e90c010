// Which of the blade's 20 LEDs are lit at the current rotor angle, or at any.
//
// ComposeColumn writes one code per LED into ClockState::LedState: 0 off,
// 1 hour or minute hand, 2 seconds dot, and 8 added where a pixel of the
// glyph under the blade is lit (so 8 or 9). A hand is lit while the blade is
// within 2 degrees clockwise of it; a glyph while the blade is within half a
// slot of the slot's centre. ComposeColumnAt is the same
// composition at an angle of the caller's into an array of the caller's,
// the state only read: what a real blade, whose angle is measured, needs.
#pragma once

#include <cstdint>

#include "engine/clock_state.h"
#include "engine/constants.h"
#include "engine/glyphs.h"

namespace gyrodial {

// Selected glyph when no character slot lies under the blade.
inline constexpr int16_t NoGlyph = 22;

// LED codes.
inline constexpr int16_t kLedOff = 0;
inline constexpr int16_t kLedHand = 1;
inline constexpr int16_t kLedSecondsDot = 2;
inline constexpr int16_t kLedPixel = 8;

// True when 0 <= angle - handAngle <= pi/90, the difference kept extended.
// Looks clockwise only; no wrap-around.
bool IsOnHand(double angle, double handAngle);

// True when |angle - slotAngle| <= glyphSpan / 2, the difference rounded to a
// double first. Both ends included; no wrap-around.
bool IsInSlot(double angle, double slotAngle, double glyphSpan = kGlyphSpan);

// The codes at `angle` from the hands, digits and geometry of `s`, with the
// glyph masks `font` (GlyphColumns but in tests that light pixels no glyph
// has). `leds` may be s.LedState.
void ComposeColumnAt(const ClockState& s, double angle, int16_t (&leds)[kLedCount],
                     const GlyphTable& font = GlyphColumns);

// The tests ComposeColumnAt makes, one bit each: the character slots in the
// order they run (bits 0 to 6), then the hour, minute and second hands.
inline constexpr uint32_t kColumnTests = 10;
inline constexpr uint32_t kAllColumnTests = (uint32_t{1} << kColumnTests) - 1;

// Per test, the angles outside of which it fails however its difference
// rounds: from `below` under `centre` to `above` over it (a whole half
// window beyond the window on each side, so that an estimate of an angle may
// err by far less than that). Centre and widths apart: a firmware adds no
// doubles with them, and so links no libgcc addition for them.
struct TestWindow {
  double centre, below, above;
};
void ColumnTestWindows(const ClockState& s, TestWindow (&windows)[kColumnTests]);

// ComposeColumnAt where the tests outside the mask `maybe` are known to fail
// at `angle` (outside their windows), and so are skipped: the same codes. A
// table of a whole revolution knows it of most tests at most columns.
void ComposeColumnAtMaybe(const ClockState& s, double angle, uint32_t maybe,
                          int16_t (&leds)[kLedCount], const GlyphTable& font = GlyphColumns);

// ComposeColumnAt(s, s.RotorAngle, s.LedState).
void ComposeColumn(ClockState& s);

}  // namespace gyrodial
