// The scales a window can be drawn at, one rule for every backend. The
// window's surface is its client area times the screen's scale, in device
// pixels: at a scale of zero, a negative one or one that is not a number
// the surface has no pixels, and at an absurd one (1e308) more than any
// memory holds, so every tick would draw into a surface that cannot be
// drawn. From 25 % to 800 % it is drawn; a backend refuses a screen outside
// that range at start with one line (NoDisplayText), rather than drawing
// at it or failing at every tick.
#pragma once

#include <cstdint>
#include <string>

namespace toolkit {

inline constexpr double kSmallestScale = 0.25, kLargestScale = 8;

// A scale as a factor (1 is 100 %), as Qt gives it.
bool UsableScale(double scale);
// A scale as a resolution (kBaseDpi is 100 %), as Win32 gives it.
bool UsableDpi(int32_t dpi);

// "a scale of 1600 %, which cannot be drawn (it must be from 25 % to
// 800 %)": what a screen "shows at" when its scale is refused.
std::string UndrawableScaleText(double scale);

}  // namespace toolkit
