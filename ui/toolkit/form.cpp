// The form: its window, its surface, paint requests and frame pacing.
#include "ui/toolkit/form.h"

#include <algorithm>

#include "ui/toolkit/caption_fit.h"

namespace toolkit {

TForm::TForm(TApplication*) : Canvas(&surfaceCanvas_), peer_(backend::MakeWindow(*this)) {
  surfaceCanvas_.OnChanged = [this] { CanvasChanged(); };
  lastFrameTimer_ = backend::MakeTimer([this] {
    lastFrameTimer_->Stop();
    lastFrameWaiting_ = false;
    if (peer_->OnScreen()) ShowFrame(now_());
  });
  peer_->SetColor(ColorToRgb(color_));
  FitSurface();
}

TForm::~TForm() {
  *self_ = nullptr;
  components_.clear();  // the controls go before their window
}

void TForm::SetClientWidth(int32_t w) {
  peer_->SetClientSize(w, ClientHeight());
  FitSurface();
}

void TForm::SetClientHeight(int32_t h) {
  peer_->SetClientSize(ClientWidth(), h);
  FitSurface();
}

void TForm::SetCaption(const String& caption) {
  caption_ = caption;
  peer_->SetCaption(ToUtf16(caption));
}

void TForm::SetColor(TColor color) {
  color_ = color;
  peer_->SetColor(ColorToRgb(color));
}

void TForm::SetFont(const String& family, int32_t pixels) {
  // The family the form was laid out in stands for the desktop's own font,
  // which looks native and holds every character of the program's texts:
  // the backends are told none, and each takes its desktop's.
  peer_->SetFont(family == "MS Sans Serif" ? std::u16string() : ToUtf16(family), pixels);
  for (const auto& c : components_)
    if (auto* control = dynamic_cast<TControl*>(c.get())) control->ForgetMeasure();
  ArrangeControls();
}

TObject* TForm::FindComponent(const String& name) const {
  for (const auto& c : components_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

void TForm::Show() {
  if (!roomForCaptions_) {  // the window opens as large as its captions need
    roomForCaptions_ = true;
    ArrangeControls();
  }
  peer_->Show();
  FitSurface();
  if (shownOnce_) return;
  shownOnce_ = true;
  RequestPaint({0, 0, pixels_.width, pixels_.height});
}

void TForm::Resized(int32_t, int32_t, int32_t dpi) {
  FitSurface();
  if (dpi == arrangedDpi_) return;
  // Text is not exactly as wide at another resolution: the controls are
  // placed anew, each caption measured at it (a measure is kept for one
  // resolution only).
  ArrangeControls();
}

void TForm::ArrangeControls() {
  if (arranging_) return;  // a resize it asked for, told at once
  arranging_ = true;
  arrangedDpi_ = peer_->Dpi();
  std::vector<TControl*> controls;
  std::vector<Placing> placing;
  for (const auto& c : components_)
    if (auto* control = dynamic_cast<TControl*>(c.get())) {
      controls.push_back(control);
      placing.push_back({control->Home(), control->Fitted(), control->Visible()});
    }
  const std::vector<backend::Bounds> placed = Arrange(placing);
  for (size_t i = 0; i < controls.size(); ++i) controls[i]->Place(placed[i]);
  if (roomForCaptions_) {
    const ClientSize need = ClientNeed(placing, placed);
    const int32_t width = ClientWidth(), height = ClientHeight();
    const bool wider = need.width > width && need.width > neededWidth_;
    const bool taller = need.height > height && need.height > neededHeight_;
    neededWidth_ = need.width;
    neededHeight_ = need.height;
    if (wider || taller) {
      peer_->SetClientSize(wider ? need.width : width, taller ? need.height : height);
      FitSurface();
    }
  }
  arranging_ = false;
}

// Keeps the surface the size of the client area at the window's dpi. What
// it held stays, at a new dpi taken over pixel for pixel (each new pixel
// from the old one under its centre); new area is background, and once the
// window has been shown it is painted.
void TForm::FitSurface() {
  const int32_t width = ClientWidth(), height = ClientHeight(), dpi = peer_->Dpi();
  if (surface_ && width == width_ && height == height_ && dpi == dpi_) return;
  if (surface_ && dpi != dpi_) Dispatch(OnBeforeMonitorDpiChanged, this);
  auto surface = peer_->MakeSurface(DeviceExtent(width, dpi), DeviceExtent(height, dpi), dpi);
  const PixelBuffer to = surface->Pixels(), from = pixels_;
  const uint32_t background = ColorToRgb(color_);
  for (int32_t y = 0; y < to.height; ++y) {
    uint32_t* row = to.pixels + static_cast<size_t>(y) * to.stride;
    std::fill(row, row + to.width, background);
  }
  // The old surface's logical area, in new device pixels.
  const int32_t keptWidth = DeviceExtent(std::min(width, width_), dpi);
  const int32_t keptHeight = DeviceExtent(std::min(height, height_), dpi);
  for (int32_t y = 0; from.pixels && y < std::min(keptHeight, to.height); ++y) {
    const int64_t fromY = (2 * static_cast<int64_t>(y) + 1) * dpi_ / (2 * dpi);
    if (fromY >= from.height) break;
    for (int32_t x = 0; x < std::min(keptWidth, to.width); ++x) {
      const int64_t fromX = (2 * static_cast<int64_t>(x) + 1) * dpi_ / (2 * dpi);
      if (fromX >= from.width) break;
      to.pixels[static_cast<size_t>(y) * to.stride + x] =
          from.pixels[static_cast<size_t>(fromY) * from.stride + fromX];
    }
  }
  const bool hadSurface = surface_ != nullptr;
  const int32_t oldWidth = width_, oldHeight = height_;
  surface_ = std::move(surface);
  pixels_ = to;
  width_ = width;
  height_ = height;
  const bool newDpi = dpi != dpi_;
  dpi_ = dpi;
  surfaceCanvas_.Attach(pixels_, dpi_);
  if (!hadSurface || !shownOnce_) return;
  if (newDpi) peer_->Present({0, 0, pixels_.width, pixels_.height});
  // The area the window gained: right of the old width, below the old height.
  if (width > oldWidth)
    RequestPaint({DeviceExtent(oldWidth, dpi), 0, pixels_.width, pixels_.height});
  if (height > oldHeight)
    RequestPaint({0, DeviceExtent(oldHeight, dpi), pixels_.width, pixels_.height});
}

void TForm::FillDevice(const DeviceRect& area) {
  const DeviceRect r = area.Intersected({0, 0, pixels_.width, pixels_.height});
  const uint32_t background = ColorToRgb(color_);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint32_t* row = pixels_.pixels + static_cast<size_t>(y) * pixels_.stride;
    std::fill(row + r.left, row + r.right, background);
  }
}

void TForm::PostToSelf(std::function<void()> action) {
  backend::Post([self = std::weak_ptr<TForm*>(self_), action = std::move(action)] {
    const auto form = self.lock();
    if (form && *form) action();
  });
}

// Paint requests are handled as events of their own, after the one that
// raised them, so that OnPaint may write captions and draw like any handler.
void TForm::RequestPaint(const DeviceRect& area) {
  toPaint_.push_back(area);
  if (paintPosted_) return;
  paintPosted_ = true;
  PostToSelf([this] { HandlePaintRequest(); });
}

void TForm::HandlePaintRequest() {
  paintPosted_ = false;
  std::vector<DeviceRect> area;
  for (const DeviceRect& r : std::exchange(toPaint_, {})) {
    const DeviceRect inside = r.Intersected({0, 0, pixels_.width, pixels_.height});
    if (!inside.Empty()) area.push_back(inside);
  }
  if (area.empty()) return;
  for (const DeviceRect& r : area) FillDevice(r);
  surfaceCanvas_.SetClip(area);
  Dispatch(OnPaint, this);
  surfaceCanvas_.ClearClip();
  for (const DeviceRect& r : area) peer_->Present(r);
}

// Called after every line. What a handler draws is one frame's worth: the
// first line asks for the frame to be decided as the handler returns, so
// that a tick of twenty lines reads the clock and asks the window whether
// it shows once, not twenty times (on some systems asking costs more than
// the drawing). Drawing outside a handler is decided by an event of its own.
void TForm::CanvasChanged() {
  if (frameToDecide_) return;
  frameToDecide_ = true;
  auto decide = [self = std::weak_ptr<TForm*>(self_)] {
    const auto form = self.lock();
    if (form && *form) (*form)->DecideFrame();
  };
  if (!AfterHandler(decide)) PostToSelf(decide);
}

// The changes go to the screen if a display frame has passed since the last
// ones went; if not, they wait: should no more drawing follow, they are shown
// a frame after they were due, and drawing that goes on shows them first.
// Hidden, nothing is sent: it is shown when the window shows again. Whether
// the window shows is asked only when something is to be sent.
void TForm::DecideFrame() {
  frameToDecide_ = false;
  const Clock::time_point now = now_();
  const Clock::duration since = framesShown_ ? now - lastFrame_ : framePeriod_;
  if (since >= framePeriod_) {
    if (peer_->OnScreen()) ShowFrame(now);
    return;
  }
  if (lastFrameWaiting_) return;  // already waiting for the frame
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(2 * framePeriod_ - since);
  lastFrameWaiting_ = true;
  lastFrameTimer_->Start(static_cast<int32_t>(wait.count()) + 1);
}

// Sends what changed to the screen; `now` is when, as the frame clock read
// it (a reading can cost as much as a line's drawing).
void TForm::ShowFrame(Clock::time_point now) {
  if (lastFrameWaiting_) {
    lastFrameTimer_->Stop();
    lastFrameWaiting_ = false;
  }
  lastFrame_ = now;
  framesShown_ = true;
  const double rate = peer_->RefreshRate();
  const double hz = rate > 1 ? rate : 60.0;  // a backend's nonsense would stop the frames
  framePeriod_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / hz));
  const DeviceRect changed = surfaceCanvas_.TakeChanged();
  if (!changed.Empty()) peer_->Present(changed);
}

// The window came back after it was minimised or covered: what was drawn
// meanwhile goes to the screen.
void TForm::VisibilityChanged(bool onScreen) {
  if (onScreen && peer_->OnScreen()) ShowFrame(now_());
}

}  // namespace toolkit
