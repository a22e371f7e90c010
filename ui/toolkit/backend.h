// What a window system's backend does for the component layer: the one
// narrow interface between the two.
//
// Forms, components, the canvas and frame pacing are written once, in
// standard C++; a backend (ui/toolkit/qt/ on Qt 6 Widgets,
// ui/toolkit/win32/ on plain Win32, ui/toolkit/web/ in a page's Worker,
// the tests' headless one) implements what follows, and exactly one is
// linked into a program (CMake's GYRODIAL_BACKEND). The loop's rules are
// the layer's (event_loop.h, docs/event-loop.md): it wraps every window,
// control and timer made here in a relay that queues what they report, and
// calls these only as the rules allow. A backend starts and ends its
// window system, makes native windows, controls, surfaces and timers,
// reports whatever its window system tells them when it tells it (from
// inside the layer's calls too: the layer delivers it from the loop),
// shows the surface's pixels as they are, shows an error box, wakes the
// layer's loop and runs its own. The layer decides everything that the
// program's behaviour depends on: which pixels a line lights, when a frame
// is due, what a handler's error shows, the program's name and title
// (identity.h).
//
// Threads: everything here is called on the backend's GUI thread (a page's
// Worker on the web), and the backend reports on it.
//
// State kept, not asked: Text(), RefreshRate(), Dpi() and the client size
// answer from what the backend keeps (a copy of what the layer set, or the
// last the window system or the page reported), never by a round trip to
// another thread, so a backend whose window lives elsewhere answers from
// its copy; OnScreen() the layer answers itself, from what it delivered.
// MeasureText measures synchronously, on the GUI thread (the web measures
// with an OffscreenCanvas in the Worker).
//
// Which calls throw: Start (no window system); MakeWindow, MakeControl,
// MakeSurface and MakeTimer (the system refuses what is asked). They throw
// toolkit::Exception. The others do not: an error the backend catches
// where it must not pass it on (a timer the system refuses to start, a
// window procedure's) goes to the layer as an error to show
// (events::ReportError).
//
// Units: bounds and sizes are logical pixels, 96 to the inch. A window's
// resolution is its dpi (kBaseDpi is 100 %); the surface has device pixels
// at that resolution (device_pixels.h: the value types and the rules from
// one to the other). Text is UTF-16.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/colors.h"
#include "ui/toolkit/device_pixels.h"

namespace toolkit::backend {

// The value types, as the layer's (device_pixels.h).
using toolkit::Bounds;
using toolkit::TextExtent;

// What a control tells the layer.
class ControlEvents {
 public:
  virtual ~ControlEvents() = default;
  // A button was clicked: by the mouse, or by Space, Return or Enter while
  // it has the focus.
  virtual void Clicked() {}
  // The user changed the time a time picker shows: whole milliseconds
  // since midnight, 0 to 86,399,999.
  virtual void TimeEdited(int32_t millisecondsOfDay) { (void)millisecondsOfDay; }
};

enum class ControlKind {
  kLabel,       // static text, drawn from its left edge, in one line
  kButton,      // a push button with a caption
  kEdit,        // a single-line edit box
  kTimePicker,  // a 24-hour "HH:mm:ss" time-of-day picker: a click on a field
                // selects it, digits typed fill it and move on to the next
};

// A native control inside a window; destroyed before its window.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void SetBounds(const Bounds& bounds) = 0;
  virtual Bounds GetBounds() const = 0;
  // The caption of a label or button, the text of an edit box. Text() is
  // the backend's own copy of what was last set.
  virtual void SetText(const std::u16string& text) = 0;
  virtual std::u16string Text() const = 0;
  // The device pixels `text` takes drawn as the control draws its caption,
  // in its font at its window's resolution now: the width of the whole line
  // and the height of a line. The layer sizes and places controls from it
  // (caption_fit.h), so that no caption is cut on any backend.
  virtual TextExtent MeasureText(const std::u16string& text) const = 0;
  virtual void SetVisible(bool visible) = 0;
  // A time picker: the time of day it shows, whole milliseconds since
  // midnight; showing a set time is no edit by the user.
  virtual void SetTimeOfDay(int32_t millisecondsOfDay) = 0;
  // What a screen reader says for the control.
  virtual void SetAccessibleName(const std::u16string& name) = 0;
  // A label: it names `named` for screen readers.
  virtual void SetLabelFor(ControlPeer& named) = 0;
  // The language of the control's text (a tag such as "fr"), for a screen
  // reader's voice; a window system that tells none ignores it.
  virtual void SetLanguage(const std::u16string&) {}
  // A label: a screen reader reads each new caption out when it comes,
  // after what it is saying; a window system with no such notice ignores it.
  virtual void SetAnnounced() {}
};

// The pixels a window shows: the layer draws into them, the window shows
// them pixel for pixel, never scaled or smoothed.
class SurfacePeer {
 public:
  virtual ~SurfacePeer() = default;
  virtual PixelBuffer Pixels() = 0;
};

// What a window tells the layer.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  // The client area has a new size (the user's or the system's; one that
  // SetClientSize asked for and got may go untold), or the window a new
  // resolution (a move to another monitor, a change of the screen's scale).
  virtual void Resized(int32_t width, int32_t height, int32_t dpi) = 0;
  // The window came on screen, or went off it: minimised, or wholly covered
  // where the window system says so. A window that comes back shows the
  // surface as it is by itself; this is for the layer's frame pacing.
  virtual void VisibilityChanged(bool onScreen) = 0;
  // The user closed the window (its close box): the end of Run when it is
  // Run's window.
  virtual void Closed() {}
};

// A top-level window with a client area that shows a surface, and the
// controls on it. Destroying it destroys the native window.
class WindowPeer {
 public:
  virtual ~WindowPeer() = default;
  virtual std::unique_ptr<ControlPeer> MakeControl(ControlKind kind, ControlEvents& events) = 0;
  // Tab moves through these controls in this order.
  virtual void SetTabOrder(const std::vector<ControlPeer*>& order) = 0;
  virtual void SetCaption(const std::u16string& caption) = 0;
  virtual void SetClientSize(int32_t width, int32_t height) = 0;
  virtual int32_t ClientWidth() const = 0;
  virtual int32_t ClientHeight() const = 0;
  virtual int32_t Dpi() const = 0;
  // The background, 0xffRRGGBB, where the surface does not reach.
  virtual void SetColor(uint32_t rgb) = 0;
  // The font of every control: the family (empty: the desktop's own font,
  // which the layer asks for in place of the family the form was laid out
  // in) at a height of `pixels`.
  virtual void SetFont(const std::u16string& family, int32_t pixels) = 0;
  // A new surface of device pixels, filled by the layer; from now on the
  // window shows this one. The previous one may be read until it is gone.
  virtual std::unique_ptr<SurfacePeer> MakeSurface(int32_t deviceWidth, int32_t deviceHeight,
                                                   int32_t dpi) = 0;
  virtual void Show() = 0;
  // Whether anything of the window shows on screen, as last reported by
  // the window system (VisibilityChanged tells each change).
  virtual bool OnScreen() const = 0;
  // Sends this area of the surface to the screen now.
  virtual void Present(const DeviceRect& area) = 0;
  // Display frames per second of the window's screen as last known (60
  // when unknown).
  virtual double RefreshRate() const = 0;
};

// A periodic timer on the GUI thread.
class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  virtual void Start(int32_t milliseconds) = 0;
  virtual void Stop() = 0;
};

// Who owns the event loop.
enum class LoopKind {
  kBackend,  // the backend runs it: Run blocks until the loop has ended
  kHost,     // a host runs it (a page): Run returns at once
};
}  // namespace toolkit::backend

namespace toolkit::platform {

// Who owns the loop (backend::LoopKind).
backend::LoopKind Loop();
// Whether the window system can be started; when not, `why` says what
// failed, in one line of UTF-8. Called before Start.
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

// The local time of day, in milliseconds since midnight.
int64_t LocalMillisecondsOfDay();
// A desktop colour (clBtnFace, clWindowText) as 0xffRRGGBB, the same
// value every time it is asked while the program runs.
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
