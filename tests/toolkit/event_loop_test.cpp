// The rules the layer's event loop keeps for every backend (event_loop.cpp),
// where the contract suite cannot reach them through a backend: the
// preconditions of Run and Post, and an error that escapes an event.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/toolkit/toolkit_support.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/exception.h"

namespace {

using namespace toolkit::backend;

struct NoEvents : WindowEvents {
  void Resized(int32_t, int32_t, int32_t) override {}
  void VisibilityChanged(bool) override {}
};

class EventLoop : public toolkittest::Headless {
 protected:
  ~EventLoop() override {
    if (!Started()) Start();
  }
};

std::string MessageOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const toolkit::Exception& e) {
    return e.Message;
  }
  return "nothing thrown";
}

TEST_F(EventLoop, RunAndPostNeedTheWindowSystemStarted) {
  NoEvents events;
  auto window = MakeWindow(events);
  Stop();
  bool ran = false;
  EXPECT_EQ(MessageOf([&] { Post([&] { ran = true; }); }),
            "an action cannot be queued: the window system is not started");
  EXPECT_EQ(MessageOf([&] { toolkit::backend::Run(window.get(), [&] { ran = true; }); }),
            "Run needs the window system started");
  Start();
  headless::RunPosted();
  EXPECT_FALSE(ran) << "a refused call left something to run";
}

// Whatever an event throws, of any type, is shown as a sentence and the
// loop goes on with what follows it.
TEST_F(EventLoop, AnErrorThatEscapesAnEventIsShownAndTheLoopGoesOn) {
  std::vector<std::string> log;
  Post([] { throw toolkit::Exception("The clock is stuck"); });
  Post([] { throw std::runtime_error("lost"); });
  Post([&] {
    log.push_back("after");
    Quit();
  });
  EXPECT_NO_THROW(toolkit::backend::Run(nullptr, [&] { log.push_back("ended"); }));
  EXPECT_EQ(log, (std::vector<std::string>{"after", "ended"}));
  EXPECT_EQ(headless::Backend().errors,
            (std::vector<std::u16string>{u"The clock is stuck", u"An unexpected error occurred."}));
}

// A timer's signals while its tick waits are that one tick.
TEST_F(EventLoop, SignalsWhileATickWaitsAreOneTick) {
  int ticks = 0;
  auto timer = MakeTimer([&] { ++ticks; });
  timer->Start(5);
  Post([] { headless::FireTimers(); });  // signals inside an event: they wait
  Post([] { headless::FireTimers(); });
  headless::RunPosted();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
