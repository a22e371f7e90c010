// The canvas: the pen, lines into the surface, the changed area.
#include "ui/toolkit/canvas.h"

#include <limits>

#include "ui/toolkit/event_loop.h"

namespace toolkit {

uint32_t ColorToRgb(TColor color) {
  // A desktop colour has all top eight bits set, as clBtnFace does (0xFF000001). A fixed one has
  // them clear and only gains the alpha: clRed, 0x00FF0000, becomes 0xFFFF0000.
  if ((color & kSystemColor) == kSystemColor) return backend::SystemColor(color);
  return 0xFF000000u | color;
}

void TCanvas::Attach(const PixelBuffer& pixels, int32_t dpi) {
  pixels_ = pixels;
  dpi_ = dpi;
}

void TCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void TCanvas::LineTo(int x, int y) {
  // Looks the colour up only when the pen's has changed.
  if (pen_.Color != lastColor_) {
    lastColor_ = pen_.Color;
    lastRgb_ = ColorToRgb(pen_.Color);
  }
  if (pixels_.pixels) {
    constexpr int32_t kFar = std::numeric_limits<int32_t>::max();
    static const std::vector<DeviceRect> kEverywhere = {{-kFar, -kFar, kFar, kFar}};
    // An empty clip list means no clip, not an empty area.
    for (const DeviceRect& clip : clip_.empty() ? kEverywhere : clip_)
      changed_ = changed_.United(DrawLine(pixels_, dpi_, x_, y_, x, y, pen_.Width, lastRgb_, clip));
  }
  // The position moves even with no pixels attached.
  x_ = x;
  y_ = y;
  if (OnChanged) OnChanged();
}

}  // namespace toolkit
