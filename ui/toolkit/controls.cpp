// The components: what each does with its native control and its events.
#include "ui/toolkit/controls.h"

#include <cmath>

namespace toolkit {

TControl::TControl(backend::WindowPeer& window, backend::ControlKind kind)
    : peer_(window.MakeControl(kind, *this)) {}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  peer_->SetBounds({left, top, width, height});
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  peer_->SetVisible(visible);
}

TLabel::TLabel(backend::WindowPeer& window) : TControl(window, backend::ControlKind::kLabel) {}

void TLabel::SetCaption(const String& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Peer().SetText(ToUtf16(caption_));
  Peer().FitToText();
}

TButton::TButton(backend::WindowPeer& window) : TControl(window, backend::ControlKind::kButton) {}

void TButton::SetCaption(const String& caption) {
  caption_ = caption;
  Peer().SetText(ToUtf16(caption_));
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
  value_ = std::trunc(value) + (value_ - std::trunc(value_));
  Show();
}

void TDateTimePicker::TimeEdited(int32_t millisecondsOfDay) {
  value_ = WithTimeOfDay(value_, static_cast<double>(millisecondsOfDay) / kMSecsPerDay);
}

void TDateTimePicker::Show() {
  uint16_t h, m, s, ms;
  DecodeTime(value_, h, m, s, ms);
  Peer().SetTimeOfDay(((h * 60 + m) * 60 + s) * 1000 + ms);
}

TTimer::TTimer() : timer_(backend::MakeTimer([this] { Dispatch(OnTimer, this); })) {
  Restart();
}

void TTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void TTimer::Restart() {
  timer_->Stop();
  if (enabled_ && interval_ > 0) timer_->Start(interval_);
}

}  // namespace toolkit
