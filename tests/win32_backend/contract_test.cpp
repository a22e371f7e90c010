// The backend contract on the Win32 backend: the real loop, the tick
// count's clock, the user closing the window (WM_CLOSE) and pressing OK on
// the message box from another thread, as a person at the screen would.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <thread>
#include <utility>

#include "tests/contract/backend_contract.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/win32/window.h"

namespace {

HWND HandleOf(toolkit::backend::WindowPeer& window) {
  return static_cast<toolkit::backend::win32::Window&>(toolkit::events::PlatformPeer(window))
      .Handle();
}

class Win32Driver {
 public:
  ~Win32Driver() {
    if (user_.joinable()) user_.join();
  }
  bool RunUntil(toolkit::backend::WindowPeer& window, const std::function<bool()>& done) {
    return contract::RunUntilWithTimer(window, done, [this] { return Now(); });
  }
  void Stall(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }
  int64_t Now() const { return static_cast<int64_t>(GetTickCount64()); }
  void Close(toolkit::backend::WindowPeer& window) {
    PostMessageW(HandleOf(window), WM_CLOSE, 0, 0);
  }
  // The frame dragged to give the client area this size.
  void Resize(toolkit::backend::WindowPeer& window, int32_t width, int32_t height) {
    const HWND hwnd = HandleOf(window);
    RECT frame, client;
    GetWindowRect(hwnd, &frame);
    GetClientRect(hwnd, &client);
    const int dpi = window.Dpi();
    SetWindowPos(hwnd, nullptr, 0, 0,
                 (frame.right - frame.left) - client.right + MulDiv(width, dpi, 96),
                 (frame.bottom - frame.top) - client.bottom + MulDiv(height, dpi, 96),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Finds the box by its title, waits for `ready` (10 s at most), then
  // presses OK.
  void PressOkWhen(std::function<bool()> ready) {
    user_ = std::thread([ready = std::move(ready)] {
      const ULONGLONG limit = GetTickCount64() + 10000;
      HWND box = nullptr;
      while (!box && GetTickCount64() < limit) {
        box = FindWindowW(L"#32770", L"Gyrodial");
        if (!box) Sleep(5);
      }
      while (box && !ready() && GetTickCount64() < limit) Sleep(5);
      if (box) SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
  }

 private:
  std::thread user_;
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Win32, BackendContract, Win32Driver);
}  // namespace contract
