// Timers: ticks through the loop, one per signal; stopping, restarting and
// a timer destroyed by its own tick; the plain timer where the precise kind
// is refused, and the error when there is no timer at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/win32_backend/support.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/win32/timer.h"

namespace toolkit::backend::win32::testing {
namespace {

// Timer objects as a system before Windows 10 1803 makes them: the precise
// kind refused, the plain one made (and the flags asked for, kept).
std::vector<DWORD> asked;
HANDLE PlainOnly(DWORD flags) {
  asked.push_back(flags);
  if (flags & kHighResolutionTimer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS);
}

// A system out of timer objects.
HANDLE None(DWORD) {
  SetLastError(ERROR_NO_SYSTEM_RESOURCES);
  return nullptr;
}

TEST(Timer, TicksThroughTheLoopUntilStopped) {
  Form form;
  int ticks = 0;
  auto timer = MakeTimer([&] { ++ticks; });
  timer->Start(5);
  EXPECT_TRUE(RunUntil(*form.window, [&] { return ticks >= 20; }));
  timer->Stop();
  const int stoppedAt = ticks;
  RunTicks(*form.window, 20);
  EXPECT_EQ(ticks, stoppedAt);
  // Started again, it ticks again.
  timer->Start(5);
  EXPECT_TRUE(RunUntil(*form.window, [&] { return ticks >= stoppedAt + 5; }));
}

// A tick kept waiting far longer than its period is followed by one tick,
// not by one for each period missed: the next event after it is the one
// posted from the late tick.
TEST(Timer, ALateTickIsOneTick) {
  Form form;
  int ticks = 0, ticksBeforePosted = -1;
  auto timer = MakeTimer([&] {
    if (++ticks != 3) return;
    Sleep(100);  // twenty periods
    Post([&] { ticksBeforePosted = ticks - 3; });
  });
  timer->Start(5);
  EXPECT_TRUE(RunUntil(*form.window, [&] { return ticksBeforePosted >= 0; }));
  EXPECT_LE(ticksBeforePosted, 1);
}

// While the user drags or sizes the window, or has its menu open, the
// system runs a loop of its own that only dispatches messages; the clock
// ticks on through it. The test does as the system does, from a message
// the loop dispatches (a thread timer's, as DefWindowProc runs its loop
// from the message that starts the drag), not from inside one of the
// layer's events: the message that opens the loop, then such a loop until
// ten ticks have come (or 10 s), then the message that closes it.
struct SystemLoop {
  const char* name;
  UINT enter, leave;
};

std::function<void()> fromTheLoop;  // what the thread timer's procedure runs, once
void CALLBACK RunFromTheLoop(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  std::exchange(fromTheLoop, nullptr)();
}

class TimerInSystemLoop : public ::testing::TestWithParam<SystemLoop> {};

TEST_P(TimerInSystemLoop, TicksGoOn) {
  Form form;
  form.window->Show();
  int ticks = 0, ticksInLoop = -1;
  auto timer = MakeTimer([&] { ++ticks; });
  timer->Start(5);
  fromTheLoop = [&] {
    SendMessageW(form.Handle(), GetParam().enter, 0, 0);
    const int before = ticks;
    const ULONGLONG limit = GetTickCount64() + 10000;
    while (ticks < before + 10 && GetTickCount64() < limit) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    SendMessageW(form.Handle(), GetParam().leave, 0, 0);
    ticksInLoop = ticks - before;
    Quit();
  };
  ASSERT_NE(SetTimer(nullptr, 0, 1, RunFromTheLoop), 0u);
  backend::Run(form.window.get(), [] {});
  EXPECT_GE(ticksInLoop, 10);
}

INSTANTIATE_TEST_SUITE_P(Loops, TimerInSystemLoop,
                         ::testing::Values(SystemLoop{"MoveOrSize", WM_ENTERSIZEMOVE,
                                                      WM_EXITSIZEMOVE},
                                           SystemLoop{"Menu", WM_ENTERMENULOOP, WM_EXITMENULOOP}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Timer, TwoTimersBothTick) {
  Form form;
  int fast = 0, slow = 0;
  auto first = MakeTimer([&] { ++fast; });
  auto second = MakeTimer([&] { ++slow; });
  first->Start(5);
  second->Start(7);
  EXPECT_TRUE(RunUntil(*form.window, [&] { return fast >= 10 && slow >= 10; }));
}

TEST(Timer, ATickMayDestroyItsOwnTimer) {
  Form form;
  // What the tick holds lives until the tick returns, its timer gone or not.
  struct Held {
    bool* alive;
    explicit Held(bool* flag) : alive(flag) {}
    Held(const Held& other) : alive(other.alive) {}
    ~Held() { *alive = false; }
  };
  bool alive = true;
  int ticks = 0;
  std::unique_ptr<TimerPeer> timer;
  timer = MakeTimer([&, held = Held(&alive)] {
    ++ticks;
    alive = true;
    timer.reset();
    EXPECT_TRUE(alive) << "the tick's own state went with its timer";
  });
  timer->Start(5);
  RunTicks(*form.window, 20);
  EXPECT_EQ(ticks, 1);
}

TEST(Timer, APlainTimerWhereThePreciseKindIsRefused) {
  Form form;
  int ticks = 0;
  asked.clear();
  auto timer = MakeTimerWith([&] { ++ticks; }, PlainOnly);
  EXPECT_EQ(asked, (std::vector<DWORD>{kHighResolutionTimer, 0}));
  timer->Start(5);
  EXPECT_TRUE(RunUntil(*form.window, [&] { return ticks >= 10; }));
}

TEST(Timer, NoTimerAtAllIsAnError) {
  try {
    MakeTimerWith([] {}, None);
    FAIL() << "a timer was made";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message.find("cannot provide a timer"), std::string::npos) << e.Message;
  }
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
