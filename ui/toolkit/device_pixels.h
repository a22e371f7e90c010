// What a window's pixels are, shared by the rasteriser, the canvas and the
// backends: a rectangle of device pixels, the buffer that holds them and the
// resolution they are at. Kept apart from the rasteriser so that the backend
// interface needs no more of it than these.
#pragma once

#include <algorithm>
#include <cstdint>

namespace toolkit {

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

// Pixels 0xffRRGGBB, row after row, `stride` pixels from one row to the next.
struct PixelBuffer {
  uint32_t* pixels;
  int32_t width, height, stride;
};

}  // namespace toolkit
