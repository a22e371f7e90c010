#include "ui/toolkit/controls.h"

#include <QTimerEvent>

#include <cmath>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>
#endif

#include "ui/toolkit/application.h"
#include "ui/toolkit/exception.h"

namespace toolkit {

void Dispatch(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  try {
    handler(sender);
  } catch (const Exception& e) {
    Application->ShowException(e);
  } catch (...) {
    Application->ShowException(Exception(""));
  }
}

TLabel::TLabel(QWidget* parent) : QLabel(parent) {}

void TLabel::SetCaption(const String& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  setText(ToQString(caption_));
  adjustSize();
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  connect(this, &QPushButton::clicked, this, [this] { Dispatch(OnClick, this); });
}

void TButton::SetCaption(const String& caption) {
  caption_ = caption;
  setText(ToQString(caption_));
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {}

TDateTimePicker::TDateTimePicker(QWidget* parent) : QTimeEdit(parent) {
  setDisplayFormat("HH:mm:ss");
  setCurrentSection(QDateTimeEdit::HourSection);
  // An edit by the user keeps the date and the exact value's milliseconds
  // aside: the picker holds whole seconds of what it shows.
  connect(this, &QTimeEdit::userTimeChanged, this, [this](QTime shown) {
    const TDateTime timeOfDay = static_cast<double>(shown.msecsSinceStartOfDay()) / kMSecsPerDay;
    value_ = WithTimeOfDay(value_, timeOfDay);
  });
}

void TDateTimePicker::SetKind(TDateTimeKind kind) {
  kind_ = kind;
}

void TDateTimePicker::SetTime(TDateTime value) {
  value_ = WithTimeOfDay(value_, value);
  Show();
}

void TDateTimePicker::SetDate(TDateTime value) {
  value_ = std::trunc(value) + (value_ - std::trunc(value_));
  Show();
}

void TDateTimePicker::Show() {
  uint16_t h, m, s, ms;
  DecodeTime(value_, h, m, s, ms);
  const QSignalBlocker quiet(this);  // showing a set value is no user edit
  setTime(QTime(h, m, s, ms));
}

TTimer::TTimer(QObject* parent) : QObject(parent) {
#ifdef __linux__
  clock_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (clock_ >= 0) {
    expiry_ = new QSocketNotifier(clock_, QSocketNotifier::Read, this);
    connect(expiry_, &QSocketNotifier::activated, this, [this] { Expired(); });
  }
#endif
  Restart();
}

TTimer::~TTimer() {
  if (clock_ < 0) return;
  expiry_->setEnabled(false);  // stop watching before the descriptor closes
  close(clock_);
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
  const bool running = enabled_ && interval_ > 0;
  if (clock_ < 0) {
    fallback_.stop();
    if (running) fallback_.start(interval_, Qt::PreciseTimer, this);
    return;
  }
#ifdef __linux__
  itimerspec period{};
  if (running) {
    period.it_interval.tv_sec = interval_ / 1000;
    period.it_interval.tv_nsec = interval_ % 1000 * 1'000'000L;
    period.it_value = period.it_interval;
  }
  timerfd_settime(clock_, 0, &period, nullptr);  // all zero: stopped
#endif
}

void TTimer::Expired() {
  uint64_t periods = 0;
  if (read(clock_, &periods, sizeof periods) != sizeof periods) return;  // none yet
  Dispatch(OnTimer, this);
}

void TTimer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != fallback_.timerId()) return QObject::timerEvent(event);
  Dispatch(OnTimer, this);
}

}  // namespace toolkit
