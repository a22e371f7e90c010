// The backend of the window side's tests: windows, controls and timers that
// live in memory only, with no window library, so that the component layer,
// the main form and its drawing are tested on every target. It reports into
// the layer's event loop (backend.h). A test drives it by hand: it turns
// the loop, fires timers, clicks buttons, edits the picker when it says so
// and reads what the layer did. It owns its loop (Run delivers what waits,
// then the user closes the window), and an error box closes at once unless
// a test holds boxes open. Each of what the user or the window system does
// is one turn of the loop: reported, then delivered.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit/event_loop.h"

namespace headless {

using toolkit::backend::Bounds;
using toolkit::backend::ControlKind;

class Window;

class Control : public toolkit::backend::ControlPeer {
 public:
  Control(const Window& window, ControlKind kind, toolkit::backend::ControlEvents& events)
      : window(window), kind(kind), events(events) {}
  void SetBounds(const Bounds& b) override { bounds = b; }
  Bounds GetBounds() const override { return bounds; }
  void SetText(const std::u16string& t) override;
  std::u16string Text() const override;
  // Text is 6 logical pixels a character (charWidth) and 13 high, as a
  // label's would be, in whole device pixels at the window's resolution.
  toolkit::backend::TextExtent MeasureText(const std::u16string& t) const override;
  void SetVisible(bool v) override { visible = v; }
  void SetTimeOfDay(int32_t ms) override { timeOfDay = ms; }
  void SetAccessibleName(const std::u16string& name) override { accessibleName = name; }
  void SetLabelFor(ControlPeer& named) override { labelFor = &named; }
  void SetLanguage(const std::u16string& tag) override { language = tag; }
  void SetAnnounced() override { announced = true; }

  // What the user does.
  void Click();
  void Edit(int32_t ms);

  const Window& window;
  ControlKind kind;
  toolkit::backend::ControlEvents& events;
  Bounds bounds;
  std::u16string text, accessibleName, language;
  int textsSet = 0;
  bool announced = false;
  bool visible = true;
  int32_t timeOfDay = 0;
  ControlPeer* labelFor = nullptr;
};

class Window;

// One clause of backend.h broken on purpose, for the table of broken
// backends the contract suite must fail (tests/toolkit/CMakeLists: BrokenHeadless).
enum class Fault {
  kNone,
  kNeverOnScreen,        // Show reports no visibility
  kNoResized,            // a new size is never reported
  kNoClose,              // the user's close is never reported
  kTextNotKept,          // a control's Text() is not what was set
  kTextNotMeasured,      // MeasureText answers nothing
  kTimerSilent,          // a started timer never signals
  kTicksMadeUp,          // each missed period signals, one turn each
  kBoxNeverCloses,       // an error box's closing is never reported
  kLoopDeliversNothing,  // the loop runs without delivering
  kStopDoesNothing,      // the system runs on after Stop
};
// The fault the contract's tests break (toolkit_tests --headless-fault=NAME,
// NAME its enumerator's name without the k): an argument, not the
// environment, since node, which runs the wasm tests, hides that. An
// unknown name is a test's error and aborts.
Fault& ChosenFault();
Fault FaultNamed(std::string_view name);

// The state of the backend, for the tests to read and drive.
struct State {
  bool started = false;
  std::vector<Window*> windows;
  std::vector<std::u16string> errors;            // the texts of error boxes shown
  bool holdErrorBoxes = false;                   // boxes stay open until CloseErrorBox
  std::vector<std::function<void()>> openBoxes;  // the `closed` of each box held open
  bool loopEnded = false;                        // EndLoop came while RunLoop ran
  Fault fault = Fault::kNone;
  int32_t nextDpi = toolkit::kBaseDpi;  // of windows made from now on
  int32_t charWidth = 6;                // of text, logical pixels
  int64_t localMilliseconds = 10 * 3600 * 1000;
  bool refuseTimers = false;          // MakeTimer throws
  int failingLoops = 0;               // the next so many RunLoop calls throw
  std::function<void()> duringError;  // runs while an error box is up
};
State& Backend();

// Delivers what waits in the layer's queue, what that queues included.
void RunPosted();
// How many events and actions wait in the layer's queue.
std::size_t Waiting();
// Fires every started timer once.
void FireTimers();
// The timers' clock, in milliseconds, moved to `now`: each started timer
// due signals once, however many periods it missed (as a window system's
// timer coalesces), then the loop delivers.
void AdvanceTimers(int64_t now);
// The user presses OK on the oldest box held open; false when none is.
bool CloseErrorBox();
// Resets the state between tests (the windows alive stay).
void Reset();

class Window;
// The headless peers behind the layer's.
Window& PeerOf(const toolkit::backend::WindowPeer& window);
Control& PeerOf(const toolkit::backend::ControlPeer& control);

class Window : public toolkit::backend::WindowPeer {
 public:
  explicit Window(toolkit::backend::WindowEvents& events);
  ~Window() override;
  std::unique_ptr<toolkit::backend::ControlPeer> MakeControl(
      ControlKind kind, toolkit::backend::ControlEvents& events) override;
  void SetTabOrder(const std::vector<toolkit::backend::ControlPeer*>& order) override {
    tabOrder = order;
  }
  void SetCaption(const std::u16string& c) override { caption = c; }
  void SetClientSize(int32_t w, int32_t h) override;
  int32_t ClientWidth() const override { return width; }
  int32_t ClientHeight() const override { return height; }
  int32_t Dpi() const override { return dpi; }
  void SetColor(uint32_t rgb) override { color = rgb; }
  void SetFont(const std::u16string& f, int32_t p) override {
    fontFamily = f;
    fontPixels = p;
  }
  std::unique_ptr<toolkit::backend::SurfacePeer> MakeSurface(int32_t w, int32_t h,
                                                             int32_t d) override;
  void Show() override;
  bool OnScreen() const override { return shown && onScreen; }
  void Present(const toolkit::DeviceRect& area) override { presented.push_back(area); }
  double RefreshRate() const override { return 60; }

  // What the window system does.
  void Resize(int32_t w, int32_t h);
  void ChangeDpi(int32_t newDpi);
  void SetOnScreen(bool on);
  // The user closes the window (its close box), reported; delivered at the
  // loop's next turn.
  void Close();

  toolkit::backend::WindowEvents& events;
  std::vector<Control*> controls;  // in the order made
  std::vector<toolkit::backend::ControlPeer*> tabOrder;
  std::u16string caption, fontFamily;
  int32_t fontPixels = 0;
  int32_t width = 0, height = 0, dpi;
  uint32_t color = 0;
  bool shown = false, onScreen = true;
  std::vector<toolkit::DeviceRect> presented;
  int surfacesMade = 0;
};

}  // namespace headless
