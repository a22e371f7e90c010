// The window side's units and value types, shared by the rasteriser, the
// canvas, the caption rule and the backends: a control's place and a text's
// extent, a rectangle of device pixels, the buffer that holds them, the
// resolution they are at and the rules from logical to device pixels. Kept
// apart from the rasteriser so that a backend needs no more of it than
// these.
#pragma once

#include <algorithm>
#include <cstdint>

namespace toolkit {

// A control's place in its window's client area, in logical pixels.
struct Bounds {
  int32_t left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Bounds&) const = default;
};

// The room a text takes, in device pixels.
struct TextExtent {
  int32_t width = 0, height = 0;
  bool operator==(const TextExtent&) const = default;
};

// A rectangle of device pixels, half-open: left <= x < right, top <= y < bottom.
struct DeviceRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
  // Empty when they do not meet. Inline, for the drawing of every line
  // starts with it.
  DeviceRect Intersected(const DeviceRect& other) const {
    const DeviceRect r{std::max(left, other.left), std::max(top, other.top),
                       std::min(right, other.right), std::min(bottom, other.bottom)};
    return r.Empty() ? DeviceRect{} : r;
  }
  // An empty side counts as nothing.
  DeviceRect United(const DeviceRect& other) const {
    if (Empty()) return other.Empty() ? DeviceRect{} : other;
    if (other.Empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  // (An empty result of either is DeviceRect{}, so empty rectangles compare equal.)
  bool operator==(const DeviceRect&) const = default;
};

// The surface's resolution, held as dots per inch: kBaseDpi is 100 %, 144 is 150 %.
// s = dpi / 96 exactly; this is how a device pixel ratio is represented everywhere.
inline constexpr int32_t kBaseDpi = 96;

// The largest dpi DpiOfRatio gives: the last at which a 32767-pixel logical
// extent, DeviceExtent(32767, dpi), still fits an int32_t (655.38 times 100 %).
inline constexpr int32_t kMaxDpi = 6291648;

// The dpi of a device pixel ratio: the nearest whole dpi to ratio * 96, halves up.
// 0 when the ratio is not finite, not above 0, or so large that a 32767-pixel
// logical extent would not fit 32-bit device coordinates (the caller refuses it).
// The rounding is exact: ratio * 96 is never rounded to a double first. A
// ratio below 1/192 rounds to 0, which is refused too.
int32_t DpiOfRatio(double ratio);

// The dpi a window system's ratio gives a window: DpiOfRatio's, or 100 %
// where it refuses the ratio.
inline int32_t WindowDpiOfRatio(double ratio) {
  const int32_t dpi = DpiOfRatio(ratio);
  return dpi > 0 ? dpi : kBaseDpi;
}

// A pen of logical width w (w < 1 counts as 1) is W = max(1, floor(w * s + 1/2)) device pixels.
// Exact for any dpi; a width beyond INT32_MAX device pixels is INT32_MAX.
int32_t DeviceWidth(int32_t penWidth, int32_t dpi);

// ceil(logical * s): the device pixels that `logical` logical pixels cover.
// The one rule from logical to device pixels wherever the layer or a
// backend places things in device pixels itself: the surface's size, and
// on Win32 the client area asked of the system and each edge of a control,
// so that the client area is as large as the surface and a control that
// ends where it ends ends where the surface does. Exact; held to the
// int32_t range at its ends.
int32_t DeviceExtent(int32_t logical, int32_t dpi);

// Its inverse, the logical extent that `device` device pixels stand for:
// floor(device / s), the largest L with L * s <= device, so the largest
// whose DeviceExtent fits in `device`. From 96 dpi up each L has a device
// extent of its own and this is the L that gave it: a size asked is told
// back unchanged. Below 96 dpi some share one (at 72 dpi 3 and 4 both
// cover 3 device pixels) and this is the largest of them. Exact; held to
// the int32_t range at its ends.
int32_t LogicalExtent(int32_t device, int32_t dpi);

// Pixels 0xffRRGGBB, row after row, `stride` pixels from one row to the next.
struct PixelBuffer {
  uint32_t* pixels;
  int32_t width, height, stride;
};

}  // namespace toolkit
