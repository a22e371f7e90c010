// A form's drawing surface: a retained image and one pen.
//
// Lines go into the image without antialiasing, in the order drawn, and
// stay there until overdrawn; the same line drawn twice covers the same
// pixels. They are put in by the batch (see Flush), always before the
// image is read, shown or replaced.
// The pen's colour and width stay in force for every following line. The
// canvas records which area changed so that the form can show it.
//
// Coordinates and widths are logical pixels. On a screen of more pixels per
// logical pixel the image has that many more (its device pixel ratio), and
// lines are drawn at the screen's own resolution: a pen is a whole number
// of device pixels wide, the logical width times the ratio rounded to the
// nearest (half up), so that every line of one width is equally wide
// wherever it falls.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>

#include <functional>
#include <utility>
#include <vector>

#include "ui/toolkit/qt/qt_colors.h"

namespace toolkit {

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

class TCanvas {
 public:
  explicit TCanvas(QImage& surface);
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  virtual void MoveTo(int x, int y);
  // A straight line from the current position to (x, y) with the pen in
  // force; (x, y) becomes the current position.
  virtual void LineTo(int x, int y);

  TPen* const Pen = &pen_;

  // Used by the form: lines land only inside the clip while one is set.
  void SetClip(const QRegion& clip);
  void ClearClip();
  // Puts every line drawn so far into the image. Lines are kept, in their
  // order and with their pens, until the image is read or shown, a clip
  // is set or some hundred lines wait, and then put in together: that
  // costs far less than one by one, each time the program wakes up, and
  // covers the same pixels.
  void Flush();
  // Ends drawing for now, so that the image may be shown or replaced.
  void End();
  // The area changed since the last call, in logical pixels.
  QRect TakeChanged() { return std::exchange(changed_, QRect()); }
  // Called after every line.
  std::function<void()> OnChanged;

  // The device pixels of a pen of the given logical width on this surface.
  static int DeviceWidth(int width, qreal devicePixelRatio);

 private:
  QPainter& Painter();
  const QPen& PenFor(TColor color, int width);

  QImage& surface_;
  QPainter painter_;
  TPen pen_;
  TColor painterColor_ = 0;
  int painterWidth_ = -1;
  QPoint position_;
  QRect changed_;
  static constexpr size_t kMostPending = 256;
  std::vector<QLine> pending_;  // drawn, not yet in the image
  struct Run {                  // lines of one pen in a row
    TColor color;
    int width;
    int lines;
  };
  std::vector<Run> runs_;
  struct CachedPen {
    TColor color;
    int width;
    qreal devicePixelRatio;
    QPen pen;
  };
  std::vector<CachedPen> pens_;  // the few pens a program uses, made once
};

}  // namespace toolkit
