// Our own line rasteriser: which device pixels a pen of some logical width
// lights for a line between two logical points, on a surface of any
// resolution, decided by exact integer arithmetic so that every platform
// and compiler lights the same pixels. Standard library only.
//
// The rule. With s = dpi / 96 and W = DeviceWidth(penWidth, dpi), the end
// point (x, y) stands for the device point ((x + 1/2) s, (y + 1/2) s), the
// centre of its logical pixel. A line from A to B (A != B) lights exactly
// the device pixels whose centre C = (px + 1/2, py + 1/2) lies in the
// half-open rectangle around the segment:
//   along:  0 <= (C - A) . (B - A) < |B - A|^2   (the start in, the end out);
//   across: -W/2 <= d < W/2, d the signed distance of C from the line
//           through A and B, positive to the right of the direction from the
//           end point smaller by (y, then x) to the other as seen on screen
//           (y grows downward), whichever way round the line is drawn.
// So the start's pixels belong to the line and the end's to the next one,
// and a width-2 horizontal line covers its own row and the row above it.
#pragma once

#include <cstdint>

#include "ui/toolkit/device_pixels.h"

namespace toolkit {

// The largest dpi DpiOfRatio gives: the last at which a 32767-pixel logical
// extent, DeviceExtent(32767, dpi), still fits an int32_t (655.38 times 100 %).
inline constexpr int32_t kMaxDpi = 6291648;

// The dpi of a device pixel ratio: the nearest whole dpi to ratio * 96, halves up.
// 0 when the ratio is not finite, not above 0, or so large that a 32767-pixel
// logical extent would not fit 32-bit device coordinates (the caller refuses it).
// The rounding is exact: ratio * 96 is never rounded to a double first. A
// ratio below 1/192 rounds to 0, which is refused too.
int32_t DpiOfRatio(double ratio);

// A pen of logical width w (w < 1 counts as 1) is W = max(1, floor(w * s + 1/2)) device pixels.
// Exact for any dpi; a width beyond INT32_MAX device pixels is INT32_MAX.
int32_t DeviceWidth(int32_t penWidth, int32_t dpi);

// ceil(logical * s): the device pixels that `logical` logical pixels cover (surface sizes).
// Exact; held to the int32_t range at its ends.
int32_t DeviceExtent(int32_t logical, int32_t dpi);

// Lights, in `color`, exactly the device pixels of the line rule above, for the
// line from logical (x0, y0) to (x1, y1) with a pen of logical width penWidth;
// only pixels inside both the buffer and `clip` are written. Returns the bounding
// rectangle of the pixels written (empty when none).
// Exact for every int32_t end point; the work is in the rows and columns of
// the clip that the line's pen can reach, so a line from far outside costs
// no more than one inside. A dpi outside 1 to kMaxDpi draws nothing.
DeviceRect DrawLine(const PixelBuffer& buffer, int32_t dpi, int32_t x0, int32_t y0, int32_t x1,
                    int32_t y1, int32_t penWidth, uint32_t color, const DeviceRect& clip);

namespace raster_internal {
// DrawLine with every line taken through the 128-bit arithmetic that lines
// with far end points or very wide pens need, so that the tests can hold
// the two ways of computing to the same pixels on small lines too.
DeviceRect DrawLineWide(const PixelBuffer& buffer, int32_t dpi, int32_t x0, int32_t y0, int32_t x1,
                        int32_t y1, int32_t penWidth, uint32_t color, const DeviceRect& clip);
}  // namespace raster_internal

}  // namespace toolkit
