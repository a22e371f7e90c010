// The one narrow interface between the component layer and a window system.
//
// Forms, components, the canvas and frame pacing are written once, in
// standard C++, against the few classes and functions below; a backend
// (ui/toolkit/qt/ on Qt 6 Widgets, ui/toolkit/win32/ on plain Win32,
// ui/toolkit/web/ in a page's Worker, the tests' headless one) implements
// them, and exactly one is linked into a program (CMake's GYRODIAL_BACKEND).
// The loop's rules below are the layer's own (event_loop.cpp): every
// backend provides platform.h, and the layer wraps its windows, controls
// and timers (docs/event-loop.md). The layer decides everything that the
// program's behaviour depends on: which pixels a line lights, when a frame
// is due, what a handler's error shows, the program's name and title
// (identity.h). A backend only creates native windows and controls,
// delivers their events, shows the surface's pixels as they are and runs or
// joins the loop.
//
// The loop: a backend says who owns it (Loop()). On a desktop the backend
// runs it: Run blocks until the main window closes or Quit is called. Where
// a host owns it (a page's event loop), Run returns at once and the program
// lives on, driven by the host, until the host goes. Both kinds end through
// the same path: the `ended` callback of Run, run once from the loop. So the
// layer never does its work after Run returns: what follows the end goes
// into `ended`, and what follows an error box into its `closed`.
//
// Threads and re-entry: everything here is called on the backend's GUI
// thread (a page's Worker on the web), and every event a backend delivers
// (a click, a tick, a posted action, Resized, VisibilityChanged, `ended`,
// `closed`) reaches the layer from its event loop, one at a time, never from
// inside a call of this interface: a window system that reports something
// during a call (Qt's resize inside SetClientSize, Win32's messages sent by
// SetWindowPos) has the event delivered through the loop once the call has
// returned. The one exception is a desktop's modal ShowError, whose nested
// loop delivers events (the clock ticks on under the box).
//
// State kept, not asked: Text(), OnScreen(), RefreshRate(), Dpi() and the
// client size answer from what the backend keeps (a copy of what the layer
// set, or the last the window system or the page reported), never by a
// round trip to another thread, so a backend whose window lives elsewhere
// answers from its copy. MeasureText measures synchronously, on the GUI
// thread (the web measures with an OffscreenCanvas in the Worker).
//
// Which calls throw: Start (no window system); MakeWindow, MakeControl,
// MakeSurface and MakeTimer (the system refuses what is asked); Post (the
// action cannot be queued: the window system is not started or refused);
// Run (a window this backend did not make, the window system not started).
// They throw toolkit::Exception. The others do not throw: an error that
// escapes an event, and a timer the system refuses to start, are shown in
// the error box.
//
// Units: bounds and sizes are logical pixels, 96 to the inch. A window's
// resolution is its dpi (kBaseDpi is 100 %); the surface has device pixels
// at that resolution (device_pixels.h: the value types and the rules from
// one to the other). Text is UTF-16.
#pragma once

#include <cstdint>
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

std::unique_ptr<WindowPeer> MakeWindow(WindowEvents& events);

// A periodic timer on the GUI thread: `tick` runs through the event loop,
// once per signal. A period missed altogether is not made up.
class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  virtual void Start(int32_t milliseconds) = 0;
  virtual void Stop() = 0;
};

// Throws Exception when the system cannot provide a timer.
std::unique_ptr<TimerPeer> MakeTimer(std::function<void()> tick);

// Who owns the event loop.
enum class LoopKind {
  kBackend,  // the backend runs it: Run blocks until the loop has ended
  kHost,     // a host runs it (a page): Run returns at once
};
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
