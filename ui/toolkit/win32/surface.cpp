// The DIB section behind a window's client area.
#include "ui/toolkit/win32/surface.h"

#include "ui/toolkit/exception.h"
#include "ui/toolkit/win32/error_text.h"
#include "ui/toolkit/win32/window.h"

namespace toolkit::backend::win32 {

Surface::Surface(Window& window, int32_t width, int32_t height, int32_t dpi)
    : window_(&window), dpi_(dpi) {
  if (width <= 0 || height <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down: row 0 first, as the layer draws
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap_) {
    throw Exception("no surface of " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels: " + LastErrorText());
  }
  dc_ = CreateCompatibleDC(nullptr);
  if (!dc_) {
    const std::string why = LastErrorText();
    DeleteObject(bitmap_);
    throw Exception("no drawing context for the surface: " + why);
  }
  previous_ = SelectObject(dc_, bitmap_);
  bits_ = static_cast<uint32_t*>(bits);
  width_ = width;
  height_ = height;
}

Surface::~Surface() {
  if (window_) window_->Forget(*this);
  if (dc_) {
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
  }
  if (bitmap_) DeleteObject(bitmap_);
}

PixelBuffer Surface::Pixels() {
  GdiFlush();  // no copy of GDI's still reading the bits as the layer writes them
  return {bits_, width_, height_, width_};  // 32-bit rows need no padding
}

}  // namespace toolkit::backend::win32
