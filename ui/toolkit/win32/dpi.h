// The per-monitor resolution calls, which came with Windows 10 (1607):
// looked up at run time, so that the program still loads on older systems,
// where each falls back to the one resolution of the whole system.
#pragma once

#include <windows.h>

namespace toolkit::backend::win32 {

// The window's resolution (GetDpiForWindow), else the system's.
UINT WindowDpi(HWND hwnd);

// The frame around a client area at this resolution
// (AdjustWindowRectExForDpi), else at the system's.
BOOL AdjustFrameForDpi(RECT& frame, DWORD style, BOOL menu, DWORD extendedStyle, UINT dpi);

// The desktop's non-client metrics at this resolution
// (SystemParametersInfoForDpi), else the system's with the message font
// scaled from the system's resolution to this one.
BOOL NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, UINT dpi);

// The same on the older calls alone, as a system without the new ones
// runs: what the three above fall back to.
namespace before10 {
UINT WindowDpi(HWND hwnd);
BOOL AdjustFrameForDpi(RECT& frame, DWORD style, BOOL menu, DWORD extendedStyle, UINT dpi);
BOOL NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, UINT dpi);
}  // namespace before10

}  // namespace toolkit::backend::win32
