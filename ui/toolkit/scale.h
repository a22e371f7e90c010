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

// The scale a web page draws at for the device pixel ratio it is shown at:
// the ratio held to the range, and 1 for one that is no scale (not a
// number, not above 0). A page cannot refuse its screen as a desktop
// window's program does at start: the ratio is the user's zoom (500 % on
// a screen of ratio 2 is 10, 25 % on one of 0.75 is 0.19), which the user
// may change back at any time, and a sentence in place of the clock would
// end it for good. Drawn at the nearest scale in the range, the surface is
// still never drawn at one outside it, the rule every backend keeps (Win32,
// moved to such a screen while running, says so in its error box and goes
// on at the scale it had); the browser stretches the canvas over the
// client area, so the dial is whole and where it is at any other scale,
// only less sharp than the screen could show past 800 %, and with more
// pixels than it shows below 25 %.
double DrawnScale(double ratio);

// "a scale of 1600 %, which cannot be drawn (it must be from 25 % to
// 800 %)": what a screen "shows at" when its scale is refused.
std::string UndrawableScaleText(double scale);

}  // namespace toolkit
