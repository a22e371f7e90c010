// The tests' backend in memory: see headless_backend.h.
#include "tests/toolkit/headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/exception.h"

namespace headless {
namespace {

// Plays the window system in memory: peers record what the layer sets, and the calls standing for
// the user or the system report through an events reference or a timer's signal. Clicks, edits,
// Resize, ChangeDpi and SetOnScreen deliver within the same call, while Close, Show and
// SetClientSize only report and wait for a later turn. Everything shares the one State from
// Backend(), whose window list, like Timer::All(), holds plain pointers that constructors add and
// destructors remove.
class Surface : public toolkit::backend::SurfacePeer {
 public:
  // The cast comes before the product, so a size such as 65536 x 65536 is not multiplied in 32
  // bits. Pixels start as zero.
  Surface(int32_t w, int32_t h) : width_(w), height_(h), pixels_(static_cast<size_t>(w) * h) {}
  toolkit::PixelBuffer Pixels() override { return {pixels_.data(), width_, height_, width_}; }

 private:
  int32_t width_, height_;
  std::vector<uint32_t> pixels_;
};

class Timer : public toolkit::backend::TimerPeer {
 public:
  explicit Timer(std::function<void()> signal) : signal(std::move(signal)) {
    All().push_back(this);
  }
  ~Timer() override { std::erase(All(), this); }
  void Start(int32_t ms) override {
    interval = ms;
    // Start does not know the clock, so a restart drops the old due time and the next
    // AdvanceTimers counts a full period from its own `now`.
    nextDue = -1;
  }
  void Stop() override { interval = 0; }
  static std::vector<Timer*>& All() {
    static std::vector<Timer*> all;
    return all;
  }
  std::function<void()> signal;
  int32_t interval = 0;
  int64_t nextDue = -1;  // on AdvanceTimers' clock; -1: from the next advance on
};

// Compares addresses without reading through the pointer, so it may be asked about a window
// already destroyed.
bool Alive(const Window* window) {
  return std::find(Backend().windows.begin(), Backend().windows.end(), window) !=
         Backend().windows.end();
}

}  // namespace

State& Backend() {
  static State state;
  return state;
}

void RunPosted() {
  toolkit::events::Deliver();
}

std::size_t Waiting() {
  return toolkit::events::Waiting();
}

void FireTimers() {
  const std::vector<Timer*> running = Timer::All();
  for (Timer* t : running)
    if (t->interval > 0 &&
        std::find(Timer::All().begin(), Timer::All().end(), t) != Timer::All().end())
      t->signal();
  toolkit::events::Deliver();
}

void AdvanceTimers(int64_t now) {
  // A copy, since a signal may make or destroy timers and so change All() during the walk; timers
  // made meanwhile wait for the next advance.
  const std::vector<Timer*> running = Timer::All();
  for (Timer* t : running) {
    // Membership is tested before anything is read through t, which an earlier signal may have
    // destroyed.
    if (std::find(Timer::All().begin(), Timer::All().end(), t) == Timer::All().end() ||
        t->interval <= 0 || Backend().fault == Fault::kTimerSilent)
      continue;
    // The first advance after Start only sets the due time: with an interval of 20, advancing to
    // 100 makes it 120 and signals nothing.
    if (t->nextDue < 0) t->nextDue = now + t->interval;
    if (now < t->nextDue) continue;
    // Periods passed, the due one included: due at 120, interval 20, now 165 gives 45 / 20 + 1 =
    // 3, and the next due time becomes 180, past now.
    const int64_t missed = (now - t->nextDue) / t->interval + 1;
    // Moved on before the signal, so that a handler calling Start keeps its reset to -1.
    t->nextDue += missed * t->interval;
    if (Backend().fault == Fault::kTicksMadeUp) {
      for (int64_t i = 0; i < missed; ++i) {
        t->signal();
        toolkit::events::Deliver();
      }
    } else {
      t->signal();
    }
  }
  toolkit::events::Deliver();
}

// Held outside State, so Reset, which sets State's fault to kNone, leaves the choice in place.
Fault& ChosenFault() {
  static Fault fault = Fault::kNone;
  return fault;
}

Fault FaultNamed(std::string_view name) {
  // Each new enumerator needs its entry here, or its name aborts. kNone has none.
  static const std::pair<const char*, Fault> faults[] = {
      {"NeverOnScreen", Fault::kNeverOnScreen},
      {"NoResized", Fault::kNoResized},
      {"NoClose", Fault::kNoClose},
      {"TextNotKept", Fault::kTextNotKept},
      {"TextNotMeasured", Fault::kTextNotMeasured},
      {"TimerSilent", Fault::kTimerSilent},
      {"TicksMadeUp", Fault::kTicksMadeUp},
      {"BoxNeverCloses", Fault::kBoxNeverCloses},
      {"LoopDeliversNothing", Fault::kLoopDeliversNothing},
      {"StopDoesNothing", Fault::kStopDoesNothing},
  };
  for (const auto& [known, fault] : faults)
    if (name == known) return fault;
  std::fprintf(stderr, "--headless-fault: no fault is named %.*s\n", static_cast<int>(name.size()),
               name.data());
  std::abort();
}

bool CloseErrorBox() {
  State& s = Backend();
  if (s.openBoxes.empty()) return false;
  // Taken out of the list before it is called, so a callback that opens or closes further boxes
  // finds the list consistent.
  auto closed = std::move(s.openBoxes.front());
  s.openBoxes.erase(s.openBoxes.begin());
  if (s.fault != Fault::kBoxNeverCloses) closed();
  return true;
}

void Reset() {
  State& s = Backend();
  toolkit::events::Forget();
  s.errors.clear();
  s.holdErrorBoxes = false;
  s.openBoxes.clear();
  s.loopEnded = false;
  s.nextDpi = toolkit::kBaseDpi;
  s.charWidth = 6;
  s.refuseTimers = false;
  s.failingLoops = 0;
  s.duringError = nullptr;
  s.fault = Fault::kNone;
}

Window& PeerOf(const toolkit::backend::WindowPeer& window) {
  // The cast is unchecked: it relies on this backend's MakeWindow making the platform's windows.
  return static_cast<Window&>(toolkit::events::PlatformPeer(window));
}

Control& PeerOf(const toolkit::backend::ControlPeer& control) {
  return static_cast<Control&>(toolkit::events::PlatformPeer(control));
}

toolkit::backend::TextExtent Control::MeasureText(const std::u16string& t) const {
  if (Backend().fault == Fault::kTextNotMeasured) return {};
  // Adding kBaseDpi - 1 before dividing rounds up: three characters at 144 dpi are 18 * 144 / 96 =
  // 27 wide and 19.5, so 20, high. Length counts UTF-16 units.
  const int64_t dpi = window.dpi, logicalWidth = Backend().charWidth * int64_t{std::ssize(t)};
  return {static_cast<int32_t>((logicalWidth * dpi + toolkit::kBaseDpi - 1) / toolkit::kBaseDpi),
          static_cast<int32_t>((13 * dpi + toolkit::kBaseDpi - 1) / toolkit::kBaseDpi)};
}

void Control::SetText(const std::u16string& t) {
  text = t;
  ++textsSet;
}

std::u16string Control::Text() const {
  return Backend().fault == Fault::kTextNotKept ? std::u16string(u"?") : text;
}

void Control::Click() {
  events.Clicked();
  toolkit::events::Deliver();
}

void Control::Edit(int32_t ms) {
  timeOfDay = ms;
  events.TimeEdited(ms);
  toolkit::events::Deliver();
}

Window::Window(toolkit::backend::WindowEvents& events) : events(events), dpi(Backend().nextDpi) {
  Backend().windows.push_back(this);
}

Window::~Window() {
  std::erase(Backend().windows, this);
}

std::unique_ptr<toolkit::backend::ControlPeer> Window::MakeControl(
    ControlKind kind, toolkit::backend::ControlEvents& controlEvents) {
  auto control = std::make_unique<Control>(*this, kind, controlEvents);
  // The caller owns the control; this plain pointer is good only as long as the caller keeps it.
  controls.push_back(control.get());
  return control;
}

// A window shown tells its new size, as a window system does, during the
// call; the layer delivers it from the loop.
void Window::SetClientSize(int32_t w, int32_t h) {
  // Compared before the fields are overwritten. Setting the same size reports nothing, whereas
  // Resize reports regardless.
  const bool changed = w != width || h != height;
  width = w;
  height = h;
  if (shown && changed && Backend().fault != Fault::kNoResized) events.Resized(w, h, dpi);
}

std::unique_ptr<toolkit::backend::SurfacePeer> Window::MakeSurface(int32_t w, int32_t h, int32_t) {
  ++surfacesMade;
  return std::make_unique<Surface>(w, h);
}

// Coming on screen is reported as it happens; the layer delivers it from
// the loop.
void Window::Show() {
  const bool was = OnScreen();
  shown = true;
  if (OnScreen() != was && Backend().fault != Fault::kNeverOnScreen)
    events.VisibilityChanged(OnScreen());
}

void Window::Resize(int32_t w, int32_t h) {
  width = w;
  height = h;
  if (Backend().fault != Fault::kNoResized) events.Resized(w, h, dpi);
  toolkit::events::Deliver();
}

void Window::ChangeDpi(int32_t newDpi) {
  dpi = newDpi;
  events.Resized(width, height, dpi);
  toolkit::events::Deliver();
}

void Window::SetOnScreen(bool on) {
  onScreen = on;
  // Reports shown and on screen together, so a window not yet shown reports false even for `on`
  // true.
  events.VisibilityChanged(OnScreen());
  toolkit::events::Deliver();
}

void Window::Close() {
  if (Backend().fault != Fault::kNoClose) events.Closed();
}

}  // namespace headless

namespace toolkit::platform {

backend::LoopKind Loop() {
  return backend::LoopKind::kBackend;
}
bool CanStart(std::string&) {
  return true;
}
void Start() {
  headless::Backend().started = true;
}
bool Started() {
  return headless::Backend().started;
}
void Stop() {
  if (headless::Backend().fault != headless::Fault::kStopDoesNothing)
    headless::Backend().started = false;
}
std::unique_ptr<backend::WindowPeer> MakeWindow(backend::WindowEvents& reports) {
  return std::make_unique<headless::Window>(reports);
}
std::unique_ptr<backend::TimerPeer> MakeTimer(std::function<void()> signal) {
  if (headless::Backend().refuseTimers) throw Exception("Not enough timers available");
  return std::make_unique<headless::Timer>(std::move(signal));
}
// The test's loop delivers at each turn.
void Wake() {}
// Delivers what waits; once nothing does, the user closes the windows
// shown, and a loop with nothing more to wait for returns.
void RunLoop() {
  headless::State& s = headless::Backend();
  // Cleared on entry, so an EndLoop from before this call does not end it.
  s.loopEnded = false;
  if (s.failingLoops > 0) {
    --s.failingLoops;
    throw Exception("the event loop failed: the wait was refused");
  }
  if (s.fault == headless::Fault::kLoopDeliversNothing) return;
  events::Deliver();
  if (s.loopEnded) return;
  // A copy, checked with Alive at each step, since a window may go while others are being closed.
  const std::vector<headless::Window*> windows = s.windows;
  for (headless::Window* w : windows)
    if (headless::Alive(w) && w->shown) w->Close();
  events::Deliver();
}
void EndLoop() {
  headless::Backend().loopEnded = true;
}
void ShowErrorBox(const std::u16string& text, std::function<void()> closed) {
  headless::State& s = headless::Backend();
  s.errors.push_back(text);
  // Runs after the text is recorded but before this box joins openBoxes, so CloseErrorBox called
  // from here cannot close this one.
  if (s.duringError) s.duringError();
  s.openBoxes.push_back(std::move(closed));
  if (!s.holdErrorBoxes) headless::CloseErrorBox();  // the user presses OK at once
}
int64_t LocalMillisecondsOfDay() {
  return headless::Backend().localMilliseconds;
}
uint32_t SystemColor(TColor color) {
  return color == clBtnFace ? 0xFFEFEFEFu : 0xFF000000u;  // Qt's Fusion button face
}

}  // namespace toolkit::platform
