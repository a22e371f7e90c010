// Set Time from a serial line: "HH:MM:SS" and a line end (CR or LF), 24-hour
// clock. Anything else up to the line's end is dropped.
#pragma once

#include <cstdint>

namespace gyrodial::firmware {

struct TimeOfDay {
  uint16_t hour = 0, min = 0, sec = 0;
};

class SetTimeLine {
 public:
  // One received byte; true when it ends a valid line, its time in `time`.
  bool Feed(char c, TimeOfDay& time);

 private:
  char line_[8] = {};
  uint32_t length_ = 0;
  bool overlong_ = false;
};

}  // namespace gyrodial::firmware
