// The component layer's colours as Qt's: fixed colours as they are, desktop
// colours from the application's palette.
#pragma once

#include <QColor>

#include "ui/toolkit/colors.h"

namespace toolkit {

// The same value every time it is asked.
QColor ColorToQColor(TColor color);

}  // namespace toolkit
