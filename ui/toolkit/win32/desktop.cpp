// What the backend says of the desktop: whether windows can be shown at
// all, the local time, the desktop's colours; and the error box.
#include <string>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/win32/loop.h"
#include "ui/toolkit/win32/timer.h"
#include "ui/toolkit/win32/wide.h"

namespace toolkit::backend {
namespace {

// Wine keeps no such flag on its window stations; it shows windows all the
// same.
bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

uint32_t FromColorRef(COLORREF color) {
  return 0xFF000000u | (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) |
         GetBValue(color);
}

}  // namespace

bool CanStart(std::string& why) {
  // A service, or a program started in another session's background, runs
  // on a window station that shows nothing: its windows would never be
  // seen.
  USEROBJECTFLAGS flags{};
  if (!UnderWine() &&
      GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags,
                                nullptr) &&
      !(flags.dwFlags & WSF_VISIBLE)) {
    why = "the program runs on a window station that shows no windows (as a service does)";
    return false;
  }
  // Wine with no X server or Wayland compositor to reach refuses every
  // top-level window; so would a desktop that ran out of its heap.
  const HWND probe = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1,
                                     nullptr, nullptr, win32::Instance(), nullptr);
  if (!probe) {
    const DWORD error = GetLastError();
    why = "the system refuses to create a window (" +
          (error ? win32::ErrorText(error) : std::string("no reason given")) +
          "): is there a display to show it on?";
    return false;
  }
  DestroyWindow(probe);
  return true;
}

void ShowError(const std::u16string& text) {
  // The box runs a loop of its own: posted actions and the timers' ticks
  // go on through it, and events reach the layer from it. An error that
  // escapes one is thrown by Run, once the handler that showed the box has
  // returned.
  win32::NestedLoop ticking;
  win32::OutsideInterfaceCall loop;
  MessageBoxW(GetActiveWindow(), win32::Wide(text).c_str(), L"Gyrodial", MB_OK | MB_ICONERROR);
}

int64_t LocalMillisecondsOfDay() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return ((now.wHour * 60LL + now.wMinute) * 60 + now.wSecond) * 1000 + now.wMilliseconds;
}

uint32_t SystemColor(TColor color) {
  // Asked once: the colours stay those of the start, as the layer expects.
  static const uint32_t face = FromColorRef(GetSysColor(COLOR_BTNFACE));
  static const uint32_t text = FromColorRef(GetSysColor(COLOR_WINDOWTEXT));
  if (color == clBtnFace) return face;
  if (color == clWindowText) return text;
  return 0xFF000000u | (color & 0xFFFFFFu);  // a fixed colour is itself
}

}  // namespace toolkit::backend
