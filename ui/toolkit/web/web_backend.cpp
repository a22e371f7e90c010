// The web backend's start, timers, error box, clock and colours. The
// program runs in a dedicated Worker, the backend's GUI thread: the
// browser's event loop there is the program's loop (a host's loop: the
// layer's Run returns at once), and every event the page sends arrives
// through the functions exported below, one at a time, reported into the
// layer's queue (backend.h).
#include <emscripten/emscripten.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/identity.h"
#include "ui/toolkit/web/web_calls.h"
#include "ui/toolkit/web/web_window.h"

namespace toolkit::platform {
using namespace backend;
namespace {

struct LoopState {
  bool started = false;
  std::map<int32_t, std::function<void()>*> timers;
  int32_t nextTimer = 0;
  std::function<void()> boxClosed;  // the layer's, for the oldest box shown
};

LoopState& State() {
  static LoopState loop;
  return loop;
}

// The Worker's own periodic timer, signalling the layer at each period.
class WebTimer : public TimerPeer {
 public:
  explicit WebTimer(std::function<void()> tick) : tick_(std::move(tick)), id_(++State().nextTimer) {
    State().timers[id_] = &tick_;
  }
  ~WebTimer() override {
    State().timers.erase(id_);
    gd_timer_stop(id_);
  }
  void Start(int32_t milliseconds) override { gd_timer_start(id_, milliseconds); }
  void Stop() override { gd_timer_stop(id_); }

 private:
  std::function<void()> tick_;
  int32_t id_;
};

}  // namespace

bool CanStart(std::string&) {
  // The page starts the Worker only where Workers and WebAssembly exist,
  // and says so itself where they do not.
  return true;
}

void Start() {
  State().started = true;
}

bool Started() {
  return State().started;
}

LoopKind Loop() {
  return LoopKind::kHost;
}

// The browser owns the loop: the layer never asks to run or end it.
void RunLoop() {}
void EndLoop() {}

// The layer's queue is delivered as an event of its own, after the one now
// handled.
void Wake() {
  gd_request_posted();
}

// The page's <dialog>; the page says when it was closed.
void ShowErrorBox(const std::u16string& text, std::function<void()> closed) {
  State().boxClosed = std::move(closed);
  const std::u16string title = kProgramTitle;
  gd_show_error(title.data(), static_cast<int32_t>(title.size()), text.data(),
                static_cast<int32_t>(text.size()));
}

// The program has ended (its start failed, or it quit): the page says so
// instead of showing a form that no longer ticks.
void Stop() {
  if (State().started) gd_program_ended();
  State().started = false;
}

std::unique_ptr<WindowPeer> MakeWindow(WindowEvents& events) {
  return std::make_unique<web::WebWindow>(events);
}

std::unique_ptr<TimerPeer> MakeTimer(std::function<void()> tick) {
  return std::make_unique<WebTimer>(std::move(tick));
}

int64_t LocalMillisecondsOfDay() {
  return static_cast<int64_t>(gd_local_milliseconds());
}

// A browser tells a page no desktop colours; these are the defaults of the
// desktop the form was designed on.
uint32_t SystemColor(TColor color) {
  if (color == clBtnFace) return 0xFFF0F0F0u;
  if (color == clWindowText) return 0xFF000000u;
  if ((color & kSystemColor) == kSystemColor) return 0xFF000000u;
  return 0xFF000000u | color;
}

}  // namespace toolkit::platform

// The events the page and the Worker's timers deliver.
extern "C" {

EMSCRIPTEN_KEEPALIVE void gd_run_posted() {
  toolkit::events::Deliver();
}

// The page's error dialog was closed with OK: the oldest box shown.
EMSCRIPTEN_KEEPALIVE void gd_error_closed() {
  if (const auto& closed = toolkit::platform::State().boxClosed) closed();
}

EMSCRIPTEN_KEEPALIVE void gd_timer_fired(int32_t timer) {
  const auto& timers = toolkit::platform::State().timers;
  const auto found = timers.find(timer);
  if (found != timers.end()) (*found->second)();
}

EMSCRIPTEN_KEEPALIVE void gd_clicked(int32_t control) {
  toolkit::backend::web::ControlClicked(control);
}

EMSCRIPTEN_KEEPALIVE void gd_time_edited(int32_t control, int32_t millisecondsOfDay) {
  toolkit::backend::web::ControlTimeEdited(control, millisecondsOfDay);
}

EMSCRIPTEN_KEEPALIVE void gd_page_visible(int32_t visible) {
  using namespace toolkit::backend::web;
  const bool now = visible != 0;
  if (now == Page().visible) return;
  Page().visible = now;
  for (WebWindow* w : std::vector<WebWindow*>(WebWindow::All())) {
    if (now) w->PresentAll();
    w->Events().VisibilityChanged(w->OnScreen());
  }
}

// A ratio beyond the scales a window can be drawn at (a page zoomed far
// on a dense screen, or far out) is drawn at the nearest one, and the page
// stretches the canvas over the client area (scale.h's DrawnScale says why).
// The page is told each new scale, the dpi's own or a ratio's within it
// (1.5001 draws at 144 dpi too), to show the canvas at.
EMSCRIPTEN_KEEPALIVE void gd_page_pixel_ratio(double ratio) {
  using namespace toolkit::backend::web;
  const int32_t before = Page().Dpi();
  Page().pixelRatio = ratio;
  if (Page().Scale() != Page().toldScale) {
    Page().toldScale = Page().Scale();
    gd_page_scale(Page().toldScale);
  }
  if (Page().Dpi() == before) return;
  for (WebWindow* w : std::vector<WebWindow*>(WebWindow::All()))
    w->Events().Resized(w->ClientWidth(), w->ClientHeight(), w->Dpi());
}

EMSCRIPTEN_KEEPALIVE void gd_page_refresh_rate(double hz) {
  if (hz > 1) toolkit::backend::web::Page().refreshRate = hz;
}

}  // extern "C"
