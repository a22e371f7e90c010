// Periodic timers on waitable timer objects, and the timer resolution.
#include "ui/toolkit/win32/timer.h"

#include <mmsystem.h>

#include <algorithm>
#include <map>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/win32/error_text.h"
#include "ui/toolkit/win32/tick_relay.h"

namespace toolkit::backend::win32 {
namespace {

// Every live timer by its serial: a tick is looked up here when it is due,
// since an earlier tick of the same wake-up may have destroyed its timer.
std::map<uint64_t, Timer*>& Timers() {
  static std::map<uint64_t, Timer*> timers;
  return timers;
}
uint64_t nextSerial = 1;
bool resolutionRaised = false;

}  // namespace

Timer::Timer(std::function<void()> tick, HANDLE handle)
    : tick_(std::make_shared<const std::function<void()>>(std::move(tick))),
      handle_(handle),
      serial_(nextSerial++) {
  Timers()[serial_] = this;
}

Timer::~Timer() {
  Stop();
  Timers().erase(serial_);
  // The helper thread waits on duplicates of its own, so closing this one
  // never pulls a handle from under a wait.
  CloseHandle(handle_);
}

void Timer::Start(int32_t milliseconds) {
  const LONG period = std::max<int32_t>(milliseconds, 1);
  // Relative, in units of 100 ns. Setting the timer also clears a signal
  // left over from before, so a restart does not tick at once.
  LARGE_INTEGER due;
  due.QuadPart = -10000LL * period;
  if (!SetWaitableTimer(handle_, &due, period, nullptr, nullptr, FALSE)) {
    // Stays stopped; the layer shows why.
    events::ReportError(
        std::make_exception_ptr(Exception("the timer cannot be started: " + LastErrorText())));
    return;
  }
  running_ = true;
  RunningTimersChanged();
}

void Timer::Stop() {
  if (!running_) return;
  CancelWaitableTimer(handle_);
  running_ = false;
  RunningTimersChanged();
}

std::unique_ptr<TimerPeer> MakeTimerWith(std::function<void()> tick, TimerCreation create) {
  HANDLE handle = create(kHighResolutionTimer);
  if (!handle) {
    // Before Windows 10 1803 the precise kind does not exist; a plain timer
    // keeps to 1 ms only while the system's timer resolution is raised.
    handle = create(0);
    if (!handle) throw Exception("the system cannot provide a timer: " + LastErrorText());
    if (!resolutionRaised) resolutionRaised = timeBeginPeriod(1) == TIMERR_NOERROR;
  }
  return std::make_unique<Timer>(std::move(tick), handle);
}

WaitList RunningTimers(size_t limit) {
  WaitList list;
  for (const auto& [serial, timer] : Timers()) {
    if (list.handles.size() == limit) break;
    if (!timer->Running()) continue;
    list.handles.push_back(timer->Handle());
    list.serials.push_back(serial);
  }
  return list;
}

void Tick(uint64_t serial) {
  const auto found = Timers().find(serial);
  if (found == Timers().end() || !found->second->running_) return;
  // The tick may destroy its own timer: nothing of it is touched after.
  const auto tick = found->second->tick_;
  (*tick)();
}

void EndRaisedTimerResolution() {
  if (resolutionRaised) timeEndPeriod(1);
  resolutionRaised = false;
}

}  // namespace toolkit::backend::win32

namespace toolkit::platform {

std::unique_ptr<backend::TimerPeer> MakeTimer(std::function<void()> signal) {
  return backend::win32::MakeTimerWith(std::move(signal), [](DWORD flags) {
    return CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS);
  });
}

}  // namespace toolkit::platform
