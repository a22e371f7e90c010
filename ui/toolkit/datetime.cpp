// Date-time values: the local time of day, and decoding exactly.
#include "ui/toolkit/datetime.h"

#include <cmath>

#include "numeric/soft_extended.h"
#include "ui/toolkit/event_loop.h"

namespace toolkit {

TDateTime Time() {
  return static_cast<double>(backend::LocalMillisecondsOfDay() % kMSecsPerDay) / kMSecsPerDay;
}

namespace {

// value x kMSecsPerDay with a 64-bit significand, to the nearest integer,
// ties to even: the same milliseconds on every platform.
int64_t ScaledMilliseconds(TDateTime value) {
  using gyrodial::SoftExtended;
  const SoftExtended scaled = SoftExtended(value) * static_cast<double>(kMSecsPerDay);
  int64_t whole = scaled.TruncI64();
  const SoftExtended rest = scaled - static_cast<double>(whole);  // exact
  const SoftExtended half(0.5);
  if (rest > half || (rest == half && (whole & 1))) ++whole;
  if (rest < -half || (rest == -half && (whole & 1))) --whole;
  return whole;
}

}  // namespace

void DecodeTime(TDateTime value, uint16_t& hour, uint16_t& min, uint16_t& sec, uint16_t& msec) {
  int64_t ms = ScaledMilliseconds(value) % kMSecsPerDay;
  if (ms < 0) ms += kMSecsPerDay;
  hour = static_cast<uint16_t>(ms / 3'600'000);
  min = static_cast<uint16_t>(ms / 60'000 % 60);
  sec = static_cast<uint16_t>(ms / 1000 % 60);
  msec = static_cast<uint16_t>(ms % 1000);
}

TDateTime WithTimeOfDay(TDateTime date, TDateTime timeOfDay) {
  return std::trunc(date) + (timeOfDay - std::floor(timeOfDay));
}

}  // namespace toolkit
