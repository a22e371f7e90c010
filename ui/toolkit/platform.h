// What a backend that reports into the layer's event loop provides
// (docs/event-loop.md). The layer owns the loop's rules (event_loop.h): it
// wraps every window, control and timer made here in a relay that queues
// what they report, and calls these only as the rules allow. A backend
// reports whatever its window system tells it, when it tells it, through
// the WindowEvents, ControlEvents and signal it was given, and wakes the
// layer's loop when asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "ui/toolkit/backend.h"

namespace toolkit::platform {

// Who owns the loop (backend::LoopKind).
backend::LoopKind Loop();
// As backend.h's: whether the window system can be started, and why not.
bool CanStart(std::string& why);
// Starts the window system; throws Exception when it cannot. Again while
// it runs: nothing.
void Start();
bool Started();
// Ends the window system; every window and timer is gone by then.
void Stop();

// A native window whose events go to `reports`: the user's closing of it
// as Closed, its size, resolution and visibility as they change. Its
// OnScreen is not asked: the layer keeps what was reported.
std::unique_ptr<backend::WindowPeer> MakeWindow(backend::WindowEvents& reports);
// A native periodic timer that calls `signal` from the loop at each period
// once started; a missed period needs no making up, the layer coalesces.
std::unique_ptr<backend::TimerPeer> MakeTimer(std::function<void()> signal);

// Has the loop call events::Deliver() soon, from the loop, never inside
// this call: a posted message, a queued invocation, a message to the
// Worker.
void Wake();
// The backend's own loop (LoopKind::kBackend): runs it until EndLoop, and
// returns. A host's: never called.
void RunLoop();
void EndLoop();

// Shows an error box under the program's title; once the user has closed
// it, calls `closed` (from the loop, or inside this call where the box is
// modal and its nested loop has ended). The loop goes on delivering events
// while it shows.
void ShowErrorBox(const std::u16string& text, std::function<void()> closed);

// As backend.h's.
int64_t LocalMillisecondsOfDay();
uint32_t SystemColor(TColor color);

}  // namespace toolkit::platform

namespace toolkit::events {

// The layer's loop: delivers what waits in the queue, in order, as far as
// the rules allow now. A backend calls it from its loop once woken.
void Deliver();

// An error the backend caught where it must not pass on (a window
// procedure, which returns to the system): shown in the error box from the
// loop, as an error that escapes an event is.
void ReportError(std::exception_ptr error);

// For a backend's own tests: what waits in the queue, and the backend's
// peers behind the layer's.
std::size_t Waiting();
backend::WindowPeer& PlatformPeer(const backend::WindowPeer& window);
backend::ControlPeer& PlatformPeer(const backend::ControlPeer& control);
// Drops what waits, a Run not ended and the error boxes' `closed`: the
// state of a fresh start, between tests.
void Forget();

}  // namespace toolkit::events
