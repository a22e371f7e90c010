#include "ui/toolkit/form.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace toolkit {

TForm::TForm(TApplication*) : QWidget(nullptr) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the surface covers every pixel
  surfaceCanvas_ = std::make_unique<TCanvas>(surface_);
  surfaceCanvas_->OnChanged = [this] { CanvasChanged(); };
  Canvas = surfaceCanvas_.get();
}

TForm::~TForm() = default;

void TForm::SetColor(TColor color) {
  color_ = color;
  QPalette p = palette();
  p.setColor(QPalette::Window, ColorToQColor(color_));
  setPalette(p);
}

void TForm::SetClientWidth(int32_t w) {
  resize(w, height());
  FitSurface();
}

void TForm::SetClientHeight(int32_t h) {
  resize(width(), h);
  FitSurface();
}

// Keeps the surface the size of the client area at the screen's resolution;
// what it held stays (redrawn pixel for pixel at a new resolution), new area
// is background. Returns the new area.
QRegion TForm::FitSurface() {
  const qreal ratio = devicePixelRatioF();
  const bool newRatio = ratio != surface_.devicePixelRatio();
  if (size() == surfaceSize_ && !newRatio) return {};
  surfaceCanvas_->End();
  QImage fitted(static_cast<int>(std::ceil(width() * ratio)),
                static_cast<int>(std::ceil(height() * ratio)), QImage::Format_RGB32);
  fitted.setDevicePixelRatio(ratio);
  fitted.fill(ColorToQColor(color_));
  QPainter(&fitted).drawImage(0, 0, surface_);
  const QRegion uncovered = QRegion(rect()) - QRegion(QRect(QPoint(), surfaceSize_));
  surface_ = std::move(fitted);
  surfaceSize_ = size();
  if (newRatio && shownOnce_) update();
  return uncovered;
}

void TForm::resizeEvent(QResizeEvent*) {
  const QRegion uncovered = FitSurface();
  if (shownOnce_ && !uncovered.isEmpty()) RequestPaint(uncovered);
}

bool TForm::event(QEvent* event) {
  // A move to a screen of another resolution.
  if (event->type() == QEvent::ScreenChangeInternal) FitSurface();
  return QWidget::event(event);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (windowHandle() != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    coverWatch_.reset();
    watchedWindow_ = windowHandle();
    if (watchedWindow_) {
      watchedWindow_->installEventFilter(this);
      coverWatch_ = std::make_unique<CoverWatch>(watchedWindow_, [this] {
        if (OnScreen()) ShowFrame();
      });
    }
  }
  FitSurface();
  if (shownOnce_) return;
  shownOnce_ = true;
  RequestPaint(rect());
}

// Paint requests are handled as events of their own, after the one that
// raised them, so that OnPaint may write captions and draw like any handler.
void TForm::RequestPaint(const QRegion& area) {
  toPaint_ |= area;
  if (paintPosted_) return;
  paintPosted_ = true;
  QMetaObject::invokeMethod(
      this, [this] { HandlePaintRequest(); }, Qt::QueuedConnection);
}

void TForm::HandlePaintRequest() {
  paintPosted_ = false;
  const QRegion area = std::exchange(toPaint_, QRegion()) & QRegion(QRect(QPoint(), surfaceSize_));
  if (area.isEmpty()) return;
  surfaceCanvas_->End();
  {
    QPainter fill(&surface_);
    for (const QRect& r : area) fill.fillRect(r, ColorToQColor(color_));
  }
  surfaceCanvas_->SetClip(area);
  Dispatch(OnPaint, this);
  surfaceCanvas_->ClearClip();
  update(area);
}

bool TForm::OnScreen() const {
  return isVisible() && watchedWindow_ && watchedWindow_->isExposed() &&
         !(coverWatch_ && coverWatch_->Covered());
}

// Called after every line. The changes go to the screen at the first line
// drawn after a display frame has passed, together with every other line of
// that handler: the frame is painted as the handler returns, in the same
// wake-up of the program (drawing outside a handler is shown by an event
// of its own).
void TForm::CanvasChanged() {
  if (framePosted_) return;
  const qint64 since = sinceFrame_.isValid() ? sinceFrame_.nsecsElapsed() : framePeriodNs_;
  const bool due = since >= framePeriodNs_;
  if (!due && lastFrame_.isActive()) return;  // already waiting for the frame
  if (!OnScreen()) return;                    // hidden: shown when the window shows again
  if (due) {
    framePosted_ = true;
    const QPointer<TForm> form(this);
    const bool atEnd = AfterHandler([form] {
      if (form && form->framePosted_ && form->OnScreen()) form->ShowFrame(Paint::Now);
    });
    if (!atEnd)
      QMetaObject::invokeMethod(
          this, [this] { ShowFrame(); }, Qt::QueuedConnection);
  } else if (!lastFrame_.isActive()) {
    // Should no more drawing follow, the waiting changes are shown a frame
    // after they were due; drawing that goes on shows them first.
    const qint64 waitNs = 2 * framePeriodNs_ - since;
    lastFrame_.start(static_cast<int>(waitNs / 1'000'000) + 1, Qt::PreciseTimer, this);
  }
}

// Sends what changed to the screen: now, or with the next paint Qt makes.
void TForm::ShowFrame(Paint when) {
  framePosted_ = false;
  lastFrame_.stop();
  sinceFrame_.start();
  const QScreen* display = screen();
  const double hz = display && display->refreshRate() > 1 ? display->refreshRate() : 60.0;
  framePeriodNs_ = static_cast<qint64>(1e9 / hz);
  const QRect changed = surfaceCanvas_->TakeChanged();
  if (changed.isNull()) return;
  if (when == Paint::Now)
    repaint(changed);
  else
    update(changed);
}

void TForm::timerEvent(QTimerEvent* event) {
  if (event->timerId() != lastFrame_.timerId()) return QWidget::timerEvent(event);
  lastFrame_.stop();
  if (OnScreen()) ShowFrame(Paint::Now);
}

// The window shows again after it was minimised or covered: what was drawn
// meanwhile goes to the screen with the area the window system asks for.
bool TForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::Expose && OnScreen()) ShowFrame();
  return QWidget::eventFilter(watched, event);
}

void TForm::paintEvent(QPaintEvent* event) {
  // Read while the canvas goes on drawing: its painter stays, which spares
  // making a new one at the next tick.
  surfaceCanvas_->Flush();
  // The surface has the window's resolution: each area is shown pixel for
  // pixel, widened to whole device pixels, never smoothed. Small areas
  // also keep the copy on this thread: Qt shares out large ones.
  const qreal ratio = surface_.devicePixelRatio();
  QPainter window(this);
  for (const QRect& r : event->region()) {
    const int x0 = static_cast<int>(std::floor(r.left() * ratio));
    const int y0 = static_cast<int>(std::floor(r.top() * ratio));
    const int x1 = static_cast<int>(std::ceil((r.right() + 1) * ratio));
    const int y1 = static_cast<int>(std::ceil((r.bottom() + 1) * ratio));
    const QRect device = QRect(x0, y0, x1 - x0, y1 - y0) & surface_.rect();
    if (device.isEmpty()) continue;
    const QRectF logical(device.x() / ratio, device.y() / ratio, device.width() / ratio,
                         device.height() / ratio);
    window.drawImage(logical, surface_, device);
  }
}

}  // namespace toolkit
