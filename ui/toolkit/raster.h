// The project's own line rasteriser: which device pixels a line lights.
#pragma once

#include <cstdint>

namespace toolkit {

// A rectangle of device pixels, half-open: left <= x < right, top <= y < bottom.
struct DeviceRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
  DeviceRect Intersected(const DeviceRect& other) const;  // empty when they do not meet
  DeviceRect United(const DeviceRect& other) const;       // an empty side counts as nothing
  bool operator==(const DeviceRect&) const = default;
};

// The surface's resolution, held as dots per inch: kBaseDpi is 100 %, 144 is 150 %.
inline constexpr int32_t kBaseDpi = 96;
// The dpi of a device pixel ratio: the nearest whole dpi to ratio * 96, halves up;
// 0 when the ratio is not finite, not above 0, or absurdly large.
int32_t DpiOfRatio(double ratio);
// A pen of logical width w (w < 1 counts as 1) is max(1, floor(w * s + 1/2)) device pixels.
int32_t DeviceWidth(int32_t penWidth, int32_t dpi);
// ceil(logical * s): the device pixels that `logical` logical pixels cover.
int32_t DeviceExtent(int32_t logical, int32_t dpi);

// Pixels 0xffRRGGBB, row after row, `stride` pixels from one row to the next.
struct PixelBuffer {
  uint32_t* pixels;
  int32_t width, height, stride;
};

// Lights the device pixels of the line from logical (x0, y0) to (x1, y1).
DeviceRect DrawLine(const PixelBuffer& buffer, int32_t dpi, int32_t x0, int32_t y0, int32_t x1,
                    int32_t y1, int32_t penWidth, uint32_t color, const DeviceRect& clip);

}  // namespace toolkit
