#include "ui/toolkit/datetime.h"

#include <QTime>

#include <cmath>

namespace toolkit {

TDateTime Time() {
  return static_cast<double>(QTime::currentTime().msecsSinceStartOfDay()) / kMSecsPerDay;
}

void DecodeTime(TDateTime value, uint16_t& hour, uint16_t& min, uint16_t& sec, uint16_t& msec) {
  const long double scaled = std::nearbyint(static_cast<long double>(value) * kMSecsPerDay);
  int64_t ms = static_cast<int64_t>(std::fmod(scaled, static_cast<long double>(kMSecsPerDay)));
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
