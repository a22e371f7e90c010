// The clock's fixed numbers, each named once: the tick, the blade, pi.
#pragma once

#include <cstdint>

namespace gyrodial {

// One tick of the timer, in milliseconds, and the simulated seconds it
// adds to the clock (the double nearest 0.005).
inline constexpr int kTickMilliseconds = 5;
inline constexpr double kTimeStep = kTickMilliseconds / 1000.0;
static_assert(kTimeStep == 0.005);

// LEDs on the blade, LED 0 at the hub.
inline constexpr uint32_t kLedCount = 20;

// pi as the double that the clock works with, and the full turn.
inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;

// Angular width of a character slot of the dial: pi/8.
inline constexpr double kGlyphSpan = kPi / 8;

}  // namespace gyrodial
