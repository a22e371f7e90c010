// Helpers for the window tests: answering error boxes, waiting on the event
// loop, and recording what is drawn on a canvas.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/canvas.h"

namespace uitest {

// Closes every error box that opens while it lives, keeping their texts.
class ErrorBoxes {
 public:
  ErrorBoxes() {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      texts.push_back(box->text());
      box->button(QMessageBox::Ok)->click();
    });
    timer_.start();
  }
  std::vector<QString> texts;

 private:
  QTimer timer_;
};

// Runs the event loop until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > milliseconds) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

struct Stroke {
  int x0, y0, x1, y1;
  toolkit::TColor color;
  int width;
  bool operator==(const Stroke&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Stroke& s) {
  return out << "(" << s.x0 << ", " << s.y0 << ")-(" << s.x1 << ", " << s.y1 << ") colour "
             << std::hex << s.color << std::dec << " width " << s.width;
}

// A canvas that records its lines instead of drawing them.
class RecordingCanvas : public toolkit::TCanvas {
 public:
  RecordingCanvas() : TCanvas(image_) {}
  void MoveTo(int x, int y) override { x_ = x, y_ = y; }
  void LineTo(int x, int y) override {
    strokes.push_back({x_, y_, x, y, Pen->Color, Pen->Width});
    x_ = x, y_ = y;
  }
  std::vector<Stroke> strokes;

 private:
  QImage image_;
  int x_ = 0, y_ = 0;
};

}  // namespace uitest
