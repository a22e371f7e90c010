// The time picker's typing, field by field.
#include "ui/toolkit/win32/time_picker.h"

#include "ui/toolkit/time_fields.h"
#include "ui/toolkit/win32/loop.h"

namespace toolkit::backend::win32 {
namespace {

// The picker shows a time of day; the date under it is any valid one.
SYSTEMTIME TimeOfDay(int32_t seconds) {
  SYSTEMTIME time{};
  time.wYear = 2000;
  time.wMonth = 1;
  time.wDay = 1;
  time.wDayOfWeek = 6;  // a Saturday
  time.wHour = static_cast<WORD>(seconds / 3600);
  time.wMinute = static_cast<WORD>(seconds / 60 % 60);
  time.wSecond = static_cast<WORD>(seconds % 60);
  return time;
}

int32_t Milliseconds(const SYSTEMTIME& time) {
  return ((time.wHour * 60 + time.wMinute) * 60 + time.wSecond) * 1000;
}

bool IsDigitKey(WPARAM key) {
  return (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9);
}

// The editing keys the layer decides (time_fields.h), with no Ctrl or Alt:
// the native control's own differ from system to system.
bool EditingKey(WPARAM key, toolkit::TimeFieldKey& to) {
  if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      to = toolkit::TimeFieldKey::kClear;
      return true;
    case VK_HOME:
      to = toolkit::TimeFieldKey::kLeast;
      return true;
    case VK_END:
      to = toolkit::TimeFieldKey::kGreatest;
      return true;
    case VK_PRIOR:
      to = toolkit::TimeFieldKey::kPageUp;
      return true;
    case VK_NEXT:
      to = toolkit::TimeFieldKey::kPageDown;
      return true;
    default:
      return false;
  }
}

}  // namespace

TimePicker::TimePicker(Window& window, ControlEvents& events)
    : Control(window, ControlKind::kTimePicker, events, DATETIMEPICK_CLASSW,
              DTS_TIMEFORMAT | WS_TABSTOP, 0) {
  SendMessageW(hwnd_, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH:mm:ss"));
  Show(TimeOfDay(0));
}

SYSTEMTIME TimePicker::Shown() const {
  SYSTEMTIME time{};
  SendMessageW(hwnd_, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
  return time;
}

void TimePicker::Show(const SYSTEMTIME& time) {
  ++quiet_;
  SendMessageW(hwnd_, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
  --quiet_;
}

void TimePicker::SetTimeOfDay(int32_t millisecondsOfDay) {
  typed_ = 0;
  const int32_t day = 86400;
  Show(TimeOfDay((millisecondsOfDay / 1000 % day + day) % day));
}

LRESULT TimePicker::Notify(const NMHDR& header) {
  // An arrow key or an up-down button changed the selected field.
  if (header.code == DTN_DATETIMECHANGE && quiet_ == 0) {
    const auto& change = reinterpret_cast<const NMDATETIMECHANGE&>(header);
    if (change.dwFlags == GDT_VALID) Edited(change.st);
  }
  return 0;
}

void TimePicker::Edited(const SYSTEMTIME& time) {
  const int32_t milliseconds = Milliseconds(time);
  events_.TimeEdited(milliseconds);
}

LRESULT TimePicker::Subclassed(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
      if (wParam >= '0' && wParam <= '9' && field_ >= 0) {
        Type(static_cast<int>(wParam - '0'));
        return 0;
      }
      if (wParam == '\b' && field_ >= 0) return 0;  // Backspace, done at its WM_KEYDOWN
      break;
    case WM_KEYDOWN:
      if (IsDigitKey(wParam) && field_ >= 0) return 0;  // its WM_CHAR follows
      if (field_ >= 0 && EditField(wParam)) return 0;
      [[fallthrough]];
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_SETFOCUS: {
      // Whatever else the control does may select another field.
      const LRESULT result = Default(message, wParam, lParam);
      typed_ = 0;
      FindField();
      return result;
    }
    case WM_KILLFOCUS:
      typed_ = 0;
      field_ = -1;
      break;
    default:
      break;
  }
  return Default(message, wParam, lParam);
}

// The native control says nothing of the field it has selected, and each
// system selects on a click by its own layout of the text. So it is asked:
// Up steps the selected field, and the field that changed is the one; the
// time shown is put back at once, quietly, before anything is painted.
void TimePicker::FindField() {
  field_ = -1;
  if (GetFocus() != hwnd_) return;  // the control steps nothing without the focus
  field_ = SelectedField();
  // Wine's control selects no field when the focus comes by the keyboard
  // (Tab); Right then selects the first, as Windows' does by itself.
  if (field_ < 0) {
    Default(WM_KEYDOWN, VK_RIGHT, 0);
    field_ = SelectedField();
  }
}

int TimePicker::SelectedField() {
  const SYSTEMTIME before = Shown();
  ++quiet_;
  Default(WM_KEYDOWN, VK_UP, 0);
  --quiet_;
  const SYSTEMTIME after = Shown();
  Show(before);
  if (after.wHour != before.wHour) return 0;
  if (after.wMinute != before.wMinute) return 1;
  if (after.wSecond != before.wSecond) return 2;
  return -1;
}

bool TimePicker::EditField(WPARAM virtualKey) {
  toolkit::TimeFieldKey key{};
  if (!EditingKey(virtualKey, key)) return false;
  typed_ = 0;
  SYSTEMTIME time = Shown();
  WORD& value = field_ == 0 ? time.wHour : field_ == 1 ? time.wMinute : time.wSecond;
  value = static_cast<WORD>(toolkit::TimeFieldAfter(key, field_, value));
  Show(time);
  Edited(time);
  return true;
}

void TimePicker::Type(int digit) {
  const int largest = field_ == 0 ? 23 : 59;
  int value = digit;
  if (typed_ == 1) {
    value = first_ * 10 + digit;
    if (value > largest) return;  // no such time: the digit is refused
    typed_ = 2;
  } else {
    first_ = digit;
    typed_ = 1;
  }
  SYSTEMTIME time = Shown();
  (field_ == 0 ? time.wHour : field_ == 1 ? time.wMinute : time.wSecond) = static_cast<WORD>(value);
  Show(time);
  Edited(time);
  // Two digits fill a field, and so does one that no second could follow
  // (a 3 in the hours): typing goes on in the next field.
  if (typed_ == 2 || value * 10 > largest) {
    typed_ = 0;
    if (field_ < 2) {
      Default(WM_KEYDOWN, VK_RIGHT, 0);
      ++field_;
    }
  }
}

}  // namespace toolkit::backend::win32
