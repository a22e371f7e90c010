// Letting a loop the backend owns run until a condition holds: Run, with a
// 5 ms timer of its own that looks at `done` and Quits when it holds or
// when 10 s of `now` (milliseconds) have gone by. Not a timing check: the
// limit only keeps a broken test from hanging.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/toolkit/event_loop.h"

namespace contract {

// Whether `done` came to hold.
template <class Clock>
bool RunUntilWithTimer(toolkit::backend::WindowPeer& window, const std::function<bool()>& done,
                       Clock now) {
  using namespace toolkit::backend;
  const int64_t limit = now() + 10000;
  bool held = false;
  auto watch = MakeTimer([&] {
    held = done();
    if (held || now() > limit) Quit();
  });
  watch->Start(5);
  Run(&window, [] {});
  return held;
}

}  // namespace contract
