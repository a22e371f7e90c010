// The surface on its way to the screen: what the canvas draws reaches the
// window's paint, within the handler's own wake-up, and the last change
// also when no more drawing follows.
#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>

#include "tests/ui/ui_support.h"
#include "ui/gdmain.h"

namespace {

// Records the areas the form paints.
class PaintRecorder : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted |= static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion painted;
};

class FramePacing : public testing::Test {
 protected:
  void SetUp() override {
    form.GDTimer->SetEnabled(false);  // the test alone draws
    form.installEventFilter(&paints);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(uitest::WaitFor([&] { return paints.painted.contains(QPoint(200, 250)); }));
  }
  void TearDown() override { form.hide(); }
  // A short black line across the point, away from every control.
  void DrawAt(int x, int y) {
    form.Canvas->Pen->Color = toolkit::clBlack;
    form.Canvas->Pen->Width = 1;
    form.Canvas->MoveTo(x - 3, y);
    form.Canvas->LineTo(x + 3, y);
  }
  bool PaintReaches(int x, int y) {
    return uitest::WaitFor([&] { return paints.painted.contains(QPoint(x, y)); }, 2000);
  }

  TGDForm form{toolkit::Application};
  PaintRecorder paints;
};

TEST_F(FramePacing, DrawingReachesThePaint) {
  paints.painted = QRegion();
  DrawAt(200, 250);
  EXPECT_TRUE(PaintReaches(200, 250));
  // A tick, as the timer runs it.
  paints.painted = QRegion();
  form.GDTimerTimer(nullptr);
  const BladePointXY tip = form.BladePoint(form.Clock.RotorAngle, 105);
  EXPECT_TRUE(PaintReaches(tip.x, tip.y));
}

// The frame of a tick is painted as its handler returns, in the same
// wake-up: the program does not wake once more to show it.
TEST_F(FramePacing, ATickIsPaintedAsItsHandlerReturns) {
  QTest::qWait(40);  // a display frame has passed since the last was shown
  paints.painted = QRegion();
  toolkit::Dispatch(form.GDTimer->OnTimer, form.GDTimer);
  const BladePointXY tip = form.BladePoint(form.Clock.RotorAngle, 105);
  EXPECT_TRUE(paints.painted.contains(QPoint(tip.x, tip.y)));
}

TEST_F(FramePacing, TheLastChangeIsShownWhenNoMoreDrawingFollows) {
  paints.painted = QRegion();
  DrawAt(200, 250);  // goes to the screen in this frame
  DrawAt(240, 250);
  ASSERT_TRUE(PaintReaches(240, 250));
  paints.painted = QRegion();
  DrawAt(200, 200);  // within the same display frame: waits, but not for ever
  EXPECT_TRUE(PaintReaches(200, 200));
}

}  // namespace
