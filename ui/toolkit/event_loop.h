// The layer's event loop, as the forms and components use it: windows and
// timers (each wrapped in the layer's relay over the backend's, backend.h),
// the loop's start and end, posted actions and the error box. The rules
// are written once, in event_loop.cpp (docs/event-loop.md).
//
// The loop: the backend says who owns it (Loop()). On a desktop the backend
// runs it: Run blocks until the main window closes or Quit is called. Where
// a host owns it (a page's event loop), Run returns at once and the program
// lives on, driven by the host, until the host goes. Both kinds end through
// the same path: the `ended` callback of Run, run once from the loop. So the
// layer never does its work after Run returns: what follows the end goes
// into `ended`, and what follows an error box into its `closed`.
//
// Threads and re-entry: everything here is called on the backend's GUI
// thread, and every event (a click, a tick, a posted action, Resized,
// VisibilityChanged, `ended`, `closed`) reaches a form from the loop, one
// at a time, never from inside a call into a window, control or timer:
// what a window system reports during a call (Qt's resize inside
// SetClientSize, Win32's messages sent by SetWindowPos) is delivered once
// the call has returned. The one exception is a desktop's modal ShowError,
// whose nested loop delivers events (the clock ticks on under the box).
//
// Which calls throw: Start (no window system); MakeWindow, MakeControl,
// MakeSurface and MakeTimer (the system refuses what is asked); Post (the
// window system is not started); Run (a window MakeWindow did not make,
// the window system not started, Run already running); ShowError (the
// window system not started). They throw toolkit::Exception. The others
// do not throw: an error that escapes an event, and a timer the system
// refuses to start, are shown in the error box.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/toolkit/backend.h"

namespace toolkit::backend {

std::unique_ptr<WindowPeer> MakeWindow(WindowEvents& events);

// A periodic timer on the GUI thread: `tick` runs through the event loop,
// once per signal. A period missed altogether is not made up.
// Throws Exception when the system cannot provide a timer.
std::unique_ptr<TimerPeer> MakeTimer(std::function<void()> tick);

// Who owns the loop: the backend's answer.
LoopKind Loop();

// Whether the window system can be started; when not, `why` says what
// failed, in one line of UTF-8. Call before Start.
bool CanStart(std::string& why);
// Starts the window system; throws Exception when it cannot. Starting it
// again while it runs does nothing.
void Start();
bool Started();
// Delivers events until `main` is closed by the user or Quit is called
// (`main` may be null: then until Quit), and then runs `ended` once,
// through the loop. With LoopKind::kBackend, Run runs the loop and returns
// after `ended` has run; with LoopKind::kHost it returns at once and
// `ended` runs later from the host's loop (or never, when the host ends
// first). Throws Exception for a window MakeWindow did not make.
void Run(WindowPeer* main, std::function<void()> ended);
// Runs the action on the GUI thread through the loop, after the event now
// being handled, in the order posted.
void Post(std::function<void()> action);
// Ends what Run runs: its `ended` follows through the loop, never inside
// this call.
void Quit();
// An error box under the program's title with the text and an OK button.
// `closed` runs through the loop once the user has closed it, never inside
// this call. Timers tick and posted actions run while it shows. A backend
// may keep the call modal (a desktop: it returns once the box is closed,
// `closed` posted) or return at once (a page's <dialog>); either way the
// layer goes on only in `closed`. Only once started.
void ShowError(const std::u16string& text, std::function<void()> closed);
// Ends the window system; every window and timer is gone by then.
void Stop();

// The local time of day, in milliseconds since midnight.
int64_t LocalMillisecondsOfDay();
// A desktop colour (clBtnFace, clWindowText) as 0xffRRGGBB, the same
// value every time it is asked while the program runs.
uint32_t SystemColor(TColor color);

}  // namespace toolkit::backend
