// The components a form is built from: static label, push button, edit box,
// time-of-day picker and periodic timer.
//
// Each control stands on a native control of the window it is made in (its
// peer, from the backend); the form owns its components. A component's
// stored properties come from the form description; its events run their
// handlers through Dispatch, which shows any error that escapes them. Its
// caption's room is decided in caption_fit.h.
#pragma once

#include <memory>

#include "ui/toolkit/datetime.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/handlers.h"
#include "ui/toolkit/text.h"

namespace toolkit {

// What holds controls (a form): told when a control needs other room, a
// caption of another size or a change of visibility, so that it places
// them all anew.
class TControlParent {
 public:
  virtual void ArrangeControls() = 0;

 protected:
  ~TControlParent() = default;
};

// A component with a native control: its place, in logical pixels of the
// form's client area, and whether it shows. SetBounds gives its home; it
// stands there with the size its caption needs, or further right where the
// control left of it has grown (caption_fit.h).
class TControl : public TObject, protected backend::ControlEvents {
 public:
  TControl(backend::WindowPeer& window, backend::ControlKind kind);
  // Where it stands now.
  int32_t Left() const { return peer_->GetBounds().left; }
  int32_t Top() const { return peer_->GetBounds().top; }
  int32_t Width() const { return peer_->GetBounds().width; }
  int32_t Height() const { return peer_->GetBounds().height; }
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  const backend::Bounds& Home() const { return home_; }
  // The home's place with the size the caption needs at the window's
  // resolution now; the home itself for a control without a caption.
  virtual backend::Bounds Fitted() const { return home_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  backend::ControlPeer& Peer() const { return *peer_; }
  // From now on `parent` places the control.
  void SetParent(TControlParent* parent);
  // Puts the native control there.
  void Place(const backend::Bounds& bounds);
  // The font changed: the caption is measured anew (a measure is kept for
  // one resolution only, so a new one needs no telling).
  void ForgetMeasure() { measuredDpi_ = 0; }

 protected:
  // The room the control needs changed.
  void Refit();
  // The device pixels of the caption at the window's resolution, measured
  // once for each caption and resolution.
  backend::TextExtent CaptionExtent(const String& caption) const;
  int32_t Dpi() const { return window_.Dpi(); }

 private:
  backend::WindowPeer& window_;
  std::unique_ptr<backend::ControlPeer> peer_;
  TControlParent* parent_ = nullptr;
  backend::Bounds home_;
  bool visible_ = true;
  mutable String measured_;
  mutable int32_t measuredDpi_ = 0;  // 0: nothing measured
  mutable backend::TextExtent extent_;
};

class TLabel : public TControl {
 public:
  explicit TLabel(backend::WindowPeer& window);
  const String& Caption() const { return caption_; }
  // Setting the text already shown changes nothing and asks for no repaint.
  // The label sizes itself to its text.
  void SetCaption(const String& caption);
  backend::Bounds Fitted() const override;

 private:
  String caption_;
};

// A push button. Space, Return and Enter click it while it has the focus,
// as a desktop user expects of any button.
class TButton : public TControl {
 public:
  explicit TButton(backend::WindowPeer& window);
  const String& Caption() const { return caption_; }
  // The button grows where its caption needs more than its home size.
  void SetCaption(const String& caption);
  backend::Bounds Fitted() const override;
  // What a click by the user does.
  void Click() { Dispatch(OnClick, this); }
  TNotifyEvent OnClick;

 private:
  void Clicked() override { Click(); }
  String caption_;
};

class TEdit : public TControl {
 public:
  explicit TEdit(backend::WindowPeer& window);
  String Text() const { return FromUtf16(Peer().Text()); }
  void SetText(const String& text) { Peer().SetText(ToUtf16(text)); }
};

// A time-of-day picker (the only kind the program needs): a 24-hour
// "HH:mm:ss" editor of the time of day. Time() is the full date-time value;
// setting it keeps the date part and takes the new time of day, and an edit
// by the user keeps the date and takes the whole seconds shown.
class TDateTimePicker : public TControl {
 public:
  explicit TDateTimePicker(backend::WindowPeer& window);
  TDateTime Time() const { return value_; }
  void SetTime(TDateTime value);
  void SetDate(TDateTime value);

 private:
  void TimeEdited(int32_t millisecondsOfDay) override;
  void Show();

  TDateTime value_ = 0;
};

// A periodic timer on the GUI thread, its events delivered through the
// event loop; a period missed altogether is not made up: one event is one
// OnTimer.
class TTimer : public TObject {
 public:
  TTimer();
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  TNotifyEvent OnTimer;

 private:
  void Restart();

  std::unique_ptr<backend::TimerPeer> timer_;
  int interval_ = 1000;
  bool enabled_ = true;
};

}  // namespace toolkit
