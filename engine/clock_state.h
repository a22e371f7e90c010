// The clock record and the three operations that keep its time.
//
// ClockState holds the free-running simulated time of day, the rotor angle,
// the hand angles and digits derived from the time, the LED column of the
// current tick and the fixed geometry of the dial. InitClock fills it once
// from a time of day and the client size; AdvanceClock is one 5 ms tick;
// SetClockTime puts in a new time of day. AdvanceTime is the tick's time
// keeping alone, for a real rotor whose angle is measured rather than
// simulated (engine/embedded.h). Angles are radians, 0 pointing up,
// growing clockwise. A value-initialised ClockState{} is all zero.
#pragma once

#include <cstdint>

#include "engine/constants.h"

namespace gyrodial {

struct ClockState {
  int16_t LedState[kLedCount];  // LED codes of the current column, 0 at the hub
  double TimeStep;              // simulated seconds per tick
  double RotorAngle;            // blade angle, in [0, 2*pi) after every tick
  double PrevRotorAngle;        // where the tip mark was last drawn
  double RotorSpeed;            // radians per simulated second
  double ClockSeconds;          // simulated time of day, in [0, 86400)
  double SecondAngle;
  double MinuteAngle;
  double HourAngle;
  double ColumnScale;    // glyph columns per radian per LED index
  double GlyphSpan;      // angular width of one character slot
  double SecUnitsAngle;  // centres of the seven character slots
  double SecTensAngle;
  double MinUnitsAngle;
  double MinTensAngle;
  double HourUnitsAngle;
  double HourTensAngle;
  double ColonAngle;
  uint16_t DecHour;  // the time last decoded (start or Set Time)
  uint16_t DecMin;
  uint16_t DecSec;
  uint16_t DecMSec;
  uint32_t Sec;  // whole seconds, minutes, hours of ClockSeconds
  uint32_t Min;
  uint32_t Hour;
  uint32_t SecondHandLen;  // lengths of the hands, in LEDs
  uint32_t MinuteHandLen;
  uint32_t HourHandLen;
  uint32_t DigitBase;  // first LED of the 8-LED digit band
  uint32_t CenterX;    // hub, in client pixels
  uint32_t CenterY;
  uint32_t LedPitch;  // pixels per LED along the blade
  uint32_t SecUnits;  // the six digits shown on the dial
  uint32_t SecTens;
  uint32_t MinUnits;
  uint32_t MinTens;
  uint32_t HourUnits;
  uint32_t HourTens;
};

void InitClock(ClockState& s, uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec,
               int32_t clientWidth, int32_t clientHeight);

void AdvanceClock(ClockState& s);

// AdvanceClock without the rotor: the time of day, the hands and the digits
// exactly as AdvanceClock leaves them; RotorAngle is left alone.
void AdvanceTime(ClockState& s);

void SetClockTime(ClockState& s, uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec);

}  // namespace gyrodial
