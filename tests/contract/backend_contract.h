// What every backend promises the component layer (ui/toolkit/backend.h),
// as one suite run on each: posted actions keep their order, Run ends
// through `ended` once, no event reaches the layer inside a call, missed
// ticks are not made up, the error box completes through the loop, a
// control keeps its text and measures text at once, which calls throw, and
// Stop's end of the system with a fresh start after it. It uses nothing but
// backend.h and GoogleTest, so that any backend, desktop or hosted, can run it.
//
// A backend's tests instantiate it with a driver, the user and the clock
// of that system:
//
//   struct MyDriver {
//     // Lets the loop deliver events until `done` holds, or 10 s of the
//     // driver's clock have gone by; whether it held.
//     bool RunUntil(WindowPeer& window, const std::function<bool()>& done);
//     // Keeps the GUI thread busy for this long, as a slow handler would.
//     void Stall(int milliseconds);
//     // Milliseconds on the clock the backend's timers follow.
//     int64_t Now();
//     // The user closes the window (its close box), from inside the loop.
//     void Close(WindowPeer& window);
//     // The user (or the window system) gives the shown window this client
//     // size, from outside any call of the interface.
//     void Resize(WindowPeer& window, int32_t width, int32_t height);
//     // The user presses OK on the next error box once `ready` holds (read
//     // from any thread: what it reads is atomic).
//     void PressOkWhen(std::function<bool()> ready);
//   };
//   namespace contract {
//   INSTANTIATE_TYPED_TEST_SUITE_P(Mine, BackendContract, MyDriver);
//   }
//
// The window system is started before the suite runs; a test that stops it
// starts it again.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/contract/run_until.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/exception.h"

namespace contract {

using namespace toolkit::backend;

// A window's events, with a check that none arrives inside a call of the
// interface: the test marks each call it makes.
struct WatchedWindow : WindowEvents {
  void Resized(int32_t width, int32_t height, int32_t) override {
    if (!inCall.empty()) insideCalls.push_back("Resized during " + inCall);
    sizes.push_back({width, height});
  }
  void VisibilityChanged(bool onScreen) override {
    if (!inCall.empty()) insideCalls.push_back("VisibilityChanged during " + inCall);
    shown.push_back(onScreen);
  }
  // Runs one call of the interface, marked.
  template <class Call>
  void During(const std::string& name, Call&& call) {
    inCall = name;
    call();
    inCall.clear();
  }
  struct Size {
    int32_t width, height;
    bool operator==(const Size&) const = default;
  };
  std::string inCall;
  std::vector<std::string> insideCalls;
  std::vector<Size> sizes;
  std::vector<bool> shown;
};

template <class Driver>
class BackendContract : public testing::Test {
 protected:
  BackendContract() { window->SetClientSize(300, 298); }
  // Runs the loop for the window until `done`; with a loop the backend owns
  // Run returns by then, with a host's the driver lets the host run.
  bool RunUntil(const std::function<bool()>& done) { return driver.RunUntil(*window, done); }

  Driver driver;
  WatchedWindow events;
  std::unique_ptr<WindowPeer> window = MakeWindow(events);
};

TYPED_TEST_SUITE_P(BackendContract);

// In the order posted, one at a time, after the event now being handled:
// an action posted by an action runs after those already waiting.
TYPED_TEST_P(BackendContract, PostedActionsRunInOrderAfterTheCurrentOne) {
  std::vector<int> order;
  Post([&] {
    order.push_back(1);
    Post([&] { order.push_back(4); });
    order.push_back(2);
  });
  Post([&] { order.push_back(3); });
  EXPECT_TRUE(order.empty()) << "an action ran inside Post";
  EXPECT_TRUE(this->RunUntil([&] { return order.size() == 4; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// Quit ends Run and the user's closing of the main window too; either way
// `ended` runs once, from the loop, never inside the call that ended it.
TYPED_TEST_P(BackendContract, RunEndsThroughEndedOnceOnQuitOrClose) {
  for (const bool byUser : {false, true}) {
    SCOPED_TRACE(byUser ? "closed by the user" : "Quit");
    std::vector<std::string> log;
    this->window->Show();
    Post([&] {
      if (byUser)
        this->driver.Close(*this->window);
      else
        Quit();
      log.push_back("returned");
    });
    Run(this->window.get(), [&] { log.push_back("ended"); });
    if (Loop() == LoopKind::kHost) {
      EXPECT_TRUE(log.empty()) << "a host's Run returns before anything runs";
      EXPECT_TRUE(this->RunUntil([&] { return log.size() >= 2; }));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"returned", "ended"}));
    this->window = MakeWindow(this->events);  // a closed window is not shown again
  }
}

// No event reaches the layer from inside a call: a resize or a show that
// the window system reports during the call comes through the loop.
TYPED_TEST_P(BackendContract, NoEventArrivesInsideACall) {
  WatchedWindow& e = this->events;
  WindowPeer& w = *this->window;
  e.During("SetClientSize before Show", [&] { w.SetClientSize(320, 300); });
  e.During("SetCaption", [&] { w.SetCaption(u"Gyrodial"); });
  e.During("SetFont", [&] { w.SetFont(u"MS Sans Serif", 11); });
  e.During("SetColor", [&] { w.SetColor(0xFFEFEFEF); });
  struct : ControlEvents {
  } none;
  std::unique_ptr<ControlPeer> button, picker;
  e.During("MakeControl", [&] {
    button = w.MakeControl(ControlKind::kButton, none);
    picker = w.MakeControl(ControlKind::kTimePicker, none);
  });
  e.During("control calls", [&] {
    button->SetBounds({8, 8, 75, 25});
    button->SetText(u"Set Time");
    button->SetAccessibleName(u"Set Time");
    picker->SetBounds({8, 40, 90, 23});
    picker->SetTimeOfDay(12 * 3600 * 1000);
    picker->SetVisible(true);
  });
  e.During("SetTabOrder", [&] { w.SetTabOrder({button.get(), picker.get()}); });
  e.During("Show", [&] { w.Show(); });
  std::unique_ptr<SurfacePeer> surface;
  e.During("MakeSurface", [&] { surface = w.MakeSurface(320, 300, toolkit::kBaseDpi); });
  e.During("Present", [&] { w.Present({0, 0, 320, 300}); });
  e.During("SetClientSize when shown", [&] { w.SetClientSize(330, 310); });
  e.During("MakeSurface of the new size", [&] { surface = w.MakeSurface(330, 310, w.Dpi()); });
  EXPECT_EQ(w.ClientWidth(), 330);
  EXPECT_EQ(w.ClientHeight(), 310);
  this->driver.Resize(w, 340, 320);
  const WatchedWindow::Size last{340, 320};
  EXPECT_TRUE(this->RunUntil([&] { return !e.sizes.empty() && e.sizes.back() == last; }))
      << "the size the user gave was never reported";
  EXPECT_EQ(e.insideCalls, std::vector<std::string>{});
  EXPECT_EQ(w.ClientWidth(), 340);
  EXPECT_EQ(w.ClientHeight(), 320);
}

// What the backend answers from its own state is what it last reported.
TYPED_TEST_P(BackendContract, OnScreenIsWhatVisibilityChangedSaid) {
  EXPECT_FALSE(this->window->OnScreen()) << "on screen before it was shown";
  this->window->Show();
  EXPECT_TRUE(this->RunUntil([&] { return !this->events.shown.empty(); }))
      << "a window shown never said whether it is on screen";
  const bool reported = this->events.shown.empty() ? false : this->events.shown.back();
  EXPECT_EQ(this->window->OnScreen(), reported);
  EXPECT_GT(this->window->RefreshRate(), 0.0);
}

// A tick for each signal the timer gives: a handler that holds the thread
// for 20 periods gets one late tick after it, not 20 made up at once.
TYPED_TEST_P(BackendContract, MissedTicksAreNotMadeUp) {
  std::vector<int64_t> ticks;
  int64_t stallEnded = -1;
  auto timer = MakeTimer([&] {
    ticks.push_back(this->driver.Now());
    if (stallEnded < 0 && ticks.size() == 3) {
      this->driver.Stall(100);
      stallEnded = this->driver.Now();
    }
  });
  timer->Start(5);
  this->window->Show();
  ASSERT_TRUE(
      this->RunUntil([&] { return stallEnded >= 0 && this->driver.Now() >= stallEnded + 20; }));
  timer->Stop();
  int soon = 0;  // ticks within 20 ms of the stall's end: four at 5 ms, a little more if late
  for (const int64_t at : ticks)
    if (at >= stallEnded && at < stallEnded + 20) ++soon;
  EXPECT_LE(soon, 6) << "ticks were made up after the stall";
}

// The error box: `closed` runs from the loop once OK is pressed, never
// inside ShowError; the clock ticks and posted actions run while it shows.
TYPED_TEST_P(BackendContract, TheErrorBoxCompletesThroughTheLoop) {
  std::atomic<int> ticks = 0, before = -1, closedAt = -1;
  std::atomic<bool> posted = false, closedInside = false;
  auto timer = MakeTimer([&] { ++ticks; });
  timer->Start(5);
  this->window->Show();
  this->driver.PressOkWhen([&] { return before >= 0 && ticks >= before + 10 && posted; });
  Post([&] {
    Post([&] { posted = true; });
    before = ticks.load();
    ShowError(u"Heure réglé à 9 heures: ça ne va pas.", [&] { closedAt = ticks.load(); });
    closedInside = closedAt >= 0;
  });
  EXPECT_TRUE(this->RunUntil([&] { return closedAt >= 0; }));
  timer->Stop();
  EXPECT_FALSE(closedInside) << "closed ran inside ShowError";
  EXPECT_TRUE(posted);
  EXPECT_GE(closedAt - before, 10) << "the clock stood still under the box";
}

// A control's text is its own copy, exactly as set; text is measured as
// soon as asked, a longer text wider, every line at least a line high.
TYPED_TEST_P(BackendContract, ControlsKeepTheirTextAndMeasureAtOnce) {
  struct : ControlEvents {
  } none;
  const std::u16string texts[] = {u"Heure réglé à 17 heures, 5 minutes et 12 secondes.", u"A & B",
                                  u""};
  for (const ControlKind kind : {ControlKind::kLabel, ControlKind::kButton, ControlKind::kEdit}) {
    SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)));
    auto control = this->window->MakeControl(kind, none);
    for (const std::u16string& text : texts) {
      control->SetText(text);
      EXPECT_TRUE(control->Text() == text);
    }
    const TextExtent shortText = control->MeasureText(u"h:");
    const TextExtent longText = control->MeasureText(u"Heure réglé à 17 heures");
    const TextExtent empty = control->MeasureText(u"");
    EXPECT_GT(shortText.width, 0);
    EXPECT_GT(shortText.height, 0);
    EXPECT_GT(longText.width, shortText.width);
    EXPECT_EQ(longText.height, shortText.height);
    EXPECT_EQ(empty.height, shortText.height);
  }
}

// Run with no window (the start-up's error box) ends on Quit alone, after
// what was posted before it, and runs `ended` once.
TYPED_TEST_P(BackendContract, RunWithoutAWindowEndsOnlyOnQuit) {
  std::vector<std::string> log;
  Post([&] {
    log.push_back("first");
    Post([&] {
      log.push_back("second");
      Quit();
      Quit();  // once ended is enough
    });
  });
  Run(nullptr, [&] { log.push_back("ended"); });
  if (Loop() == LoopKind::kHost) this->RunUntil([&] { return log.size() >= 3; });
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "ended"}));
}

// Run refuses a window it did not make, and runs no `ended` then.
TYPED_TEST_P(BackendContract, RunThrowsForAWindowItDidNotMake) {
  struct Foreign : WindowPeer {
    std::unique_ptr<ControlPeer> MakeControl(ControlKind, ControlEvents&) override { return {}; }
    void SetTabOrder(const std::vector<ControlPeer*>&) override {}
    void SetCaption(const std::u16string&) override {}
    void SetClientSize(int32_t, int32_t) override {}
    int32_t ClientWidth() const override { return 0; }
    int32_t ClientHeight() const override { return 0; }
    int32_t Dpi() const override { return toolkit::kBaseDpi; }
    void SetColor(uint32_t) override {}
    void SetFont(const std::u16string&, int32_t) override {}
    std::unique_ptr<SurfacePeer> MakeSurface(int32_t, int32_t, int32_t) override { return {}; }
    void Show() override {}
    bool OnScreen() const override { return false; }
    void Present(const toolkit::DeviceRect&) override {}
    double RefreshRate() const override { return 60; }
  } foreign;
  bool ended = false;
  EXPECT_THROW(Run(&foreign, [&] { ended = true; }), toolkit::Exception);
  EXPECT_FALSE(ended);
}

// Stop ends the window system: Started says so, Post is refused, and what
// waited is dropped rather than delivered after the next Start; started
// again, windows, timers and posted actions work afresh. (A page's Stop is
// its program's end for good: the web's run leaves this test out.)
TYPED_TEST_P(BackendContract, StopEndsTheSystemAndAStartAfterIsFresh) {
  bool stale = false, fresh = false;
  int ticks = 0;
  auto timer = MakeTimer([&] { ++ticks; });
  timer->Start(5);
  this->window->Show();
  Post([&] { stale = true; });
  timer.reset();
  this->window.reset();  // every window and timer is gone before Stop
  Stop();
  EXPECT_FALSE(Started());
  EXPECT_THROW(Post([] {}), toolkit::Exception);
  Start();
  ASSERT_TRUE(Started());
  this->window = MakeWindow(this->events);
  this->window->SetClientSize(300, 298);
  this->window->Show();
  timer = MakeTimer([&] { ++ticks; });
  timer->Start(5);
  Post([&] { fresh = true; });
  EXPECT_TRUE(this->RunUntil([&] { return fresh && ticks >= 3; }))
      << "started again, posted " << (fresh ? "ran" : "never ran") << ", " << ticks << " ticks";
  timer->Stop();
  EXPECT_FALSE(stale) << "an action posted before Stop ran after the next Start";
}

REGISTER_TYPED_TEST_SUITE_P(BackendContract, PostedActionsRunInOrderAfterTheCurrentOne,
                            RunEndsThroughEndedOnceOnQuitOrClose, NoEventArrivesInsideACall,
                            OnScreenIsWhatVisibilityChangedSaid, MissedTicksAreNotMadeUp,
                            TheErrorBoxCompletesThroughTheLoop,
                            ControlsKeepTheirTextAndMeasureAtOnce, RunWithoutAWindowEndsOnlyOnQuit,
                            RunThrowsForAWindowItDidNotMake,
                            StopEndsTheSystemAndAStartAfterIsFresh);

}  // namespace contract
