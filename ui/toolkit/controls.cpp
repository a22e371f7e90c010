#include "ui/toolkit/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>

#include <cmath>
#include <optional>
#include <vector>

#include "ui/toolkit/application.h"
#include "ui/toolkit/exception.h"

namespace toolkit {

namespace {

int handlersRunning = 0;
std::vector<std::function<void()>> afterHandler;

// Runs what the handlers left, including what those actions leave in turn.
void RunAfterHandler() {
  while (!afterHandler.empty()) {
    std::vector<std::function<void()>> actions;
    actions.swap(afterHandler);
    for (const auto& action : actions) action();
  }
}

}  // namespace

bool AfterHandler(std::function<void()> action) {
  if (handlersRunning == 0) return false;
  afterHandler.push_back(std::move(action));
  return true;
}

void Dispatch(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  std::optional<Exception> failure;
  ++handlersRunning;
  try {
    handler(sender);
  } catch (const Exception& e) {
    failure = e;
  } catch (...) {
    failure = Exception("");
  }
  --handlersRunning;
  RunAfterHandler();
  if (failure) Application->ShowException(*failure);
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

void TButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (!enter || modifiers != Qt::NoModifier) return QPushButton::keyPressEvent(event);
  if (!event->isAutoRepeat()) click();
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
  // The text field inside takes the clicks; left alone it would only place the caret there.
  lineEdit()->installEventFilter(this);
}

bool TDateTimePicker::eventFilter(QObject* watched, QEvent* event) {
  const bool press =
      event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (watched != lineEdit() || !press ||
      static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
    return QTimeEdit::eventFilter(watched, event);
  setFocus(Qt::MouseFocusReason);
  const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
  lineEdit()->setCursorPosition(lineEdit()->cursorPositionAt(at));
  setSelectedSection(currentSection());
  return true;  // no caret placing, no dragged selection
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
  timer_.stop();
  if (enabled_ && interval_ > 0) timer_.start(interval_, Qt::PreciseTimer, this);
}

void TTimer::timerEvent(QTimerEvent* event) {
  if (event->timerId() != timer_.timerId()) return QObject::timerEvent(event);
  Dispatch(OnTimer, this);
}

}  // namespace toolkit
