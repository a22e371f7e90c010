// The per-monitor resolution calls looked up in user32.dll once, with the
// fallbacks for systems before Windows 10 1607, which lack them: a program
// that imported them would not even start there.
#include "ui/toolkit/win32/dpi.h"

namespace toolkit::backend::win32 {
namespace {

struct DpiCalls {
  UINT(WINAPI* getDpiForWindow)(HWND) = nullptr;
  BOOL(WINAPI* adjustWindowRectExForDpi)(LPRECT, DWORD, BOOL, DWORD, UINT) = nullptr;
  BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
};

template <typename Function>
void LookUp(HMODULE module, const char* name, Function& function) {
  function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const DpiCalls& Calls() {
  static const DpiCalls calls = [] {
    DpiCalls found;
    if (const HMODULE user32 = GetModuleHandleW(L"user32.dll")) {
      LookUp(user32, "GetDpiForWindow", found.getDpiForWindow);
      LookUp(user32, "AdjustWindowRectExForDpi", found.adjustWindowRectExForDpi);
      LookUp(user32, "SystemParametersInfoForDpi", found.systemParametersInfoForDpi);
    }
    return found;
  }();
  return calls;
}

// The resolution the whole system was started with, which is every
// window's before per-monitor awareness.
UINT SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

UINT WindowDpi(HWND hwnd) {
  if (const auto call = Calls().getDpiForWindow) return call(hwnd);
  return before10::WindowDpi(hwnd);
}

BOOL AdjustFrameForDpi(RECT& frame, DWORD style, BOOL menu, DWORD extendedStyle, UINT dpi) {
  if (const auto call = Calls().adjustWindowRectExForDpi)
    return call(&frame, style, menu, extendedStyle, dpi);
  return before10::AdjustFrameForDpi(frame, style, menu, extendedStyle, dpi);
}

BOOL NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, UINT dpi) {
  if (const auto call = Calls().systemParametersInfoForDpi)
    return call(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0, dpi);
  return before10::NonClientMetricsForDpi(metrics, dpi);
}

namespace before10 {

UINT WindowDpi(HWND) {
  return SystemDpi();
}

// The frame's metrics are the system's: right at the system's resolution,
// and the nearest there is at any other.
BOOL AdjustFrameForDpi(RECT& frame, DWORD style, BOOL menu, DWORD extendedStyle, UINT) {
  return AdjustWindowRectEx(&frame, style, menu, extendedStyle);
}

BOOL NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, UINT dpi) {
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0)) return FALSE;
  // Scaled as the system scales its own: from the height at 96 dpi, which
  // is what it keeps, not from the system's, whose rounding would add up.
  const UINT system = SystemDpi();
  LONG& height = metrics.lfMessageFont.lfHeight;
  if (dpi != system)
    height = MulDiv(MulDiv(height, USER_DEFAULT_SCREEN_DPI, static_cast<int>(system)),
                    static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI);
  return TRUE;
}

}  // namespace before10

}  // namespace toolkit::backend::win32
