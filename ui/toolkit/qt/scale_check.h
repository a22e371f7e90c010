// The scale factors the window can be drawn at. The window's surface is its
// client area times the screen's scale, in device pixels: at a scale of
// zero, a negative one or one that is not a number the surface has no
// pixels, and at an absurd one (1e308) more than any memory holds, so
// every tick would draw into a surface that cannot be drawn, and Qt would
// warn of it at every tick. A scale from 25 % to 800 % is drawn; a factor
// the user set outside that range (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS)
// is ignored with one warning, and the window drawn as if it were unset.
#pragma once

#include <optional>
#include <string>

namespace toolkit {

inline constexpr double kSmallestScale = 0.25, kLargestScale = 8;

bool UsableScale(double scale);

// The warning for a scale variable, as Qt reads it, when it holds a factor
// outside the range; nothing when it holds none (Qt ignores what is no
// number by itself).
std::optional<std::string> UnusableScaleVariable(const std::string& name, const std::string& value);

// Before Qt starts: each scale variable with a factor outside the range is
// removed from the environment, with its warning on standard error.
void IgnoreUnusableScaleFactors();

}  // namespace toolkit
