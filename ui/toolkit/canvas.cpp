#include "ui/toolkit/canvas.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

TCanvas::TCanvas(QImage& surface) : surface_(surface) {}

TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int x, int y) {
  position_ = QPoint(x, y);
}

QPainter& TCanvas::Painter() {
  if (!painter_.isActive()) {
    painter_.begin(&surface_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painterWidth_ = -1;  // a new painter has no pen of ours yet
  }
  if (painterWidth_ != pen_.Width || painterColor_ != pen_.Color) {
    // A cosmetic pen's width is in device pixels, whatever the scale.
    QPen qpen(ColorToQColor(pen_.Color), DeviceWidth(pen_.Width, surface_.devicePixelRatio()),
              Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    qpen.setCosmetic(true);
    painter_.setPen(qpen);
    painterColor_ = pen_.Color;
    painterWidth_ = pen_.Width;
  }
  return painter_;
}

int TCanvas::DeviceWidth(int width, qreal devicePixelRatio) {
  return std::max(1, static_cast<int>(std::floor(std::max(width, 1) * devicePixelRatio + 0.5)));
}

void TCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  Painter().drawLine(position_, to);
  const int margin = std::max(pen_.Width, 1) / 2 + 2;
  const QRect line = QRect(position_, to).normalized().adjusted(-margin, -margin, margin, margin);
  changed_ |= line;
  position_ = to;
  if (OnChanged) OnChanged();
}

void TCanvas::SetClip(const QRegion& clip) {
  Painter().setClipRegion(clip);
}

void TCanvas::ClearClip() {
  if (painter_.isActive()) painter_.setClipping(false);
}

void TCanvas::End() {
  if (painter_.isActive()) painter_.end();
}

}  // namespace toolkit
