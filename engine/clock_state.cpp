// Time keeping: InitClock, AdvanceClock, SetClockTime.
#include "engine/clock_state.h"

#include "numeric/extended.h"

namespace gyrodial {
namespace {

constexpr double kSecondsPerDay = 86400;

// Reciprocals are held extended and multiplied in, never divided by.
constexpr Extended kOneSixth = Ext(1.0) / Ext(6.0);
constexpr Extended kOneThirtieth = Ext(1.0) / Ext(30.0);
constexpr Extended kOneSixtieth = Ext(1.0) / Ext(60.0);
constexpr Extended kOne3600th = Ext(1.0) / Ext(3600.0);

// units x pi x reciprocal, extended throughout and rounded once: the double
// nearest to units*pi/n, which a plain double division misses for some units.
double HandAngle(uint32_t units, Extended reciprocal) {
  return Store(Ext(units) * kPi * reciprocal);
}

void SetHandAngles(ClockState& s) {
  s.SecondAngle = HandAngle(s.Sec, kOneThirtieth);
  s.MinuteAngle = HandAngle(s.Min, kOneThirtieth);
  s.HourAngle = HandAngle(s.Hour % 12, kOneSixth);
}

// Takes a decoded time of day into the record; the milliseconds are kept
// but dropped from the clock, which starts at the whole second.
void TakeTime(ClockState& s, uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec) {
  s.DecHour = hour;
  s.DecMin = min;
  s.DecSec = sec;
  s.DecMSec = msec;
  s.Hour = s.DecHour;
  s.Min = s.DecMin;
  s.Sec = s.DecSec;
  s.ClockSeconds = Store(Ext(s.Hour * 3600 + s.Min * 60 + s.Sec));
}

// The time keeping of a tick, under the caller's precision guard.
void StepTime(ClockState& s) {
  s.ClockSeconds = Store(Ext(s.TimeStep) + s.ClockSeconds);
  if (s.ClockSeconds >= kSecondsPerDay)
    s.ClockSeconds = Store(Ext(s.ClockSeconds) - kSecondsPerDay);

  // Each stage subtracts whole hours and minutes as exact integers, so the
  // remainders never reach 60 even when ClockSeconds is whole.
  s.Hour = TruncU32(Ext(s.ClockSeconds) * kOne3600th);
  const Extended inHour = Ext(s.ClockSeconds) - Ext(s.Hour * 3600);
  s.Min = TruncU32(inHour * kOneSixtieth);
  s.Sec = TruncU32(inHour - Ext(s.Min * 60));

  SetHandAngles(s);

  s.HourUnits = s.Hour % 10;
  s.HourTens = s.Hour / 10;
  s.MinUnits = s.Min % 10;
  s.MinTens = s.Min / 10;
  s.SecUnits = s.Sec % 10;
  s.SecTens = s.Sec / 10;
}

}  // namespace

void InitClock(ClockState& s, uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec,
               int32_t clientWidth, int32_t clientHeight) {
  const X87Precision precision;
  s.TimeStep = kTimeStep;
  // 31 turns a minute: 31 times the stored angle of one second on the dial.
  s.RotorSpeed = Store(Ext(Store(Ext(kPi) * kOneThirtieth)) * 31);
  s.RotorAngle = 0;
  TakeTime(s, hour, min, sec, msec);
  SetHandAngles(s);
  s.SecondHandLen = 19;
  s.MinuteHandLen = 18;
  s.HourHandLen = 9;
  s.DigitBase = 10;
  s.CenterX = static_cast<uint32_t>(clientWidth / 2);
  s.CenterY = static_cast<uint32_t>(clientHeight / 2);
  s.LedPitch = 5;
  s.GlyphSpan = kGlyphSpan;
  s.ColumnScale = Store(5 / Ext(kPi));
  s.SecUnitsAngle = kPi / 16;
  s.SecTensAngle = Store(31 * Ext(kPi) / 16);
  // The bottom slots stand one GlyphSpan apart from the minutes' units at
  // 3*pi/4, each rounded once from GlyphSpan x k + 3*pi/4.
  const double threeQuarterPi = Store(3 * Ext(kPi) / 4);
  s.MinUnitsAngle = Store(Ext(s.GlyphSpan) * 0 + threeQuarterPi);
  s.MinTensAngle = Store(Ext(s.GlyphSpan) * 1 + threeQuarterPi);
  s.ColonAngle = kPi;
  s.HourUnitsAngle = Store(Ext(s.GlyphSpan) * 3 + threeQuarterPi);
  s.HourTensAngle = Store(Ext(s.GlyphSpan) * 4 + threeQuarterPi);
}

void AdvanceClock(ClockState& s) {
  const X87Precision precision;
  s.RotorAngle = Store(Ext(s.RotorSpeed) * s.TimeStep + s.RotorAngle);
  if (s.RotorAngle >= kTwoPi) s.RotorAngle = Store(Ext(s.RotorAngle) - kTwoPi);
  StepTime(s);
}

void AdvanceTime(ClockState& s) {
  const X87Precision precision;
  StepTime(s);
}

void SetClockTime(ClockState& s, uint16_t hour, uint16_t min, uint16_t sec, uint16_t msec) {
  const X87Precision precision;
  TakeTime(s, hour, min, sec, msec);
}

}  // namespace gyrodial
