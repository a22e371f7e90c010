// The tests' backend in memory: see headless_backend.h.
#include "tests/toolkit/headless_backend.h"

#include <algorithm>
#include <utility>

#include "ui/toolkit/exception.h"

namespace headless {
namespace {

// Keeps the whole pretend window system in one shared State and a list of live timers, and acts
// only when called. Work for later goes into State::posted, from Post, Quit, Window::Show or
// CloseErrorBox, and RunPosted drains it, either inside Run or when a test asks. Windows and
// timers list themselves as raw pointers on construction and leave on destruction, so those lists
// own nothing. Start has to come before Post and Run, which throw otherwise.
class Surface : public toolkit::backend::SurfacePeer {
 public:
  // The cast comes before the product, so a 64-bit size_t keeps it from overflowing int32_t. Rows
  // have no padding: the stride equals the width.
  Surface(int32_t w, int32_t h) : width_(w), height_(h), pixels_(static_cast<size_t>(w) * h) {}
  toolkit::PixelBuffer Pixels() override { return {pixels_.data(), width_, height_, width_}; }

 private:
  int32_t width_, height_;
  std::vector<uint32_t> pixels_;
};

class Timer : public toolkit::backend::TimerPeer {
 public:
  explicit Timer(std::function<void()> tick) : tick(std::move(tick)) { All().push_back(this); }
  ~Timer() override { std::erase(All(), this); }
  void Start(int32_t ms) override { interval = ms; }
  // Zero means stopped, so a timer started with 0 does not fire either.
  void Stop() override { interval = 0; }
  static std::vector<Timer*>& All() {
    static std::vector<Timer*> all;
    return all;
  }
  std::function<void()> tick;
  int32_t interval = 0;
};

}  // namespace

State& Backend() {
  static State state;
  return state;
}

void RunPosted() {
  while (!Backend().posted.empty()) {
    // Takes the batch out first, since an action that posts would otherwise grow the vector being
    // walked. New actions form the next batch.
    auto actions = std::exchange(Backend().posted, {});
    for (auto& action : actions) action();
  }
}

void FireTimers() {
  // A copy, because a tick that makes a timer changes the list; the new timer waits for the next
  // call.
  const std::vector<Timer*> running = Timer::All();
  for (Timer* t : running)
    if (t->interval > 0 &&
        std::find(Timer::All().begin(), Timer::All().end(), t) != Timer::All().end())
      t->tick();
}

bool CloseErrorBox() {
  State& s = Backend();
  if (s.openBoxes.empty()) return false;
  auto closed = std::move(s.openBoxes.front());
  s.openBoxes.erase(s.openBoxes.begin());
  s.posted.push_back(std::move(closed));
  return true;
}

// Leaves started, inRun and localMilliseconds as they are. A waiting pendingEnded is dropped
// without being called.
void Reset() {
  State& s = Backend();
  s.posted.clear();
  s.errors.clear();
  s.holdErrorBoxes = false;
  s.openBoxes.clear();
  s.quit = false;
  s.pendingEnded = nullptr;
  s.nextDpi = toolkit::kBaseDpi;
  s.charWidth = 6;
  s.refuseTimers = false;
  s.duringError = nullptr;
}

toolkit::backend::TextExtent Control::MeasureText(const std::u16string& t) const {
  // Both sizes round up: with a base of 96, one 6-pixel character at 120 dpi is 7.5 wide, giving
  // 8, and 13 high becomes 16.25, giving 17.
  const int64_t dpi = window.dpi, logicalWidth = Backend().charWidth * int64_t{std::ssize(t)};
  return {static_cast<int32_t>((logicalWidth * dpi + toolkit::kBaseDpi - 1) / toolkit::kBaseDpi),
          static_cast<int32_t>((13 * dpi + toolkit::kBaseDpi - 1) / toolkit::kBaseDpi)};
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
  controls.push_back(control.get());
  return control;
}

void Window::SetClientSize(int32_t w, int32_t h) {
  width = w;
  height = h;
}

std::unique_ptr<toolkit::backend::SurfacePeer> Window::MakeSurface(int32_t w, int32_t h, int32_t) {
  ++surfacesMade;
  return std::make_unique<Surface>(w, h);
}

// Coming on screen is told through the loop, as a window system tells it.
void Window::Show() {
  const bool was = OnScreen();
  shown = true;
  if (OnScreen() == was) return;
  // The window may be gone when this runs, so it is looked up by address before any member is
  // touched. Visibility is read then, not now.
  Backend().posted.push_back([this] {
    if (std::find(Backend().windows.begin(), Backend().windows.end(), this) !=
        Backend().windows.end())
      events.VisibilityChanged(OnScreen());
  });
}

void Window::Resize(int32_t w, int32_t h) {
  width = w;
  height = h;
  events.Resized(w, h, dpi);
}

void Window::ChangeDpi(int32_t newDpi) {
  dpi = newDpi;
  events.Resized(width, height, dpi);
}

// Tells the listener at once, even if nothing changed.
void Window::SetOnScreen(bool on) {
  onScreen = on;
  events.VisibilityChanged(OnScreen());
}

}  // namespace headless

namespace toolkit::backend {

LoopKind Loop() {
  return LoopKind::kBackend;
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
void Run(WindowPeer* main, std::function<void()> ended) {
  if (main && !dynamic_cast<headless::Window*>(main))
    throw Exception("Run needs a window that MakeWindow made");
  if (!Started()) throw Exception("Run needs the window system started");
  headless::State& s = headless::Backend();
  s.quit = false;
  // Stored before the actions run, because one of them may call Quit.
  s.pendingEnded = std::move(ended);
  s.inRun = true;
  headless::RunPosted();  // then the user closes the window, or Quit came
  s.inRun = false;
  // Emptied before the call, so it cannot run twice. Without a window or a Quit it stays for a
  // later Quit to post.
  if (main || s.quit) std::exchange(s.pendingEnded, nullptr)();
}
void Post(std::function<void()> action) {
  if (!Started()) throw Exception("an action cannot be queued: the window system is not started");
  headless::Backend().posted.push_back(std::move(action));
}
void Quit() {
  headless::State& s = headless::Backend();
  s.quit = true;
  if (!s.inRun && s.pendingEnded) s.posted.push_back(std::exchange(s.pendingEnded, nullptr));
}
void ShowError(const std::u16string& text, std::function<void()> closed) {
  headless::State& s = headless::Backend();
  s.errors.push_back(text);
  // Runs before this box is listed, so CloseErrorBox called from here cannot close it.
  if (s.duringError) s.duringError();
  s.openBoxes.push_back(std::move(closed));
  if (!s.holdErrorBoxes) headless::CloseErrorBox();  // the user presses OK at once
}
void Stop() {
  headless::Backend().started = false;
}
std::unique_ptr<WindowPeer> MakeWindow(WindowEvents& events) {
  return std::make_unique<headless::Window>(events);
}
std::unique_ptr<TimerPeer> MakeTimer(std::function<void()> tick) {
  if (headless::Backend().refuseTimers) throw Exception("Not enough timers available");
  return std::make_unique<headless::Timer>(std::move(tick));
}
int64_t LocalMillisecondsOfDay() {
  return headless::Backend().localMilliseconds;
}
uint32_t SystemColor(TColor color) {
  return color == clBtnFace ? 0xFFEFEFEFu : 0xFF000000u;  // Qt's Fusion button face
}

}  // namespace toolkit::backend
