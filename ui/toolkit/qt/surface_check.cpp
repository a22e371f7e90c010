// Whether Qt can paint on the display it started on, checked once.
#include "ui/toolkit/qt/surface_check.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include "ui/toolkit/no_display.h"
#include "ui/toolkit/qt/program_end.h"
#include "ui/toolkit/scale.h"

namespace toolkit {
namespace {

// A window like the form's, never shown: its backing store is made the
// way the form's will be, and asked for a paint device.
bool BackingStorePaints(QScreen* screen) {
  QWindow window(screen);
  window.resize(16, 16);
  window.create();
  QBackingStore store(&window);
  store.resize(window.size());
  store.beginPaint(QRegion(0, 0, 16, 16));
  const QPaintDevice* device = store.paintDevice();
  const bool paints = device && device->paintEngine();
  store.endPaint();
  return paints;
}

}  // namespace

std::string WhySurfaceCannotBePainted(const std::string& shownOn) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  if (screens.isEmpty()) return shownOn + " has no screen";
  for (const QScreen* screen : screens) {
    const double scale = screen->devicePixelRatio();
    if (!UsableScale(scale)) return shownOn + " shows at " + UndrawableScaleText(scale);
  }
  QScreen* primary = QGuiApplication::primaryScreen();
  if (!BackingStorePaints(primary))
    return "Qt cannot paint on " + shownOn + " (a screen of " + std::to_string(primary->depth()) +
           " bits per pixel)";
  return {};
}

void EnsureSurfaceCanBePainted(const std::string& shownOn) {
  const std::string why = WhySurfaceCannotBePainted(shownOn);
  if (!why.empty()) EndWithLine(NoDisplayText(why));
}

}  // namespace toolkit
