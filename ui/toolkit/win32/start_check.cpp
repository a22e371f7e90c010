// Whether windows can be shown at all, asked before the window system
// starts.
#include <string>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/win32/error_text.h"
#include "ui/toolkit/win32/loop.h"

namespace toolkit::platform {
namespace {

// Wine keeps no such flag on its window stations; it shows windows all the
// same.
bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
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
                                     nullptr, nullptr, backend::win32::Instance(), nullptr);
  if (!probe) {
    const DWORD error = GetLastError();
    why = "the system refuses to create a window (" +
          (error ? backend::win32::ErrorText(error) : std::string("no reason given")) +
          "): is there a display to show it on?";
    return false;
  }
  DestroyWindow(probe);
  return true;
}

}  // namespace toolkit::platform
