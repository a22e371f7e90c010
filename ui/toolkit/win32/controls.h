// The native controls of a form: STATIC labels, a push BUTTON, an EDIT box
// and (time_picker.h) the time picker. Each is subclassed, for the keys it
// must handle as the program's users expect of it, and placed in device
// pixels from its logical bounds at its window's resolution.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include "ui/toolkit/backend.h"

namespace toolkit::backend::win32 {

class Window;

class Control : public ControlPeer {
 public:
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  void SetBounds(const Bounds& bounds) override;
  Bounds GetBounds() const override { return bounds_; }
  void SetText(const std::u16string& text) override;
  std::u16string Text() const override { return text_; }
  TextExtent MeasureText(const std::u16string& text) const override;
  void SetVisible(bool visible) override;
  void SetTimeOfDay(int32_t millisecondsOfDay) override { (void)millisecondsOfDay; }
  void SetAccessibleName(const std::u16string& name) override;
  void SetLabelFor(ControlPeer& named) override;

  HWND Handle() const { return hwnd_; }
  // Whether Tab may stop at the control: all but labels.
  bool TakesFocus() const { return kind_ != ControlKind::kLabel; }
  // WM_COMMAND and WM_NOTIFY from the control, which go to its window.
  virtual void Command(WORD code) { (void)code; }
  virtual LRESULT Notify(const NMHDR& header) {
    (void)header;
    return 0;
  }
  // The window's font changed, or its resolution: the control takes the
  // font and its place and size at the window's resolution now.
  virtual void UseFont(HFONT font);

 protected:
  Control(Window& window, ControlKind kind, ControlEvents& events, const wchar_t* windowClass,
          DWORD style, DWORD extendedStyle);
  // The control's own messages, before its class sees them.
  virtual LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) {
    return Default(message, wParam, lParam);
  }
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefSubclassProc(hwnd_, message, wParam, lParam);
  }
  // Where the control stands in device pixels: each of its edges at its
  // logical place, scaled (Window::Device), so that controls that meet in
  // logical pixels meet in device pixels, and one that ends where the
  // client area ends ends where the surface does.
  RECT DevicePlace() const;
  void Place();

  Window& window_;
  ControlEvents& events_;
  HWND hwnd_ = nullptr;
  Bounds bounds_;
  std::u16string text_;  // as last set, kept rather than read back from the system

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);
  ControlKind kind_;
};

std::unique_ptr<Control> MakeControlOf(ControlKind kind, Window& window, ControlEvents& events);

}  // namespace toolkit::backend::win32
