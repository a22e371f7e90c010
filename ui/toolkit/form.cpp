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
  surfaceCanvas_->OnChanged = [this] {
    if (frame_.isActive()) return;
    // Show the changes at the display's pace, never more often.
    const QScreen* display = screen();
    const double hz = display && display->refreshRate() > 1 ? display->refreshRate() : 60.0;
    frame_.start(std::max(1, static_cast<int>(std::floor(1000.0 / hz))), Qt::PreciseTimer, this);
  };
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

// Keeps the surface the size of the client area; what it held stays, new
// area is background. Returns the new area.
QRegion TForm::FitSurface() {
  if (size() == surface_.size()) return {};
  surfaceCanvas_->End();
  QImage fitted(size(), QImage::Format_RGB32);
  fitted.fill(ColorToQColor(color_));
  QPainter(&fitted).drawImage(0, 0, surface_);
  const QRegion uncovered = QRegion(fitted.rect()) - QRegion(surface_.rect());
  surface_ = std::move(fitted);
  return uncovered;
}

void TForm::resizeEvent(QResizeEvent*) {
  const QRegion uncovered = FitSurface();
  if (shownOnce_ && !uncovered.isEmpty()) RequestPaint(uncovered);
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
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
  const QRegion area = std::exchange(toPaint_, QRegion()) & QRegion(surface_.rect());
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

void TForm::timerEvent(QTimerEvent* event) {
  if (event->timerId() != frame_.timerId()) return QWidget::timerEvent(event);
  frame_.stop();
  ShowChanged();
}

void TForm::ShowChanged() {
  const QRect changed = surfaceCanvas_->TakeChanged();
  if (!changed.isNull()) update(changed);
}

void TForm::paintEvent(QPaintEvent* event) {
  surfaceCanvas_->End();
  QPainter window(this);
  for (const QRect& r : event->region()) window.drawImage(r, surface_, r);
}

}  // namespace toolkit
