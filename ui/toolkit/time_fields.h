// The time picker's fields and its editing keys beyond digits and arrows,
// as every desktop backend's picker takes them (the web page's picker.js
// keeps the same rules in the page): Backspace and Delete clear the field
// (it shows 00, and the next digit starts it afresh), Home and End give its
// least and greatest value, PageUp and PageDown step it by ten, round its
// range as the arrows go.
#pragma once

namespace toolkit {

// 0 hours, 1 minutes, 2 seconds.
constexpr int TimeFieldLargest(int field) {
  return field == 0 ? 23 : 59;
}

enum class TimeFieldKey { kClear, kLeast, kGreatest, kPageUp, kPageDown };

// What the field showing `value` shows after `key`.
int TimeFieldAfter(TimeFieldKey key, int field, int value);

}  // namespace toolkit
