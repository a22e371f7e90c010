// The components a form is built from: static label, push button, edit box,
// time-of-day picker and periodic timer.
//
// Each is a Qt object owned by its form through Qt's parent ownership. A
// component's stored properties come from the form description; events are
// delivered through the owning form, which shows any exception that escapes
// a handler and carries on.
#pragma once

#include <QBasicTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <functional>

#include "ui/toolkit/datetime.h"
#include "ui/toolkit/qt/qt_text.h"
#include "ui/toolkit/text.h"

namespace toolkit {

using TObject = QObject;
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Runs an event handler; an exception that escapes it is shown to the user
// and never crosses Qt's event loop. What the handler left for its end (see
// AfterHandler) runs once it returns, before any such message.
void Dispatch(const TNotifyEvent& handler, TObject* sender);

// Leaves an action for the end of the handler now running, so that what the
// handler changed is dealt with in the same wake-up of the program. A
// handler run inside it (under a message box, say) ends it already: what
// was changed until then is dealt with while the outer one waits. Returns
// false, and keeps nothing, when no handler is running.
bool AfterHandler(std::function<void()> action);

class TLabel : public QLabel {
 public:
  explicit TLabel(QWidget* parent);
  const String& Caption() const { return caption_; }
  // Setting the text already shown changes nothing and asks for no repaint.
  // The label sizes itself to its text.
  void SetCaption(const String& caption);

 private:
  String caption_;
};

// A push button. Space, Return and Enter click it while it has the focus,
// as a desktop user expects of any button.
class TButton : public QPushButton {
 public:
  explicit TButton(QWidget* parent);
  const String& Caption() const { return caption_; }
  void SetCaption(const String& caption);
  TNotifyEvent OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  String caption_;
};

class TEdit : public QLineEdit {
 public:
  explicit TEdit(QWidget* parent);
  String Text() const { return FromQString(text()); }
  void SetText(const String& text) { setText(ToQString(text)); }
};

// A time-of-day picker (the only kind the program needs): a 24-hour "HH:mm:ss" editor of the time
// of day, edited by typing digits or with the arrows. A click on a field selects the whole field,
// whatever the window manager does with the focus; digits typed then fill it and move on to the
// next field. Time() is the full date-time value; setting it keeps the date part and takes the
// new time of day.
class TDateTimePicker : public QTimeEdit {
 public:
  explicit TDateTimePicker(QWidget* parent);
  TDateTime Time() const { return value_; }
  void SetTime(TDateTime value);
  void SetDate(TDateTime value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show();

  TDateTime value_ = 0;
};

// A precise periodic timer on the GUI thread, its events delivered through
// the event loop. Qt keeps a precise timer's periods on their grid, so an
// event a little late does not delay the next; a period missed altogether
// is not made up: one event is one OnTimer.
class TTimer : public QObject {
 public:
  explicit TTimer(QObject* parent);
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  TNotifyEvent OnTimer;

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  void Restart();

  QBasicTimer timer_;
  int interval_ = 1000;
  bool enabled_ = true;
};

}  // namespace toolkit
