// The time picker's editing keys, field by field.
#include "ui/toolkit/time_fields.h"

namespace toolkit {

int TimeFieldAfter(TimeFieldKey key, int field, int value) {
  const int range = TimeFieldLargest(field) + 1;
  constexpr int kPage = 10;
  switch (key) {
    case TimeFieldKey::kClear:
    case TimeFieldKey::kLeast:
      return 0;
    case TimeFieldKey::kGreatest:
      return range - 1;
    case TimeFieldKey::kPageUp:
      return (value + kPage) % range;
    case TimeFieldKey::kPageDown:
      // A value below ten gives a negative remainder, so the range is added before the second one:
      // 5 minutes becomes -5, then 55; 3 hours becomes -7, then 17.
      return ((value - kPage) % range + range) % range;
  }
  return value;
}

}  // namespace toolkit
