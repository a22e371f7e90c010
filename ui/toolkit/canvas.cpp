#include "ui/toolkit/canvas.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

TCanvas::TCanvas(QImage& surface) : surface_(surface) {
  pending_.reserve(kMostPending);
  runs_.reserve(kMostPending);
}

TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int x, int y) {
  position_ = QPoint(x, y);
}

const QPen& TCanvas::PenFor(TColor color, int width) {
  const qreal ratio = surface_.devicePixelRatio();
  for (const CachedPen& p : pens_)
    if (p.color == color && p.width == width && p.devicePixelRatio == ratio) return p.pen;
  // A cosmetic pen's width is in device pixels, whatever the scale.
  QPen pen(ColorToQColor(color), DeviceWidth(width, ratio), Qt::SolidLine, Qt::FlatCap,
           Qt::MiterJoin);
  pen.setCosmetic(true);
  if (pens_.size() >= 16) pens_.clear();  // a program that uses many pens makes them anew
  pens_.push_back({color, width, ratio, pen});
  return pens_.back().pen;
}

QPainter& TCanvas::Painter() {
  if (!painter_.isActive()) {
    painter_.begin(&surface_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painterWidth_ = -1;  // a new painter has no pen of ours yet
  }
  return painter_;
}

int TCanvas::DeviceWidth(int width, qreal devicePixelRatio) {
  return std::max(1, static_cast<int>(std::floor(std::max(width, 1) * devicePixelRatio + 0.5)));
}

void TCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  if (runs_.empty() || runs_.back().color != pen_.Color || runs_.back().width != pen_.Width)
    runs_.push_back({pen_.Color, pen_.Width, 0});
  ++runs_.back().lines;
  pending_.emplace_back(position_, to);
  const int margin = std::max(pen_.Width, 1) / 2 + 2;
  const QRect line = QRect(position_, to).normalized().adjusted(-margin, -margin, margin, margin);
  changed_ |= line;
  position_ = to;
  if (pending_.size() >= kMostPending) Flush();
  if (OnChanged) OnChanged();
}

void TCanvas::Flush() {
  if (pending_.empty()) return;
  QPainter& painter = Painter();
  const QLine* lines = pending_.data();
  for (const Run& run : runs_) {
    if (painterWidth_ != run.width || painterColor_ != run.color) {
      painter.setPen(PenFor(run.color, run.width));
      painterColor_ = run.color;
      painterWidth_ = run.width;
    }
    painter.drawLines(lines, run.lines);
    lines += run.lines;
  }
  pending_.clear();
  runs_.clear();
}

void TCanvas::SetClip(const QRegion& clip) {
  Flush();
  Painter().setClipRegion(clip);
}

void TCanvas::ClearClip() {
  Flush();
  if (painter_.isActive()) painter_.setClipping(false);
}

void TCanvas::End() {
  Flush();
  if (painter_.isActive()) painter_.end();
}

}  // namespace toolkit
