// A form's drawing surface: the pixels the window shows, and one pen.
//
// Lines go straight into the pixels by the project's own rasteriser
// (raster.h): no antialiasing, in the order drawn, and they stay there
// until overdrawn; the same line drawn twice covers the same pixels, on
// every platform. The pen's colour and width stay in force for every
// following line. The canvas records which area changed so that the form
// can show it.
//
// Coordinates and widths are logical pixels. On a screen of more pixels per
// logical pixel the surface has that many more (its dpi), and lines are
// drawn at the screen's own resolution: a pen is a whole number of device
// pixels wide (DeviceWidth), so that every line of one width is equally
// wide wherever it falls.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "ui/toolkit/colors.h"
#include "ui/toolkit/raster.h"

namespace toolkit {

// The colour as drawn, 0xffRRGGBB: fixed colours as they are, desktop
// colours as the window system gives them.
uint32_t ColorToRgb(TColor color);

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

class TCanvas {
 public:
  TCanvas() = default;
  virtual ~TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  virtual void MoveTo(int x, int y);
  // A straight line from the current position to (x, y) with the pen in
  // force; (x, y) becomes the current position.
  virtual void LineTo(int x, int y);

  TPen* const Pen = &pen_;

  // Used by the form: the pixels drawn into, at their resolution.
  void Attach(const PixelBuffer& pixels, int32_t dpi);
  int32_t Dpi() const { return dpi_; }
  // Lines land only inside these device rectangles while a clip is set.
  void SetClip(std::vector<DeviceRect> clip) { clip_ = std::move(clip); }
  void ClearClip() { clip_.clear(); }
  // The device pixels changed since the last call.
  DeviceRect TakeChanged() { return std::exchange(changed_, DeviceRect()); }
  // Called after every line.
  std::function<void()> OnChanged;

 private:
  TPen pen_;
  PixelBuffer pixels_{nullptr, 0, 0, 0};
  int32_t dpi_ = kBaseDpi;
  int x_ = 0, y_ = 0;
  std::vector<DeviceRect> clip_;
  DeviceRect changed_;
  TColor lastColor_ = clBlack;  // the last pen colour, and its pixels
  uint32_t lastRgb_ = 0xFF000000;
};

}  // namespace toolkit
