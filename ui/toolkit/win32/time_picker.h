// The time picker: a SysDateTimePick32 showing "HH:mm:ss", whose typing
// works as the program's users expect of it on every system: a click on a
// field selects it, digits typed fill it and, after two digits (or one that
// no second could follow), move on to the next field. The native control
// does the showing, the arrows and the up-down buttons; the digits are
// taken here, since Wine's control never moves on and Windows' own may or
// may not, and the field it has selected is found by asking it. So are the
// editing keys the layer decides (time_fields.h): Backspace, Delete, Home,
// End, PageUp and PageDown.
#pragma once

#include "ui/toolkit/win32/controls.h"

namespace toolkit::backend::win32 {

class TimePicker final : public Control {
 public:
  TimePicker(Window& window, ControlEvents& events);

  void SetTimeOfDay(int32_t millisecondsOfDay) override;
  LRESULT Notify(const NMHDR& header) override;

 protected:
  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  SYSTEMTIME Shown() const;
  void Show(const SYSTEMTIME& time);
  void FindField();
  int SelectedField();
  void Type(int digit);
  // An editing key on the selected field; false for any other key.
  bool EditField(WPARAM virtualKey);
  void Edited(const SYSTEMTIME& time);

  int field_ = -1;  // 0 hours, 1 minutes, 2 seconds; -1 none (not focused)
  int typed_ = 0;   // digits typed into the field so far
  int first_ = 0;   // the first of them
  int quiet_ = 0;   // inside a change of our own: no edit by the user
};

}  // namespace toolkit::backend::win32
