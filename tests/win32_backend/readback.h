// Reading back what a window shows, pixel by pixel, against a pattern of
// single pixels drawn into its surface.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/event_loop.h"

namespace toolkit::backend::win32::testing {

// A different colour for nearly every pixel, so that a pixel out of place
// (a row off, a column doubled by scaling, channels swapped) shows.
inline uint32_t Pattern(int x, int y, uint32_t seed) {
  uint32_t v =
      static_cast<uint32_t>(x) * 0x9E3779B1u ^ static_cast<uint32_t>(y) * 0x85EBCA77u ^ seed;
  v ^= v >> 15;
  return 0xFF000000u | (v & 0xFFFFFFu);
}

inline void Fill(SurfacePeer& surface, uint32_t seed) {
  const PixelBuffer pixels = surface.Pixels();
  for (int y = 0; y < pixels.height; ++y)
    for (int x = 0; x < pixels.width; ++x)
      pixels.pixels[y * pixels.stride + x] = Pattern(x, y, seed);
}

// The client area as the window shows it now, 0x00RRGGBB.
inline std::vector<uint32_t> ReadBack(HWND hwnd, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HDC memory = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(memory, bitmap);
  const HDC window = GetDC(hwnd);
  BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, window);
  GdiFlush();
  std::vector<uint32_t> shown(static_cast<const uint32_t*>(bits),
                              static_cast<const uint32_t*>(bits) + width * height);
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  for (uint32_t& pixel : shown) pixel &= 0xFFFFFFu;
  return shown;
}

// Where the pixels shown differ from `expected`, the first few of them.
inline std::string Differences(const std::vector<uint32_t>& shown, int width,
                               const std::function<uint32_t(int, int)>& expected) {
  std::string out;
  int count = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
    const uint32_t want = expected(x, y) & 0xFFFFFFu;
    if (shown[i] == want) continue;
    if (++count <= 5)
      out += "(" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
             std::to_string(shown[i]) + " for " + std::to_string(want) + "; ";
  }
  return count ? std::to_string(count) + " pixels differ: " + out : "";
}

}  // namespace toolkit::backend::win32::testing
