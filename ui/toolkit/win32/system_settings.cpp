// What the system's settings say: the local time (its clock and time zone)
// and the desktop's colours.
#include <windows.h>

#include "ui/toolkit/backend.h"

namespace toolkit::platform {
namespace {

uint32_t FromColorRef(COLORREF color) {
  return 0xFF000000u | (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) |
         GetBValue(color);
}

}  // namespace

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

}  // namespace toolkit::platform
