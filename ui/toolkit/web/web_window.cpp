// The web backend's window, surface and controls: local copies of what the
// page shows, and the messages that change it.
#include "ui/toolkit/web/web_window.h"

#include <algorithm>
#include <map>

#include "ui/toolkit/device_pixels.h"
#include "ui/toolkit/scale.h"
#include "ui/toolkit/web/web_calls.h"

namespace toolkit::backend::web {
namespace {

// Ids count up from 1 and are not reused. Windows and controls draw from the same sequence, so a
// number never stands for one of each.
int32_t NextId() {
  static int32_t next = 0;
  return ++next;
}

std::vector<WebWindow*>& Windows() {
  static std::vector<WebWindow*> windows;
  return windows;
}

class WebControl;

// Every control alive by its id, with whom its events go to.
struct Known {
  // Neither pointer is owned. The control's constructor adds its entry and the destructor erases
  // it, so an entry that can be found has a living control.
  WebControl* control;
  ControlEvents* events;
};
std::map<int32_t, Known>& Controls() {
  static std::map<int32_t, Known> controls;
  return controls;
}

int32_t Length(const std::u16string& text) {
  return static_cast<int32_t>(text.size());
}

class WebControl : public ControlPeer {
 public:
  WebControl(int32_t window, ControlKind kind, ControlEvents& events)
      : window_(window), id_(NextId()), kind_(kind) {
    // The entry is there before the page hears of the id, so an event for the control finds it.
    Controls()[id_] = {this, &events};
    gd_control_new(window_, id_, static_cast<int32_t>(kind));
  }
  ~WebControl() override {
    Controls().erase(id_);
    gd_control_delete(id_);
  }
  void SetBounds(const Bounds& bounds) override {
    // Unchanged bounds cost no message, which holds for a first call too if it repeats the initial
    // value of bounds_.
    if (bounds == bounds_) return;
    bounds_ = bounds;
    gd_control_bounds(id_, bounds.left, bounds.top, bounds.width, bounds.height);
  }
  Bounds GetBounds() const override { return bounds_; }
  // The labels are written at every tick, mostly with what they show.
  void SetText(const std::u16string& text) override {
    // A picker takes no text, since its text is made from time_. For the others sent_ lets the
    // first text through even when it is empty and so equals the initial text_.
    if (kind_ == ControlKind::kTimePicker || (sent_ && text == text_)) return;
    text_ = text;
    sent_ = true;
    gd_control_text(id_, text_.data(), Length(text_));
  }
  std::u16string Text() const override {
    return kind_ == ControlKind::kTimePicker ? PickerText() : text_;
  }
  TextExtent MeasureText(const std::u16string& text) const override {
    int32_t size[2] = {0, 0};
    // The measuring is done within the call, which fills size with width and height. The cast
    // keeps the fraction of the ratio: 144 dpi is 1.5, where whole numbers would give 1.
    gd_measure_text(window_, text.data(), Length(text),
                    static_cast<double>(Page().Dpi()) / kBaseDpi, size);
    return {size[0], size[1]};
  }
  void SetVisible(bool visible) override {
    if (visible == visible_) return;
    visible_ = visible;
    gd_control_visible(id_, visible ? 1 : 0);
  }
  void SetTimeOfDay(int32_t milliseconds) override {
    if (kind_ != ControlKind::kTimePicker) return;
    // Keeps the copy that Text() reads in step with the page. A time set by the program raises no
    // TimeEdited.
    time_ = milliseconds;
    gd_control_time(id_, milliseconds);
  }
  void SetAccessibleName(const std::u16string& name) override {
    gd_control_name(id_, name.data(), Length(name));
  }
  void SetLabelFor(ControlPeer& named) override {
    // The cast relies on the named peer being a control of this backend.
    gd_control_label_for(id_, static_cast<WebControl&>(named).id_);
  }
  void SetLanguage(const std::u16string& tag) override {
    gd_control_language(id_, tag.data(), Length(tag));
  }
  void SetAnnounced() override { gd_control_announced(id_); }

  int32_t Id() const { return id_; }
  // The user's edit, as the page reported it.
  void Edited(int32_t milliseconds) { time_ = milliseconds; }

 private:
  // The picker's text as it shows it: 24-hour "HH:mm:ss".
  std::u16string PickerText() const {
    // 45296789 ms is 45296 whole seconds, the rest dropped: 12 hours, 754 % 60 = 34 minutes and 56
    // seconds, shown as "12:34:56". Each field gets exactly two digits, which needs a time from
    // zero up to less than a hundred hours.
    const int32_t seconds = time_ / 1000;
    const int32_t fields[3] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
    std::u16string text;
    for (const int32_t f : fields) {
      if (!text.empty()) text += u':';
      text += static_cast<char16_t>(u'0' + f / 10);
      text += static_cast<char16_t>(u'0' + f % 10);
    }
    return text;
  }

  int32_t window_, id_;
  ControlKind kind_;
  Bounds bounds_;
  std::u16string text_;
  bool sent_ = false, visible_ = true;
  int32_t time_ = 0;
};

}  // namespace

// The surface's pixels live here, in the Worker's memory; the page gets
// copies of the areas presented.
class WebSurface : public SurfacePeer {
 public:
  WebSurface(WebWindow& window, int32_t width, int32_t height)
      : window_(&window),
        width_(width),
        height_(height),
        pixels_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}
  ~WebSurface() override {
    if (window_) window_->Forget(this);
  }
  PixelBuffer Pixels() override { return {pixels_.data(), width_, height_, width_}; }
  // After this the surface keeps its pixels but no longer reaches for the window, which may be
  // gone before it.
  void Detach() { window_ = nullptr; }

 private:
  WebWindow* window_;
  int32_t width_, height_;
  std::vector<uint32_t> pixels_;
};

double PageState::Scale() const {
  return DrawnScale(pixelRatio);
}

// A scale in the range always has its dpi (from 24 to 768).
int32_t PageState::Dpi() const {
  return DpiOfRatio(Scale());
}

PageState& Page() {
  static PageState page;
  return page;
}

WebWindow::WebWindow(WindowEvents& events) : events_(events), id_(NextId()) {
  Windows().push_back(this);
  gd_window_new(id_);
}

WebWindow::~WebWindow() {
  // The surface belongs to whoever asked for it and may outlive the window; its destructor would
  // otherwise call Forget on a destroyed one.
  if (surface_) surface_->Detach();
  auto& all = Windows();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  gd_window_delete(id_);
}

const std::vector<WebWindow*>& WebWindow::All() {
  // The live list itself, not a copy: it changes whenever a window is created or destroyed.
  return Windows();
}

std::unique_ptr<ControlPeer> WebWindow::MakeControl(ControlKind kind, ControlEvents& events) {
  return std::make_unique<WebControl>(id_, kind, events);
}

void WebWindow::SetTabOrder(const std::vector<ControlPeer*>& order) {
  std::vector<int32_t> ids;
  for (ControlPeer* c : order) ids.push_back(static_cast<WebControl*>(c)->Id());
  gd_window_tab_order(id_, ids.data(), static_cast<int32_t>(ids.size()));
}

void WebWindow::SetCaption(const std::u16string& caption) {
  gd_window_caption(id_, caption.data(), Length(caption));
}

// A new size is reported as a window system reports it.
void WebWindow::SetClientSize(int32_t width, int32_t height) {
  const int32_t before[] = {width_, height_};
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  gd_window_size(id_, width_, height_);
  // The page is told of every call, but the layer only of a real change to a shown window. The
  // sizes compared are those after negative ones became 0, so going from 0 to -5 reports nothing.
  if (shown_ && (before[0] != width_ || before[1] != height_))
    events_.Resized(width_, height_, Dpi());
}

void WebWindow::SetColor(uint32_t rgb) {
  gd_window_color(id_, rgb);
}

void WebWindow::SetFont(const std::u16string& family, int32_t pixels) {
  gd_window_font(id_, family.data(), Length(family), pixels);
}

std::unique_ptr<SurfacePeer> WebWindow::MakeSurface(int32_t deviceWidth, int32_t deviceHeight,
                                                    int32_t) {
  // One surface at a time is the window's. The former one is cut off first, so its later
  // destruction leaves the new one in place.
  if (surface_) surface_->Detach();
  auto surface = std::make_unique<WebSurface>(*this, deviceWidth, deviceHeight);
  // Only a pointer for presenting: the caller owns the surface, whose destructor clears this
  // through Forget.
  surface_ = surface.get();
  gd_window_surface(id_, deviceWidth, deviceHeight);
  return surface;
}

void WebWindow::Forget(const WebSurface* surface) {
  if (surface_ == surface) surface_ = nullptr;
}

// Coming on screen is reported as a window system reports it.
void WebWindow::Show() {
  if (shown_) return;
  // Taken before shown_ changes, to tell whether the window really came on screen. While the page
  // is hidden it stays off screen and nothing is reported here; gd_page_visible reports it once
  // the page shows.
  const bool was = OnScreen();
  shown_ = true;
  gd_window_show(id_);
  if (OnScreen() != was) events_.VisibilityChanged(OnScreen());
}

void WebWindow::Present(const DeviceRect& area) {
  if (!surface_) return;
  const PixelBuffer p = surface_->Pixels();
  // Held to the surface, so that no pixel outside the buffer is read: on 200 by 100 pixels, an
  // area from (150, 50) to (260, 120) ends at (200, 100).
  const DeviceRect r = area.Intersected({0, 0, p.width, p.height});
  if (r.Empty()) return;
  gd_window_frame(id_, p.pixels, p.stride, r.left, r.top, r.right, r.bottom);
}

void WebWindow::PresentAll() {
  // The page's return calls this for every window, also one not yet shown, which has nothing to
  // present.
  if (!surface_ || !shown_) return;
  const PixelBuffer p = surface_->Pixels();
  Present({0, 0, p.width, p.height});
}

void ControlClicked(int32_t id) {
  const auto found = Controls().find(id);
  if (found != Controls().end()) found->second.events->Clicked();
}

void ControlTimeEdited(int32_t id, int32_t millisecondsOfDay) {
  const auto found = Controls().find(id);
  if (found == Controls().end()) return;
  // The copy is updated before the event, so a handler that asks for the control's text gets the
  // edited time. The event comes last because nothing here needs the entry afterwards, should the
  // handler remove the control.
  found->second.control->Edited(millisecondsOfDay);
  found->second.events->TimeEdited(millisecondsOfDay);
}

}  // namespace toolkit::backend::web
