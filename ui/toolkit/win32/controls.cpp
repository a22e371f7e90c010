// Labels, the push button and the edit box, and what every control shares.
#include "ui/toolkit/win32/controls.h"

#include <algorithm>
#include <limits>

#include "ui/toolkit/exception.h"
#include "ui/toolkit/win32/accessibility.h"
#include "ui/toolkit/win32/error_text.h"
#include "ui/toolkit/win32/loop.h"
#include "ui/toolkit/win32/time_picker.h"
#include "ui/toolkit/win32/utf16_text.h"
#include "ui/toolkit/win32/window.h"

namespace toolkit::backend::win32 {
namespace {

// Above IDOK and IDCANCEL, which the dialog keyboard sends of its own.
int nextId = 1000;

// Static text. SS_LEFTNOWORDWRAP: a line is never broken, so the size the
// layer gives it from MeasureText holds the text; SS_NOPREFIX: '&' is a
// character like any other.
class Label final : public Control {
 public:
  Label(Window& window, ControlEvents& events)
      : Control(window, ControlKind::kLabel, events, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX,
                0) {}
};

// A push button. Space clicks it natively; Return and Enter (the keypad's)
// are taken here, since a plain window's dialog keyboard would send them to
// a default button, which this is not.
class Button final : public Control {
 public:
  Button(Window& window, ControlEvents& events)
      : Control(window, ControlKind::kButton, events, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0) {}

  void Command(WORD code) override {
    if (code == BN_CLICKED) Click();
  }

 protected:
  LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_GETDLGCODE: {
        LRESULT code = Default(message, wParam, lParam);
        const auto* asked = reinterpret_cast<const MSG*>(lParam);
        if (asked && (asked->message == WM_KEYDOWN || asked->message == WM_CHAR) &&
            asked->wParam == VK_RETURN)
          code |= DLGC_WANTMESSAGE;  // Return comes here, not to the dialog keyboard
        return code;
      }
      case WM_KEYDOWN:
        if (wParam != VK_RETURN) break;
        // One click a press, not one per repeat; none with a modifier.
        if (!(lParam & (1 << 30)) && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0)
          Click();
        return 0;
      case WM_CHAR:
        if (wParam == '\r') return 0;  // the character of the Return just taken
        break;
      default:
        break;
    }
    return Default(message, wParam, lParam);
  }

 private:
  void Click() { events_.Clicked(); }
};

class Edit final : public Control {
 public:
  Edit(Window& window, ControlEvents& events)
      : Control(window, ControlKind::kEdit, events, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP,
                WS_EX_CLIENTEDGE) {}
};

}  // namespace

Control::Control(Window& window, ControlKind kind, ControlEvents& events,
                 const wchar_t* windowClass, DWORD style, DWORD extendedStyle)
    : window_(window), events_(events), kind_(kind) {
  hwnd_ = CreateWindowExW(extendedStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0,
                          0, window.Handle(), reinterpret_cast<HMENU>(INT_PTR{nextId++}),
                          Instance(), nullptr);
  if (!hwnd_) throw Exception("a control cannot be created: " + LastErrorText());
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(window.Font()), FALSE);
  SetWindowSubclass(hwnd_, Procedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

Control::~Control() {
  window_.Forget(*this);
  ClearAnnotations(hwnd_);
  RemoveWindowSubclass(hwnd_, Procedure, 0);
  DestroyWindow(hwnd_);
}

LRESULT CALLBACK Control::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR self) {
  LRESULT result = 0;
  Guarded([&] { result = reinterpret_cast<Control*>(self)->Subclassed(message, wParam, lParam); });
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, Procedure, 0);
  return result;
}

void Control::SetBounds(const Bounds& bounds) {
  bounds_ = bounds;
  Place();
}

RECT Control::DevicePlace() const {
  // The far edges' logical places, held to the int32_t range.
  const auto end = [](int32_t start, int32_t extent) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{start} + extent,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  };
  return {window_.Device(bounds_.left), window_.Device(bounds_.top),
          window_.Device(end(bounds_.left, bounds_.width)),
          window_.Device(end(bounds_.top, bounds_.height))};
}

void Control::Place() {
  const RECT place = DevicePlace();
  SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left,
               place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::SetText(const std::u16string& text) {
  text_ = text;
  SetWindowTextW(hwnd_, Wide(text).c_str());
}

void Control::SetVisible(bool visible) {
  ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void Control::SetAccessibleName(const std::u16string& name) {
  AnnotateName(hwnd_, name);
}

void Control::SetLabelFor(ControlPeer& named) {
  window_.LabelFor(*this, static_cast<Control&>(named));
}

// The text's size with the control's font, as a label draws it: at least
// the height of a line, also for no text.
TextExtent Control::MeasureText(const std::u16string& text) const {
  const HDC dc = GetDC(hwnd_);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
  RECT box{0, 0, 0, 0};
  const std::wstring wide = Wide(text);
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &box,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | DT_LEFT);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(hwnd_, dc);
  return {box.right - box.left, std::max<LONG>(box.bottom - box.top, metrics.tmHeight)};
}

void Control::UseFont(HFONT font) {
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  Place();
}

std::unique_ptr<Control> MakeControlOf(ControlKind kind, Window& window, ControlEvents& events) {
  switch (kind) {
    case ControlKind::kLabel:
      return std::make_unique<Label>(window, events);
    case ControlKind::kButton:
      return std::make_unique<Button>(window, events);
    case ControlKind::kEdit:
      return std::make_unique<Edit>(window, events);
    case ControlKind::kTimePicker:
      return std::make_unique<TimePicker>(window, events);
  }
  throw Exception("no control of kind " + std::to_string(static_cast<int>(kind)));
}

}  // namespace toolkit::backend::win32
