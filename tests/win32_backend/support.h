// What the Win32 backend's tests share: a form window with recorded
// events, handles of the native windows behind the peers, a user who
// reads and closes the error box, and running the event loop until
// something has happened.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/contract/run_until.h"
#include "ui/toolkit/event_loop.h"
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
inline void PrintTo(const Resize& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at " << r.dpi << " dpi";
}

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
  HWND Handle() const { return static_cast<Window&>(events::PlatformPeer(*window)).Handle(); }
  RecordedWindow events;
  std::unique_ptr<WindowPeer> window = MakeWindow(events);
};

inline HWND HandleOf(ControlPeer& control) {
  return static_cast<Control&>(events::PlatformPeer(control)).Handle();
}

// The height of a control's font (negative: the character's own height).
inline LONG FontHeight(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
             &font);
  return font.lfHeight;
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

// Another thread plays the user: it finds the box by its title, reads its
// text, waits until `ready` holds (or 10 s have gone by), then presses OK.
class User {
 public:
  explicit User(std::function<bool()> ready) : ready_(std::move(ready)) {
    thread_ = std::thread([this] { Act(); });
  }
  ~User() { Done(); }
  void Done() {
    if (thread_.joinable()) thread_.join();
  }
  bool found = false;  // read after Done
  std::u16string shown;
  std::atomic<bool> finished = false;  // OK pressed, or no box came

 private:
  void Act() {
    const ULONGLONG limit = GetTickCount64() + 10000;
    HWND box = nullptr;
    while (!box && GetTickCount64() < limit) {
      box = FindWindowW(L"#32770", L"Gyrodial");
      if (!box) Sleep(10);
    }
    if (!box) {
      finished = true;
      return;
    }
    found = true;
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);  // a message box's text is this static
    shown.assign(text, text + wcslen(text));
    while (!ready_() && GetTickCount64() < limit) Sleep(10);
    SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    finished = true;
  }
  std::function<bool()> ready_;
  std::thread thread_;
};

// Runs the loop until `done` holds, looked at every 5 ms, or until 10 s
// have gone by; whether it came to hold.
inline bool RunUntil(WindowPeer& window, const std::function<bool()>& done) {
  return contract::RunUntilWithTimer(window, done,
                                     [] { return static_cast<int64_t>(GetTickCount64()); });
}

// Lets the loop run for this many ticks of a 5 ms timer.
inline void RunTicks(WindowPeer& window, int ticks) {
  int seen = 0;
  RunUntil(window, [&] { return ++seen >= ticks; });
}

}  // namespace toolkit::backend::win32::testing
