// The timers' ticks during a nested loop of the system's (a message box, a
// window being moved or sized, a menu): a helper thread waits on the
// running timers instead of Run and posts each tick to the message window.
#pragma once

#include <cstdint>

namespace toolkit::backend::win32 {

// A nested loop of the system's runs while one of these lives: the timers'
// ticks come through the message window meanwhile.
class NestedLoop {
 public:
  NestedLoop();
  ~NestedLoop();
  NestedLoop(const NestedLoop&) = delete;
  NestedLoop& operator=(const NestedLoop&) = delete;
};

// The running timers changed: the helper thread, if one runs, waits on the
// new set.
void RunningTimersChanged();

// A tick posted by the helper thread has arrived (kRelayedTickMessage).
void RelayedTick(uint64_t serial);

}  // namespace toolkit::backend::win32
