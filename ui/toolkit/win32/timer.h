// Periodic timers on waitable timer objects, whose signals the backend's
// loop reports to the layer: RunLoop waits on their handles (during a
// nested loop of the system's, the relay of tick_relay.h does).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/toolkit/backend.h"

namespace toolkit::backend::win32 {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION (Windows 10 1803), missing from
// mingw-w64's headers: the timer keeps its period to well under a
// millisecond instead of the system's 15.6 ms clock.
constexpr DWORD kHighResolutionTimer = 0x00000002;

class Timer final : public TimerPeer {
 public:
  Timer(std::function<void()> tick, HANDLE handle);
  ~Timer() override;
  void Start(int32_t milliseconds) override;
  void Stop() override;

  HANDLE Handle() const { return handle_; }
  bool Running() const { return running_; }
  uint64_t Serial() const { return serial_; }

 private:
  friend void Tick(uint64_t serial);
  // Shared, so that a tick that destroys its own timer runs to its end.
  std::shared_ptr<const std::function<void()>> tick_;
  HANDLE handle_;
  uint64_t serial_;
  bool running_ = false;
};

// MakeTimer with the timer objects made by `create` (CreateWaitableTimerExW
// with these flags, for MakeTimer): the precise kind first, then, where the
// system refuses it, a plain one with the system's timer resolution raised
// to 1 ms for the rest of the program. The tests give a `create` that
// refuses, as an older system or one out of handles would.
using TimerCreation = HANDLE (*)(DWORD flags);
std::unique_ptr<TimerPeer> MakeTimerWith(std::function<void()> tick, TimerCreation create);

// The running timers' handles and serials, at most `limit` of them.
struct WaitList {
  std::vector<HANDLE> handles;
  std::vector<uint64_t> serials;
};
WaitList RunningTimers(size_t limit);

// Runs the tick of the timer with this serial, if it exists and runs: one
// signal of its timer object, however many periods it stood for.
void Tick(uint64_t serial);

// Gives back the timer resolution raised for plain timers (Stop).
void EndRaisedTimerResolution();

}  // namespace toolkit::backend::win32
