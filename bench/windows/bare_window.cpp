// The bare window of the live benchmark under wine: an empty top-level
// window whose periodic 5 ms high-resolution waitable timer does nothing
// but count. Its loop has the clock's shape (one MsgWaitForMultipleObjectsEx
// on the timer and the message queue), so its CPU time is what any program
// woken 200 times a second costs on this system; bench/windows/
// live_bench_wine.sh sets the clock's against it.
// Once a second it prints one line, as live_bench does:
//   at SECONDS ticks TICKS
// and it runs until its window is closed.
// Usage: bare_window
#include <windows.h>

#include <cstdio>

#include "engine/constants.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

double Now() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"GyrodialBareWindow";
  RegisterClassW(&windowClass);
  // The clock's client area, 300 x 298.
  RECT frame{0, 0, 300, 298};
  AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
  const HWND window = CreateWindowW(L"GyrodialBareWindow", L"bare window", WS_OVERLAPPEDWINDOW,
                                    CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                    frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);

  const HANDLE timer = CreateWaitableTimerExW(
      nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  if (!timer) {
    std::fprintf(stderr, "bare_window: no high-resolution timer (error %lu)\n", GetLastError());
    return 1;
  }
  LARGE_INTEGER due;
  due.QuadPart = -10000LL * gyrodial::kTickMilliseconds;  // relative, in 100 ns
  SetWaitableTimer(timer, &due, gyrodial::kTickMilliseconds, nullptr, nullptr, FALSE);

  const double start = Now();
  double reported = start;
  long ticks = 0;
  for (;;) {
    const DWORD woken =
        MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_OBJECT_0) {
      ++ticks;
      const double now = Now();
      if (now - reported >= 1) {
        std::printf("at %.3f ticks %ld\n", now - start, ticks);
        std::fflush(stdout);
        reported = now;
      }
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        CloseHandle(timer);
        return 0;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}
