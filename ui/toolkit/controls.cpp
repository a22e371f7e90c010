// The components: what each does with its native control and its events.
#include "ui/toolkit/controls.h"

#include <cmath>

#include "ui/toolkit/caption_fit.h"

namespace toolkit {

TControl::TControl(backend::WindowPeer& window, backend::ControlKind kind)
    : window_(window), peer_(window.MakeControl(kind, *this)) {}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // These bounds are kept as the home and are not passed on as they are: the native control gets
  // what fitting and arranging make of them.
  home_ = {left, top, width, height};
  Refit();
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  peer_->SetVisible(visible);
  if (parent_) parent_->ArrangeControls();  // a hidden control pushes nothing aside
}

void TControl::SetParent(TControlParent* parent) {
  parent_ = parent;
  Refit();
}

void TControl::Place(const backend::Bounds& bounds) {
  // The native control is touched only when its bounds differ, so laying out a form again costs
  // nothing for controls that stay put.
  if (peer_->GetBounds() != bounds) peer_->SetBounds(bounds);
}

// A control that changes size can push its neighbours, so a parent lays out all its controls
// together; without one, the control simply takes its own fitted bounds.
void TControl::Refit() {
  if (parent_)
    parent_->ArrangeControls();
  else
    Place(Fitted());
}

backend::TextExtent TControl::CaptionExtent(const String& caption) const {
  const int32_t dpi = Dpi();
  // The measure is reused while both the caption and the resolution are the same, since the same
  // text can take different device pixels at another dpi.
  if (measuredDpi_ != dpi || measured_ != caption) {
    extent_ = peer_->MeasureText(ToUtf16(caption));
    measured_ = caption;
    measuredDpi_ = dpi;
  }
  return extent_;
}

TLabel::TLabel(backend::WindowPeer& window) : TControl(window, backend::ControlKind::kLabel) {}

void TLabel::SetCaption(const String& caption) {
  if (caption == caption_) return;
  // Taken before caption_ changes, because Fitted measures the current caption.
  const backend::Bounds before = Fitted();
  caption_ = caption;
  Peer().SetText(ToUtf16(caption_));
  // A time label changes every second, mostly to a text of the same size:
  // then nothing moves, and the form is not laid out again.
  if (Fitted() != before) Refit();
}

backend::Bounds TLabel::Fitted() const {
  return LabelFit(Home(), CaptionExtent(caption_), Dpi());
}

TButton::TButton(backend::WindowPeer& window) : TControl(window, backend::ControlKind::kButton) {}

void TButton::SetCaption(const String& caption) {
  caption_ = caption;
  Peer().SetText(ToUtf16(caption_));
  Refit();
}

backend::Bounds TButton::Fitted() const {
  return ButtonFit(Home(), CaptionExtent(caption_), Dpi());
}

TEdit::TEdit(backend::WindowPeer& window) : TControl(window, backend::ControlKind::kEdit) {}

TDateTimePicker::TDateTimePicker(backend::WindowPeer& window)
    : TControl(window, backend::ControlKind::kTimePicker) {
  Show();
}

void TDateTimePicker::SetTime(TDateTime value) {
  value_ = WithTimeOfDay(value_, value);
  Show();
}

void TDateTimePicker::SetDate(TDateTime value) {
  // The whole part of the value is the day and the fraction the time: a held 2.75 given the date
  // 10.5 becomes 10.75.
  value_ = std::trunc(value) + (value_ - std::trunc(value_));
  Show();
}

void TDateTimePicker::TimeEdited(int32_t millisecondsOfDay) {
  // The cast makes this a division of doubles, giving a fraction of a day, so 21,600,000 ms is
  // 0.25. Show is not called, as the picker already displays what the user entered.
  value_ = WithTimeOfDay(value_, static_cast<double>(millisecondsOfDay) / kMSecsPerDay);
}

void TDateTimePicker::Show() {
  uint16_t h, m, s, ms;
  DecodeTime(value_, h, m, s, ms);
  // 12:34:56.789 becomes 45,296 seconds and then 45,296,789 ms.
  Peer().SetTimeOfDay(((h * 60 + m) * 60 + s) * 1000 + ms);
}

TTimer::TTimer() : timer_(backend::MakeTimer([this] { Dispatch(OnTimer, this); })) {
  Restart();
}

void TTimer::SetInterval(int milliseconds) {
  // Setting the same interval again leaves the running period alone instead of starting it afresh.
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

// Stopping first makes a changed interval count from now. An interval of zero or less leaves the
// timer stopped even while it is enabled.
void TTimer::Restart() {
  timer_->Stop();
  if (enabled_ && interval_ > 0) timer_->Start(interval_);
}

}  // namespace toolkit
