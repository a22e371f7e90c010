// The clock frame pacing goes by: the system's steady clock, unless a form
// is given another. The tests give one they move by hand, so that whether a
// display frame has passed between two drawings is what the test says, not
// what a loaded machine or an emulator happens to make of a sleep.
#pragma once

#include <chrono>
#include <functional>

namespace toolkit {

using FrameClock = std::chrono::steady_clock;
using FrameClockSource = std::function<FrameClock::time_point()>;

}  // namespace toolkit
