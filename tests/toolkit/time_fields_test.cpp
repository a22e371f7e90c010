// The time picker's editing keys as the desktop backends take them.
#include "ui/toolkit/time_fields.h"

#include <gtest/gtest.h>

namespace {

using toolkit::TimeFieldKey;

// Page keys move a field by ten and wrap at its own range: in field 0, 20 up gives 30 - 24 = 6 and
// 4 down gives -6 + 24 = 18, while fields 1 and 2 wrap at 60, so 55 up gives 5.
TEST(TimeFields, EditingKeysGiveTheFieldsValue) {
  const struct {
    TimeFieldKey key;
    // Field 0 runs to 23, fields 1 and 2 to 59.
    int field, value, after;
  } cases[] = {
      {TimeFieldKey::kClear, 0, 17, 0},    {TimeFieldKey::kClear, 2, 5, 0},
      {TimeFieldKey::kLeast, 1, 42, 0},    {TimeFieldKey::kGreatest, 0, 3, 23},
      {TimeFieldKey::kGreatest, 1, 3, 59}, {TimeFieldKey::kGreatest, 2, 59, 59},
      {TimeFieldKey::kPageUp, 0, 10, 20},  {TimeFieldKey::kPageUp, 0, 20, 6},  // round the day
      {TimeFieldKey::kPageUp, 1, 55, 5},   {TimeFieldKey::kPageDown, 2, 30, 20},
      {TimeFieldKey::kPageDown, 0, 4, 18}, {TimeFieldKey::kPageDown, 1, 0, 50},
  };
  for (const auto& k : cases)
    EXPECT_EQ(toolkit::TimeFieldAfter(k.key, k.field, k.value), k.after)
        << "key " << static_cast<int>(k.key) << ", field " << k.field << " at " << k.value;
}

}  // namespace
