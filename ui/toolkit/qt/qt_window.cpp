// The Qt backend's window: showing the surface, its size, resolution and
// visibility.
#include "ui/toolkit/qt/qt_window.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

#include "ui/toolkit/qt/qt_controls.h"
#include "ui/toolkit/qt/qt_text.h"

namespace toolkit::qt {
namespace {

// The layer's pixels as an image over the same memory: no copy.
class QtSurface : public backend::SurfacePeer {
 public:
  // Width and height count device pixels; the ratio set below makes Qt treat the image as that
  // many divided by the ratio in logical pixels, so 300 across at 1.5 spans 200. paintEvent reads
  // this ratio back.
  QtSurface(QtWindow& window, int32_t width, int32_t height, int32_t dpi)
      : window_(&window), image_(width, height, QImage::Format_RGB32) {
    image_.setDevicePixelRatio(static_cast<qreal>(dpi) / kBaseDpi);
  }
  ~QtSurface() override {
    // Either side may go first: the QPointer is null once the window is gone, and Forget clears
    // only a pointer to this very image, so a surface destroyed after its successor was made
    // leaves the successor shown.
    if (window_) window_->Forget(&image_);
  }
  PixelBuffer Pixels() override {
    // The last value is the row stride in pixels, not bytes: Format_RGB32 takes 4 bytes per pixel.
    return {reinterpret_cast<uint32_t*>(image_.bits()), image_.width(), image_.height(),
            static_cast<int32_t>(image_.bytesPerLine() / 4)};
  }
  const QImage& Image() const { return image_; }

 private:
  QPointer<QtWindow> window_;
  QImage image_;
};

}  // namespace

QtWindow::QtWindow(backend::WindowEvents& events) : QWidget(nullptr), events_(events) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the surface covers every pixel
}

QtWindow::~QtWindow() = default;

std::unique_ptr<backend::ControlPeer> QtWindow::MakeControl(backend::ControlKind kind,
                                                            backend::ControlEvents& events) {
  return MakeQtControl(this, kind, events);
}

void QtWindow::SetTabOrder(const std::vector<backend::ControlPeer*>& order) {
  // Links neighbours pairwise: A, B, C gives A to B, then B to C. Starting at 1 leaves an empty or
  // single-entry list alone. The casts require peers made by this backend.
  for (size_t i = 1; i < order.size(); ++i)
    QWidget::setTabOrder(static_cast<QtControl*>(order[i - 1])->Widget(),
                         static_cast<QtControl*>(order[i])->Widget());
}

void QtWindow::SetClientSize(int32_t width, int32_t height) {
  resize(width, height);
}

void QtWindow::Show() {
  show();
}

void QtWindow::ReportResized() {
  // The size is in logical pixels, so the resolution goes with it: the device size can change
  // while width and height stay the same.
  events_.Resized(width(), height(), Dpi());
}

void QtWindow::SetCaption(const std::u16string& caption) {
  setWindowTitle(ToQString(caption));
}

int32_t QtWindow::Dpi() const {
  return WidgetDpi(*this);
}

void QtWindow::SetColor(uint32_t rgb) {
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor::fromRgb(rgb));
  setPalette(p);
}

// No family: the desktop's own font.
void QtWindow::SetFont(const std::u16string& family, int32_t pixels) {
  QFont font = this->font();
  font.setFamily(family.empty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                                : ToQString(family));
  // Without a positive size the font keeps the one it had; only the family changes.
  if (pixels > 0) font.setPixelSize(pixels);
  setFont(font);
}

std::unique_ptr<backend::SurfacePeer> QtWindow::MakeSurface(int32_t deviceWidth,
                                                            int32_t deviceHeight, int32_t dpi) {
  auto surface = std::make_unique<QtSurface>(*this, deviceWidth, deviceHeight, dpi);
  // Points into the heap object, so it stays valid as ownership passes to the caller, until the
  // surface's destructor calls Forget. The latest surface made is the one painted.
  shown_ = &surface->Image();
  return surface;
}

bool QtWindow::OnScreen() const {
  // Before the first show there is no watched window, which counts as off screen; a missing cover
  // watch counts as uncovered.
  return isVisible() && watchedWindow_ && watchedWindow_->isExposed() &&
         !(coverWatch_ && coverWatch_->Covered());
}

void QtWindow::Visibility() {
  const bool now = OnScreen();
  // Show, hide, expose and cover changes all lead here and may overlap, so only a real change is
  // passed on. The new state is stored before the call, so a nested call compares against it.
  if (now == onScreen_) return;
  onScreen_ = now;
  events_.VisibilityChanged(now);
}

// The area, widened to whole logical pixels, painted now from the surface.
void QtWindow::Present(const DeviceRect& area) {
  const double ratio = static_cast<double>(Dpi()) / kBaseDpi;
  // Left and top round down, right and bottom up: at ratio 1.5, device 10 to 20 becomes logical 6
  // to 14, a width of 8. Rounding to nearest could leave an edge unpainted.
  const int x0 = static_cast<int>(std::floor(area.left / ratio));
  const int y0 = static_cast<int>(std::floor(area.top / ratio));
  const int x1 = static_cast<int>(std::ceil(area.right / ratio));
  const int y1 = static_cast<int>(std::ceil(area.bottom / ratio));
  repaint(x0, y0, x1 - x0, y1 - y0);
}

double QtWindow::RefreshRate() const {
  const QScreen* display = screen();
  // A missing screen or a rate of 1 or less falls back to 60, so callers can divide by the result.
  return display && display->refreshRate() > 1 ? display->refreshRate() : 60.0;
}

bool QtWindow::event(QEvent* event) {
  // A move to a screen of another resolution.
  if (event->type() == QEvent::ScreenChangeInternal) ReportResized();
  return QWidget::event(event);
}

void QtWindow::resizeEvent(QResizeEvent*) {
  ReportResized();
}

void QtWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt may give the widget a new native window, so the filter and cover watch are moved to it
  // whenever the handle differs from the one watched. Visibility comes last, to judge by the new
  // window.
  if (windowHandle() != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    coverWatch_.reset();
    watchedWindow_ = windowHandle();
    if (watchedWindow_) {
      watchedWindow_->installEventFilter(this);
      coverWatch_ = std::make_unique<CoverWatch>(watchedWindow_, [this] { Visibility(); });
    }
  }
  Visibility();
}

void QtWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  Visibility();
}

// The user's close box: the window goes, and the layer ends Run for it.
void QtWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  events_.Closed();
}

// The window shows again after it was minimised or covered.
bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Expose) Visibility();
  return QWidget::eventFilter(watched, event);
}

void QtWindow::paintEvent(QPaintEvent* event) {
  if (!shown_) return;
  // The surface has the window's resolution: each area is shown pixel for
  // pixel, widened to whole device pixels, never smoothed.
  const qreal ratio = shown_->devicePixelRatio();
  QPainter window(this);
  for (const QRect& r : event->region()) {
    const int x0 = static_cast<int>(std::floor(r.left() * ratio));
    const int y0 = static_cast<int>(std::floor(r.top() * ratio));
    // QRect's right() is the last column inside, hence the +1. At ratio 1.5, left 1 and width 3
    // give device columns 1 up to, not including, 6.
    const int x1 = static_cast<int>(std::ceil((r.right() + 1) * ratio));
    const int y1 = static_cast<int>(std::ceil((r.bottom() + 1) * ratio));
    // The window can be larger than the surface; what lies outside the image is not drawn.
    const QRect device = QRect(x0, y0, x1 - x0, y1 - y0) & shown_->rect();
    if (device.isEmpty()) continue;
    // The painter works in logical pixels, so the clipped device area is divided back, unrounded,
    // to keep source and target the same size on the device.
    const QRectF logical(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                         device.height() / ratio);
    window.drawImage(logical, *shown_, device);
  }
}

}  // namespace toolkit::qt
