// The layer's event loop over a backend's reports: see docs/event-loop.md
// and backend.h. These define event_loop.h's loop, windows and timers over
// what the backend makes and reports.
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/handlers.h"

namespace toolkit::events {
namespace {

struct Loop {
  std::deque<std::function<void()>> queue;  // reports and posted actions, in order
  bool wakeAsked = false;                   // a wake-up is on its way
  int calls = 0;                            // calls into a backend's peer now running
  int delivering = 0;           // events being delivered, one inside another under a modal box
  int modalBoxes = 0;           // error boxes now shown inside ShowError
  bool running = false;         // from Run until the loop has ended
  bool inBackendLoop = false;   // inside platform::RunLoop
  const void* main = nullptr;   // the relay of Run's window, or null
  std::function<void()> ended;  // of Run, until the end comes
  bool endQueued = false;
  bool endStopsBackendLoop = false;
  std::deque<std::function<void()>> errorBoxes;  // the `closed` of each box shown, oldest first
};

Loop& State() {
  static Loop loop;
  return loop;
}

// Whether an event may reach the layer now: from the loop, not inside a
// call, not inside another event unless a modal box's loop runs it.
bool MayDeliver() {
  const Loop& s = State();
  return s.calls == 0 && s.delivering <= s.modalBoxes;
}

void WakeOnce() {
  Loop& s = State();
  if (s.wakeAsked) return;
  s.wakeAsked = true;
  platform::Wake();
}

void RunEvent(const std::function<void()>& event) {
  ++State().delivering;
  try {
    event();
  } catch (...) {
    --State().delivering;
    ShowErrorMessage(ErrorSentence(std::current_exception()));  // the loop goes on
    return;
  }
  --State().delivering;
}

// Queues what the window system reported; delivers it at once when it came
// from the loop itself.
void Report(std::function<void()> event) {
  Loop& s = State();
  s.queue.push_back(std::move(event));
  // Outside every call and event, once Run has begun, a report comes from
  // the loop (the backend's, a modal box's or a host's): delivered now.
  if (s.running && MayDeliver())
    Deliver();
  else
    WakeOnce();
}

void End() {
  Loop& s = State();
  s.endQueued = false;
  if (!s.ended) return;
  if (s.inBackendLoop) {
    s.endStopsBackendLoop = true;  // Run runs `ended` once the backend's loop has returned
    platform::EndLoop();
    return;
  }
  s.running = false;
  s.main = nullptr;
  std::exchange(s.ended, nullptr)();
}

void QueueEnd() {
  Loop& s = State();
  if (!s.ended || s.endQueued) return;
  s.endQueued = true;
  s.queue.push_back(End);
  WakeOnce();
}

// Marks a call into a backend's peer: what it reports meanwhile waits.
class Call {
 public:
  Call() { ++State().calls; }
  ~Call() {
    if (--State().calls == 0 && !State().queue.empty()) WakeOnce();
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
};

// The layer's side of a control: forwards each call, marked, and queues
// what the control reports.
class ControlRelay final : public backend::ControlPeer, private backend::ControlEvents {
 public:
  ControlRelay(backend::WindowPeer& window, backend::ControlKind kind,
               backend::ControlEvents& events)
      : events_(events) {
    Call call;
    peer_ = window.MakeControl(kind, *this);
  }
  ~ControlRelay() override {
    *alive_ = false;
    Call call;
    peer_.reset();
  }
  backend::ControlPeer& Peer() const { return *peer_; }

  void SetBounds(const backend::Bounds& bounds) override {
    Call call;
    peer_->SetBounds(bounds);
  }
  backend::Bounds GetBounds() const override {
    Call call;
    return peer_->GetBounds();
  }
  void SetText(const std::u16string& text) override {
    Call call;
    peer_->SetText(text);
  }
  std::u16string Text() const override {
    Call call;
    return peer_->Text();
  }
  backend::TextExtent MeasureText(const std::u16string& text) const override {
    Call call;
    return peer_->MeasureText(text);
  }
  void SetVisible(bool visible) override {
    Call call;
    peer_->SetVisible(visible);
  }
  void SetTimeOfDay(int32_t millisecondsOfDay) override {
    Call call;
    peer_->SetTimeOfDay(millisecondsOfDay);
  }
  void SetAccessibleName(const std::u16string& name) override {
    Call call;
    peer_->SetAccessibleName(name);
  }
  void SetLabelFor(backend::ControlPeer& named) override {
    Call call;
    peer_->SetLabelFor(static_cast<ControlRelay&>(named).Peer());
  }
  void SetLanguage(const std::u16string& tag) override {
    Call call;
    peer_->SetLanguage(tag);
  }
  void SetAnnounced() override {
    Call call;
    peer_->SetAnnounced();
  }

 private:
  void Clicked() override {
    Report([this, alive = alive_] {
      if (*alive) events_.Clicked();
    });
  }
  void TimeEdited(int32_t millisecondsOfDay) override {
    Report([this, alive = alive_, millisecondsOfDay] {
      if (*alive) events_.TimeEdited(millisecondsOfDay);
    });
  }

  backend::ControlEvents& events_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<backend::ControlPeer> peer_;
};

// The layer's side of a window: forwards each call, marked, queues what the
// window reports and keeps what it said of being on screen.
class WindowRelay final : public backend::WindowPeer, private backend::WindowEvents {
 public:
  explicit WindowRelay(backend::WindowEvents& events) : events_(events) {
    Call call;
    peer_ = platform::MakeWindow(*this);
  }
  ~WindowRelay() override {
    *alive_ = false;
    if (State().main == this) State().main = nullptr;
    Call call;
    peer_.reset();
  }
  backend::WindowPeer& Peer() const { return *peer_; }

  std::unique_ptr<backend::ControlPeer> MakeControl(backend::ControlKind kind,
                                                    backend::ControlEvents& events) override {
    return std::make_unique<ControlRelay>(*peer_, kind, events);
  }
  void SetTabOrder(const std::vector<backend::ControlPeer*>& order) override {
    std::vector<backend::ControlPeer*> peers;
    peers.reserve(order.size());
    for (backend::ControlPeer* control : order)
      peers.push_back(&static_cast<ControlRelay*>(control)->Peer());
    Call call;
    peer_->SetTabOrder(peers);
  }
  void SetCaption(const std::u16string& caption) override {
    Call call;
    peer_->SetCaption(caption);
  }
  void SetClientSize(int32_t width, int32_t height) override {
    Call call;
    peer_->SetClientSize(width, height);
  }
  int32_t ClientWidth() const override {
    Call call;
    return peer_->ClientWidth();
  }
  int32_t ClientHeight() const override {
    Call call;
    return peer_->ClientHeight();
  }
  int32_t Dpi() const override {
    Call call;
    return peer_->Dpi();
  }
  void SetColor(uint32_t rgb) override {
    Call call;
    peer_->SetColor(rgb);
  }
  void SetFont(const std::u16string& family, int32_t pixels) override {
    Call call;
    peer_->SetFont(family, pixels);
  }
  std::unique_ptr<backend::SurfacePeer> MakeSurface(int32_t deviceWidth, int32_t deviceHeight,
                                                    int32_t dpi) override {
    Call call;
    return peer_->MakeSurface(deviceWidth, deviceHeight, dpi);
  }
  void Show() override {
    Call call;
    peer_->Show();
  }
  bool OnScreen() const override { return onScreen_; }
  void Present(const DeviceRect& area) override {
    Call call;
    peer_->Present(area);
  }
  double RefreshRate() const override {
    Call call;
    return peer_->RefreshRate();
  }

 private:
  void Resized(int32_t width, int32_t height, int32_t dpi) override {
    Report([this, alive = alive_, width, height, dpi] {
      if (*alive) events_.Resized(width, height, dpi);
    });
  }
  void VisibilityChanged(bool onScreen) override {
    Report([this, alive = alive_, onScreen] {
      if (!*alive || onScreen == onScreen_) return;
      onScreen_ = onScreen;
      events_.VisibilityChanged(onScreen);
    });
  }
  void Closed() override {
    Report([this, alive = alive_] {
      if (*alive && State().main == this) QueueEnd();
    });
  }

  backend::WindowEvents& events_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<backend::WindowPeer> peer_;
  bool onScreen_ = false;
};

// A timer's signals, one tick queued at most: the signals that come while
// it waits are that tick.
class TimerRelay final : public backend::TimerPeer {
 public:
  explicit TimerRelay(std::function<void()> tick) : state_(std::make_shared<Ticking>()) {
    state_->tick = std::move(tick);
    peer_ = platform::MakeTimer([state = state_] {
      if (state->waiting) return;
      state->waiting = true;
      Report([state] {
        state->waiting = false;
        if (state->running) state->tick();
      });
    });
  }
  ~TimerRelay() override { state_->running = false; }
  void Start(int32_t milliseconds) override {
    state_->running = true;
    try {
      Call call;
      peer_->Start(milliseconds);
    } catch (...) {
      state_->running = false;
      Report([error = std::current_exception()] { std::rethrow_exception(error); });
    }
  }
  void Stop() override {
    state_->running = false;
    try {
      Call call;
      peer_->Stop();
    } catch (...) {
      Report([error = std::current_exception()] { std::rethrow_exception(error); });
    }
  }

 private:
  struct Ticking {
    std::function<void()> tick;
    bool running = false, waiting = false;
  };
  std::shared_ptr<Ticking> state_;
  std::unique_ptr<backend::TimerPeer> peer_;
};

}  // namespace

void Deliver() {
  Loop& s = State();
  s.wakeAsked = false;
  while (!s.queue.empty() && MayDeliver()) {
    std::function<void()> event = std::move(s.queue.front());
    s.queue.pop_front();
    RunEvent(event);
  }
  if (!s.queue.empty()) WakeOnce();
}

void ReportError(std::exception_ptr error) {
  Report([error = std::move(error)] { std::rethrow_exception(error); });
}

std::size_t Waiting() {
  return State().queue.size();
}

void Forget() {
  Loop& s = State();
  s.queue.clear();
  s.errorBoxes.clear();
  s.wakeAsked = false;
  s.running = false;
  s.main = nullptr;
  s.ended = nullptr;
  s.endQueued = false;
  s.endStopsBackendLoop = false;
}

backend::WindowPeer& PlatformPeer(const backend::WindowPeer& window) {
  return static_cast<const WindowRelay&>(window).Peer();
}

backend::ControlPeer& PlatformPeer(const backend::ControlPeer& control) {
  return static_cast<const ControlRelay&>(control).Peer();
}

}  // namespace toolkit::events

namespace toolkit::backend {

namespace {
// The preconditions' messages, each said here alone.
constexpr const char* kRunForeignWindow = "Run needs a window that MakeWindow made";
constexpr const char* kRunNotStarted = "Run needs the window system started";
constexpr const char* kRunTwice = "Run is already running";
constexpr const char* kPostNotStarted =
    "an action cannot be queued: the window system is not started";
constexpr const char* kErrorBoxNotStarted = "an error box needs the window system started";
}  // namespace

LoopKind Loop() {
  return platform::Loop();
}
bool CanStart(std::string& why) {
  return platform::CanStart(why);
}
void Start() {
  platform::Start();
}
bool Started() {
  return platform::Started();
}

void Stop() {
  events::Forget();
  platform::Stop();
}

std::unique_ptr<WindowPeer> MakeWindow(WindowEvents& events) {
  return std::make_unique<events::WindowRelay>(events);
}

std::unique_ptr<TimerPeer> MakeTimer(std::function<void()> tick) {
  return std::make_unique<events::TimerRelay>(std::move(tick));
}

void Run(WindowPeer* main, std::function<void()> ended) {
  if (main && !dynamic_cast<events::WindowRelay*>(main)) throw Exception(kRunForeignWindow);
  if (!Started()) throw Exception(kRunNotStarted);
  events::Loop& s = events::State();
  if (s.running) throw Exception(kRunTwice);
  s.running = true;
  s.main = main;
  s.ended = ended ? std::move(ended) : [] {};
  if (!s.queue.empty()) events::WakeOnce();
  if (platform::Loop() == LoopKind::kHost) return;
  s.inBackendLoop = true;
  try {
    platform::RunLoop();
  } catch (...) {
    // The backend's loop failed (its wait, say): this Run is over without
    // its end, and the error goes to the caller, whose error box runs a
    // Run of its own.
    s.inBackendLoop = false;
    s.endStopsBackendLoop = false;
    s.running = false;
    s.main = nullptr;
    s.ended = nullptr;
    throw;
  }
  s.inBackendLoop = false;
  if (!s.endStopsBackendLoop) return;  // a loop that found nothing more to wait for
  s.endStopsBackendLoop = false;
  s.running = false;
  s.main = nullptr;
  std::exchange(s.ended, nullptr)();
}

void Post(std::function<void()> action) {
  if (!Started()) throw Exception(kPostNotStarted);
  events::State().queue.push_back(std::move(action));
  events::WakeOnce();
}

void Quit() {
  events::QueueEnd();
}

void ShowError(const std::u16string& text, std::function<void()> closed) {
  if (!Started()) throw Exception(kErrorBoxNotStarted);
  events::Loop& s = events::State();
  s.errorBoxes.push_back(closed ? std::move(closed) : [] {});
  ++s.modalBoxes;
  struct Shown {
    ~Shown() { --events::State().modalBoxes; }
  } shown;
  platform::ShowErrorBox(text, [] {
    events::Loop& loop = events::State();
    if (loop.errorBoxes.empty()) return;
    std::function<void()> oldest = std::move(loop.errorBoxes.front());
    loop.errorBoxes.pop_front();
    loop.queue.push_back(std::move(oldest));
    events::WakeOnce();
  });
}

int64_t LocalMillisecondsOfDay() {
  return platform::LocalMillisecondsOfDay();
}
uint32_t SystemColor(TColor color) {
  return platform::SystemColor(color);
}

}  // namespace toolkit::backend
