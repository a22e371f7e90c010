// What the Win32 backend's tests share: a form window with recorded
// events, handles of the native windows behind the peers, and running the
// event loop until something has happened.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/win32/controls.h"
#include "ui/toolkit/win32/window.h"

namespace toolkit::backend::win32::testing {

struct RecordedControl : ControlEvents {
  void Clicked() override { ++clicks; }
  void TimeEdited(int32_t milliseconds) override { edits.push_back(milliseconds); }
  int32_t LastEdit() const { return edits.empty() ? -1 : edits.back(); }
  int clicks = 0;
  std::vector<int32_t> edits;
};

struct Resize {
  int32_t width, height, dpi;
  bool operator==(const Resize&) const = default;
};

struct RecordedWindow : WindowEvents {
  void Resized(int32_t width, int32_t height, int32_t dpi) override {
    resizes.push_back({width, height, dpi});
    if (onResized) onResized();
  }
  void VisibilityChanged(bool onScreen) override { visibility.push_back(onScreen); }
  std::vector<Resize> resizes;
  std::vector<bool> visibility;
  std::function<void()> onResized;
};

// A window of 300 x 298 logical pixels, as the clock's, placed wholly on
// the screen so that what it shows can be read back.
struct Form {
  Form() {
    window->SetClientSize(300, 298);
    SetWindowPos(Handle(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  HWND Handle() const { return static_cast<Window&>(*window).Handle(); }
  RecordedWindow events;
  std::unique_ptr<WindowPeer> window = MakeWindow(events);
};

inline HWND HandleOf(ControlPeer& control) {
  return static_cast<Control&>(control).Handle();
}

// Where a control stands in its parent's client area, in device pixels.
inline RECT PlaceIn(HWND parent, HWND control) {
  RECT box;
  GetWindowRect(control, &box);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&box), 2);
  return box;
}

inline int32_t Time(int hours, int minutes, int seconds) {
  return ((hours * 60 + minutes) * 60 + seconds) * 1000;
}

// Runs the loop until `done` holds, looked at every 5 ms (by a timer of its
// own), or until 10 s have gone by; whether it came to hold. Not a timing
// check: the limit only keeps a broken test from hanging.
inline bool RunUntil(WindowPeer& window, const std::function<bool()>& done) {
  const ULONGLONG limit = GetTickCount64() + 10000;
  bool held = false;
  auto watch = MakeTimer([&] {
    held = done();
    if (held || GetTickCount64() > limit) Quit();
  });
  watch->Start(5);
  Run(&window, [] {});
  return held;
}

// Lets the loop run for this many ticks of a 5 ms timer.
inline void RunTicks(WindowPeer& window, int ticks) {
  int seen = 0;
  RunUntil(window, [&] { return ++seen >= ticks; });
}

}  // namespace toolkit::backend::win32::testing
