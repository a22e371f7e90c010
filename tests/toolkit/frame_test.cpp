// The surface on its way to the screen: what the canvas draws is presented
// within the handler's own wake-up, at most once a display frame, the last
// change also when no more drawing follows, and nothing while the window
// is off the screen.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/toolkit/toolkit_support.h"
#include "ui/gdmain.h"

namespace {

using toolkittest::WindowOf;

class FramePacing : public toolkittest::Headless {
 protected:
  FramePacing() {
    form.GDTimer->SetEnabled(false);             // the test alone draws
    form.SetFrameClock([this] { return now; });  // time moves only when the test says
    form.Show();
    headless::RunPosted();  // the first paint
    Passes();
  }
  // A short black line across the point, away from every control.
  void DrawAt(int x, int y) {
    form.Canvas->Pen->Color = toolkit::clBlack;
    form.Canvas->Pen->Width = 1;
    form.Canvas->MoveTo(x - 3, y);
    form.Canvas->LineTo(x + 3, y);
  }
  // Whether a presented area holds the device pixel under the logical point.
  bool Presented(int x, int y) const {
    for (const toolkit::DeviceRect& r : WindowOf(form).presented)
      if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) return true;
    return false;
  }
  // More than a display frame passes.
  void Passes() { now += std::chrono::milliseconds(40); }
  std::vector<toolkit::DeviceRect>& presented() { return WindowOf(form).presented; }

  toolkit::FrameClock::time_point now{};
  TGDForm form{toolkit::Application};
};

TEST_F(FramePacing, DrawingOutsideAHandlerIsPresentedByAnEventOfItsOwn) {
  presented().clear();
  DrawAt(200, 250);
  EXPECT_FALSE(Presented(200, 250));
  headless::RunPosted();
  EXPECT_TRUE(Presented(200, 250));
}

// The frame of a tick is presented as its handler returns, in the same
// wake-up: the program does not wake once more to show it.
TEST_F(FramePacing, ATickIsPresentedAsItsHandlerReturns) {
  presented().clear();
  toolkit::Dispatch(form.GDTimer->OnTimer, form.GDTimer);
  const BladePointXY tip = form.BladePoint(form.Clock.RotorAngle, 105);
  EXPECT_TRUE(Presented(tip.x, tip.y));
  EXPECT_EQ(headless::Waiting(), 0u);
}

// The headless window refreshes at 60 Hz: a frame is 16.67 ms.
TEST_F(FramePacing, DrawingIsPresentedOnceADisplayFrameHasPassed) {
  toolkit::Dispatch(form.GDTimer->OnTimer, form.GDTimer);  // a frame shown now
  presented().clear();
  now += std::chrono::microseconds(16600);
  toolkit::Dispatch([&](toolkit::TObject*) { DrawAt(200, 200); }, nullptr);
  EXPECT_FALSE(Presented(200, 200)) << "presented before a display frame had passed";
  now += std::chrono::microseconds(100);
  toolkit::Dispatch([&](toolkit::TObject*) { DrawAt(260, 200); }, nullptr);
  EXPECT_TRUE(Presented(200, 200)) << "held once a display frame had passed";
  EXPECT_TRUE(Presented(260, 200));
}

TEST_F(FramePacing, AtMostOneFrameADisplayFrameAndTheLastChangeIsShown) {
  presented().clear();
  toolkit::Dispatch(form.GDTimer->OnTimer, form.GDTimer);  // presented now
  ASSERT_EQ(presented().size(), 1u);
  toolkit::Dispatch([&](toolkit::TObject*) { DrawAt(200, 200); }, nullptr);  // the same frame
  EXPECT_EQ(presented().size(), 1u) << "a second frame within one display frame";
  EXPECT_FALSE(Presented(200, 200));
  headless::FireTimers();  // no more drawing follows: shown a frame later all the same
  EXPECT_TRUE(Presented(200, 200));
}

TEST_F(FramePacing, NothingIsSentWhileOffScreenAndAllOfItWhenBack) {
  WindowOf(form).SetOnScreen(false);
  presented().clear();
  for (int i = 0; i < 20; ++i) {
    Passes();
    toolkit::Dispatch(form.GDTimer->OnTimer, form.GDTimer);
  }
  headless::RunPosted();
  EXPECT_TRUE(presented().empty());
  const BladePointXY tip = form.BladePoint(form.Clock.RotorAngle, 105);
  WindowOf(form).SetOnScreen(true);
  EXPECT_TRUE(Presented(tip.x, tip.y));
  EXPECT_TRUE(Presented(150, 149));  // the first tick's hub, drawn while hidden
}

}  // namespace
