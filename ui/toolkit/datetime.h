// Date-time values: days since 30 December 1899 as a double, the fraction
// being the time of day; the local time of day and its decoding.
#pragma once

#include <cstdint>

namespace toolkit {

using TDateTime = double;

// The current local time of day, at least 0 and below 1.
TDateTime Time();

// Hour (0..23), minute, second and millisecond of the value's time of day,
// taken to the nearest millisecond: a time held a hair below a whole second
// still gives that second. The date part plays no part.
void DecodeTime(TDateTime value, uint16_t& hour, uint16_t& min, uint16_t& sec, uint16_t& msec);

// The value's whole days with the time of day of another value.
TDateTime WithTimeOfDay(TDateTime date, TDateTime timeOfDay);

inline constexpr int64_t kMSecsPerDay = 86'400'000;

}  // namespace toolkit
