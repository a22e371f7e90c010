// The scale factors the user set for Qt, checked against the scales the
// window can be drawn at (ui/toolkit/scale.h) before Qt reads them: one
// outside the range (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) is ignored
// with one warning, and the window drawn as if it were unset, where Qt
// would otherwise warn of an undrawable surface at every tick.
#pragma once

#include <optional>
#include <string>

namespace toolkit {

// The warning for a scale variable, as Qt reads it, when it holds a factor
// outside the range; nothing when it holds none (Qt ignores what is no
// number by itself).
std::optional<std::string> UnusableScaleVariable(const std::string& name, const std::string& value);

// Before Qt starts: each scale variable with a factor outside the range is
// removed from the environment, with its warning on standard error.
void IgnoreUnusableScaleFactors();

}  // namespace toolkit
