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

// The unit functions (DpiOfRatio, DeviceWidth, DeviceExtent, LogicalExtent)
// are declared with the value types in device_pixels.h, defined here.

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
