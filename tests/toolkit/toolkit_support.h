// Helpers for the tests of the component layer and the main form on the
// headless backend: the peers behind a form and its controls, and a canvas
// that records its lines.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/toolkit/headless_backend.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/canvas.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/form.h"

namespace toolkittest {

inline headless::Window& WindowOf(const toolkit::TForm& form) {
  return headless::PeerOf(form.Peer());
}

inline headless::Control& ControlOf(const toolkit::TControl& control) {
  return headless::PeerOf(control.Peer());
}

// Every test starts with nothing posted and no error shown.
class Headless : public testing::Test {
 protected:
  Headless() { headless::Reset(); }
  ~Headless() override { headless::Reset(); }
};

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
  void MoveTo(int x, int y) override { x_ = x, y_ = y; }
  void LineTo(int x, int y) override {
    strokes.push_back({x_, y_, x, y, Pen->Color, Pen->Width});
    x_ = x, y_ = y;
  }
  std::vector<Stroke> strokes;

 private:
  int x_ = 0, y_ = 0;
};

}  // namespace toolkittest
