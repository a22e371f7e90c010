// The timers' ticks during a nested loop of the system's. A message box,
// the move and size loop of a window being dragged and a menu each run a
// loop of their own that waits for messages only; the clock is free-running
// and would lose every tick meanwhile. A helper thread waits on the running
// timers instead and posts each signal to the message window, which runs
// the tick on the GUI thread. A tick posted but not yet run is not posted
// again: a late tick is one tick, as in Run.
#include "ui/toolkit/win32/tick_relay.h"

#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "ui/toolkit/win32/loop.h"
#include "ui/toolkit/win32/timer.h"

namespace toolkit::backend::win32 {
namespace {

// A handle of the helper thread's own for each running timer, so that the
// GUI thread may close its handles while the helper waits.
using Watched = std::vector<std::pair<HANDLE, uint64_t>>;

void CloseAll(Watched& watched) {
  for (const auto& entry : watched) CloseHandle(entry.first);
  watched.clear();
}

class TickRelay {
 public:
  void Enter() {
    if (depth_++ > 0) return;
    wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!wake_) {
      // Without its event the helper could never be stopped: the nested
      // loop then runs without ticks, as it would without a relay.
      return;
    }
    stop_ = false;
    Changed();
    helper_ = std::thread([this] { Watch(); });
  }

  void Leave() {
    if (--depth_ > 0 || !wake_) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    SetEvent(wake_);
    helper_.join();
    CloseHandle(wake_);
    wake_ = nullptr;
    CloseAll(next_);
  }

  // On the GUI thread: the helper is to wait on the timers running now.
  void Changed() {
    if (!wake_) return;
    Watched next;
    const WaitList running = RunningTimers(MAXIMUM_WAIT_OBJECTS - 1);
    for (size_t i = 0; i < running.handles.size(); ++i) {
      HANDLE copy = nullptr;
      if (DuplicateHandle(GetCurrentProcess(), running.handles[i], GetCurrentProcess(), &copy,
                          SYNCHRONIZE, FALSE, 0))
        next.emplace_back(copy, running.serials[i]);
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      CloseAll(next_);  // never taken by the helper
      next_ = std::move(next);
      changed_ = true;
    }
    SetEvent(wake_);
  }

  // On the GUI thread, for kRelayedTickMessage.
  void Arrived(uint64_t serial) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      posted_.erase(serial);
    }
    Tick(serial);
  }

 private:
  void Watch() {
    Watched mine;
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stop_) break;
        if (changed_) {
          CloseAll(mine);
          mine = std::move(next_);
          next_.clear();
          changed_ = false;
        }
      }
      std::vector<HANDLE> handles{wake_};
      for (const auto& entry : mine) handles.push_back(entry.first);
      const DWORD woken = WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(),
                                                 FALSE, INFINITE);
      if (woken == WAIT_OBJECT_0) continue;
      if (woken >= WAIT_OBJECT_0 + handles.size()) break;  // failed: no spinning
      const uint64_t serial = mine[woken - WAIT_OBJECT_0 - 1].second;
      std::lock_guard<std::mutex> lock(mutex_);
      if (posted_.insert(serial).second &&
          !PostMessageW(MessageWindow(), kRelayedTickMessage, 0, static_cast<LPARAM>(serial)))
        posted_.erase(serial);
    }
    CloseAll(mine);
  }

  int depth_ = 0;  // nested loops now running, on the GUI thread
  HANDLE wake_ = nullptr;
  std::thread helper_;
  std::mutex mutex_;  // guards what follows
  bool stop_ = false;
  bool changed_ = false;
  Watched next_;
  std::set<uint64_t> posted_;
};

TickRelay relay;

}  // namespace

NestedLoop::NestedLoop() {
  relay.Enter();
}

NestedLoop::~NestedLoop() {
  relay.Leave();
}

void RunningTimersChanged() {
  relay.Changed();
}

void RelayedTick(uint64_t serial) {
  relay.Arrived(serial);
}

}  // namespace toolkit::backend::win32
