// The Set Time line's parser.
#include "firmware/core/set_time_line.h"

namespace gyrodial::firmware {
namespace {

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

// Two digits at p below `limit`, into v.
bool Field(const char* p, uint16_t limit, uint16_t& v) {
  if (!Digit(p[0]) || !Digit(p[1])) return false;
  v = static_cast<uint16_t>((p[0] - '0') * 10 + (p[1] - '0'));
  return v < limit;
}

}  // namespace

bool SetTimeLine::Feed(char c, TimeOfDay& time) {
  if (c != '\r' && c != '\n') {
    if (length_ < sizeof line_) {
      line_[length_++] = c;
    } else {
      // A ninth character spoils the line, so 12:34:567 is not taken as 12:34:56.
      overlong_ = true;
    }
    return false;
  }
  // After CR LF's CR, the LF finds length_ 0 and ends an empty, invalid line.
  const bool whole = length_ == sizeof line_ && !overlong_;
  length_ = 0;
  overlong_ = false;
  // Field writes before its range test, so a local keeps 12:60:00 from altering the caller's time.
  TimeOfDay t;
  if (!whole || line_[2] != ':' || line_[5] != ':' || !Field(line_, 24, t.hour) ||
      !Field(line_ + 3, 60, t.min) || !Field(line_ + 6, 60, t.sec))
    return false;
  time = t;
  return true;
}

}  // namespace gyrodial::firmware
