// The pixels a window shows: a top-down 32-bit DIB section, 0xffRRGGBB per
// pixel (B, G, R, A in memory, as BI_RGB has them), kept selected into a
// memory device context for the copies to the screen.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/toolkit/backend.h"

namespace toolkit::backend::win32 {

class Window;

class Surface final : public SurfacePeer {
 public:
  // Throws Exception when the system cannot make the bitmap. A surface of
  // no pixels has none and shows nothing.
  Surface(Window& window, int32_t width, int32_t height, int32_t dpi);
  ~Surface() override;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  PixelBuffer Pixels() override;

  HDC Dc() const { return dc_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t Dpi() const { return dpi_; }
  // The window shows another surface now, or is gone.
  void Detach() { window_ = nullptr; }

 private:
  Window* window_;
  int32_t width_ = 0, height_ = 0, dpi_;
  uint32_t* bits_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

}  // namespace toolkit::backend::win32
