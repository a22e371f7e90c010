// The Set Time line: what sets the time, what is dropped.
#include "firmware/core/set_time_line.h"

#include <gtest/gtest.h>

#include <string>

namespace gyrodial::firmware {
namespace {

// Feeds each byte string to a fresh SetTimeLine one character at a time and checks whether any
// byte completed a valid line and, if so, which time came out.
struct Case {
  const char* bytes;
  bool sets;
  uint16_t hour, min, sec;
};

TEST(SetTimeLine, SetsOnAWholeValidLineOnly) {
  const Case cases[] = {
      {"10:08:30\n", true, 10, 8, 30},
      {"23:59:59\r", true, 23, 59, 59},
      {"00:00:00\r\n", true, 0, 0, 0},
      {"24:00:00\n", false, 0, 0, 0},
      {"12:60:00\n", false, 0, 0, 0},
      {"12:00:60\n", false, 0, 0, 0},
      {"1:02:03\n", false, 0, 0, 0},
      {"12-00-00\n", false, 0, 0, 0},
      {"112:00:00\n", false, 0, 0, 0},
      {"10:08:30", false, 0, 0, 0},  // no line end yet
      {"garbage and more garbage\n07:06:05\n", true, 7, 6, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    SetTimeLine line;
    TimeOfDay t{99, 99, 99};
    bool sets = false;
    // Feed stands left of the || so that it runs for every byte; the other way round, bytes after
    // the first success, such as the \n of 00:00:00\r\n, would never reach the line.
    for (const char* p = c.bytes; *p != 0; ++p) sets = line.Feed(*p, t) || sets;
    EXPECT_EQ(sets, c.sets);
    if (c.sets) {
      EXPECT_EQ(t.hour, c.hour);
      EXPECT_EQ(t.min, c.min);
      EXPECT_EQ(t.sec, c.sec);
    }
  }
}

}  // namespace
}  // namespace gyrodial::firmware
