// The component layer's colours as Qt draws them.
#include "ui/toolkit/qt/qt_colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace toolkit {

QColor ColorToQColor(TColor color) {
  // Only a value with every kSystemColor bit set is a desktop colour; any other is read as red,
  // green, blue from bit 23 down.
  if ((color & kSystemColor) != kSystemColor) return QColor::fromRgb(0xFF000000u | color);
  const QPalette palette = QGuiApplication::palette();
  switch (color) {
    case clBtnFace:
      return palette.color(QPalette::Active, QPalette::Button);
    case clWindowText:
      return palette.color(QPalette::Active, QPalette::WindowText);
    default:
      // A desktop colour without a case above comes out black, with no error.
      return Qt::black;
  }
}

}  // namespace toolkit
