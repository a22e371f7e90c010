// The web backend's tests in a browser: the backend contract, and a
// handler's error through the page's dialog, run in the page's dedicated
// Worker behind the real page (tests/web/contract.test.mjs drives it). The
// browser owns the loop, so a test waits for it with its stack kept
// (emscripten_sleep, this program being built with ASYNCIFY): timers,
// posted actions and the page's messages run meanwhile, as in the program.
#include <emscripten/emscripten.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tests/contract/backend_contract.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/handlers.h"
#include "ui/toolkit/text.h"

// What the test tells the browser test, as operations for the page that it
// adds there; queued behind what the Worker has yet to send, so that the
// page has, say, the error dialog before it is asked to press OK on it.
EM_JS(void, contract_press_ok, (), {
  gdQueue(['contractPressOk']);
  gdFlush();
});
EM_JS(void, contract_exit, (int status), {
  gdQueue([ 'contractExit', status ]);
  gdFlush();
});
// What the test itself changed (outside any event of the loop) goes to the
// page before the test waits.
EM_JS(void, contract_flush, (), { gdFlush(); });

namespace {

using namespace toolkit::backend;

// The page's user and the Worker's clock (performance.now, which its
// timers follow).
class WebDriver {
 public:
  // Sleeps a millisecond at a time, the browser's loop running meanwhile,
  // until `done` holds or 10 s have gone by; presses OK once `ready` holds.
  bool RunUntil(WindowPeer&, const std::function<bool()>& done) {
    for (const int64_t limit = Now() + 10000;;) {
      if (ready_ && ready_()) {
        ready_ = nullptr;
        contract_press_ok();
      }
      if (done()) return true;
      if (Now() > limit) return false;
      contract_flush();
      emscripten_sleep(1);
    }
  }
  // Holds the Worker, as a slow handler would: nothing else runs there.
  void Stall(int milliseconds) {
    const double end = emscripten_get_now() + milliseconds;
    while (emscripten_get_now() < end) {
    }
  }
  int64_t Now() const { return static_cast<int64_t>(emscripten_get_now()); }
  // A page's form has no close box: the user closes the tab, and the
  // Worker ends with it at once, with nothing of the program run. The one
  // end the program itself sees is Quit's, so the user's closing is that.
  void Close(WindowPeer&) { Quit(); }
  // A page's form has no frame to drag either: its size is the program's,
  // and the page reports each new one as a window system would.
  void Resize(WindowPeer& window, int32_t width, int32_t height) {
    window.SetClientSize(width, height);
  }
  // The browser test clicks the dialog's OK when told (a real click, whose
  // answer comes back as the page's message).
  void PressOkWhen(std::function<bool()> ready) { ready_ = std::move(ready); }

 private:
  std::function<bool()> ready_;
};

struct NoWindowEvents : WindowEvents {
  void Resized(int32_t, int32_t, int32_t) override {}
  void VisibilityChanged(bool) override {}
};
struct NoControlEvents : ControlEvents {};

// A handler's error shows in the page's dialog under the program's title,
// its accented text intact (the browser test checks what the dialog
// shows), while the Worker's timer ticks on and writes a label behind it;
// OK completes it, so that the next box's OK completes that one.
TEST(WebErrorBox, AHandlersErrorShowsInThePagesDialogWhileTheClockTicks) {
  WebDriver driver;
  NoWindowEvents events;
  NoControlEvents none;
  auto window = MakeWindow(events);
  window->SetClientSize(240, 60);
  auto label = window->MakeControl(ControlKind::kLabel, none);
  label->SetBounds({8, 8, 200, 20});
  window->Show();
  int ticks = 0, shownAt = -1;
  auto timer = MakeTimer([&] {
    ++ticks;
    label->SetText(toolkit::ToUtf16(toolkit::IntToStr(ticks)));
  });
  timer->Start(5);
  bool nextClosed = false;
  Post([&] {
    toolkit::Dispatch(
        [&](toolkit::TObject*) {
          shownAt = ticks;
          throw toolkit::Exception(toolkit::FromUtf16(u"Le réglage a échoué : ça ne va pas."));
        },
        nullptr);
    ShowError(u"Une autre erreur.", [&] { nextClosed = true; });
  });
  const auto ticked = [&] { return shownAt >= 0 && ticks >= shownAt + 20; };
  driver.PressOkWhen(ticked);
  ASSERT_TRUE(driver.RunUntil(*window, ticked)) << "the clock stood still under the dialog";
  driver.PressOkWhen([] { return true; });
  EXPECT_TRUE(driver.RunUntil(*window, [&] { return nextClosed; }));
  timer->Stop();
}

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Web, BackendContract, WebDriver);
}  // namespace contract

// The window system is started for the whole run, as the suite expects; the
// status goes to the browser test (a page has no exit status). A page's
// Stop ends its program for good (the page says so, and only loading it
// again starts it), so the contract's start after Stop is left out here.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(filter, "-*StopEndsTheSystemAndAStartAfterIsFresh*");
  toolkit::backend::Start();
  const int status = RUN_ALL_TESTS();
  contract_exit(status);
  return status;
}
