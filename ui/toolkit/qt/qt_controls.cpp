// Labels, buttons, edit boxes and the time picker on Qt's widgets.
#include "ui/toolkit/qt/qt_controls.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimeEdit>

#include <algorithm>
#include <cmath>
#include <optional>

#include "ui/toolkit/device_pixels.h"
#include "ui/toolkit/qt/qt_text.h"
#include "ui/toolkit/time_fields.h"

namespace toolkit::qt {
namespace {

class Label : public QtControl {
 public:
  explicit Label(QWidget* window) : Label(new QLabel(window)) {}
  void SetText(const std::u16string& text) override {
    text_ = text;
    label_->setText(ToQString(text));
  }
  std::u16string Text() const override { return text_; }
  // A screen reader says the label's text with the control's.
  void SetLabelFor(ControlPeer& named) override {
    label_->setBuddy(static_cast<QtControl&>(named).Widget());
  }

 private:
  explicit Label(QLabel* label) : QtControl(label), label_(label) {}
  QLabel* label_;
  std::u16string text_;  // as set: Qt would turn "&" into a mnemonic
};

// A push button. Space clicks it as any Qt button; Return and Enter too,
// while it has the focus, as a desktop user expects of any button.
class Button : public QtControl {
 public:
  Button(QWidget* window, backend::ControlEvents& events) : Button(new KeyButton(window)) {
    QObject::connect(button_, &QPushButton::clicked, [&events] { events.Clicked(); });
  }
  void SetText(const std::u16string& text) override {
    text_ = text;
    button_->setText(ToQString(text));
  }
  std::u16string Text() const override { return text_; }

 private:
  class KeyButton : public QPushButton {
   public:
    using QPushButton::QPushButton;

   protected:
    void keyPressEvent(QKeyEvent* event) override {
      const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
      const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
      if (!enter || modifiers != Qt::NoModifier) return QPushButton::keyPressEvent(event);
      if (!event->isAutoRepeat()) click();
    }
  };
  explicit Button(KeyButton* button) : QtControl(button), button_(button) {}
  KeyButton* button_;
  std::u16string text_;
};

class Edit : public QtControl {
 public:
  explicit Edit(QWidget* window) : Edit(new QLineEdit(window)) {}
  void SetText(const std::u16string& text) override {
    text_ = text;
    edit_->setText(ToQString(text));
  }
  std::u16string Text() const override { return text_; }

 private:
  explicit Edit(QLineEdit* edit) : QtControl(edit), edit_(edit) {}
  QLineEdit* edit_;
  std::u16string text_;
};

// A 24-hour "HH:mm:ss" time editor, edited by typing digits or with the
// arrows. A click on a field selects the whole field, whatever the window
// manager does with the focus; digits typed then fill it and move on to the
// next field. The editing keys beyond those are the layer's
// (time_fields.h): Qt's own would move the caret or leave a field empty.
std::optional<toolkit::TimeFieldKey> EditingKey(const QKeyEvent& event) {
  if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  switch (event.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return toolkit::TimeFieldKey::kClear;
    case Qt::Key_Home:
      return toolkit::TimeFieldKey::kLeast;
    case Qt::Key_End:
      return toolkit::TimeFieldKey::kGreatest;
    case Qt::Key_PageUp:
      return toolkit::TimeFieldKey::kPageUp;
    case Qt::Key_PageDown:
      return toolkit::TimeFieldKey::kPageDown;
    default:
      return std::nullopt;
  }
}

class TimePicker : public QtControl {
 public:
  TimePicker(QWidget* window, backend::ControlEvents& events)
      : TimePicker(new ClickSelects(window)) {
    edit_->setDisplayFormat("HH:mm:ss");
    edit_->setCurrentSection(QDateTimeEdit::HourSection);
    QObject::connect(edit_, &QTimeEdit::userTimeChanged, [&events](QTime shown) {
      events.TimeEdited(shown.msecsSinceStartOfDay() / 1000 * 1000);  // whole seconds
    });
  }
  void SetText(const std::u16string&) override {}
  std::u16string Text() const override { return ToUtf16(edit_->text()); }
  void SetTimeOfDay(int32_t milliseconds) override {
    const QSignalBlocker quiet(edit_);  // showing a set value is no user edit
    edit_->setTime(QTime::fromMSecsSinceStartOfDay(milliseconds));
  }

 private:
  class ClickSelects : public QTimeEdit {
   public:
    explicit ClickSelects(QWidget* parent) : QTimeEdit(parent) {
      // The text field inside takes the clicks; left alone it would only
      // place the caret there.
      lineEdit()->installEventFilter(this);
    }

   protected:
    void keyPressEvent(QKeyEvent* event) override {
      const std::optional<toolkit::TimeFieldKey> key = EditingKey(*event);
      const int field = currentSection() == HourSection     ? 0
                        : currentSection() == MinuteSection ? 1
                        : currentSection() == SecondSection ? 2
                                                            : -1;
      if (!key || field < 0) return QTimeEdit::keyPressEvent(event);
      const QTime shown = time();
      int values[3] = {shown.hour(), shown.minute(), shown.second()};
      values[field] = toolkit::TimeFieldAfter(*key, field, values[field]);
      setTime(QTime(values[0], values[1], values[2]));
      setSelectedSection(currentSection());  // the next digit starts the field afresh
      event->accept();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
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
  };
  explicit TimePicker(ClickSelects* edit) : QtControl(edit), edit_(edit) {}
  ClickSelects* edit_;
};

}  // namespace

void QtControl::SetBounds(const backend::Bounds& b) {
  Widget()->setGeometry(b.left, b.top, b.width, b.height);
}

backend::Bounds QtControl::GetBounds() const {
  const QRect r = Widget()->geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

int32_t WidgetDpi(const QWidget& widget) {
  return WindowDpiOfRatio(widget.devicePixelRatioF());
}

// Qt measures in logical pixels, to a fraction: the device pixels are that
// at the window's ratio, rounded up, so that the text is never cut short.
backend::TextExtent QtControl::MeasureText(const std::u16string& text) const {
  const QFontMetricsF metrics(Widget()->font());
  const QString line = ToQString(text);
  const QRectF box = metrics.boundingRect(QRectF(), Qt::TextSingleLine, line);
  const double width = std::max(box.width(), metrics.horizontalAdvance(line));
  const double height = std::max(box.height(), metrics.height());
  const double ratio = static_cast<double>(WidgetDpi(*Widget())) / kBaseDpi;
  return {static_cast<int32_t>(std::ceil(width * ratio)),
          static_cast<int32_t>(std::ceil(height * ratio))};
}

void QtControl::SetAccessibleName(const std::u16string& name) {
  Widget()->setAccessibleName(ToQString(name));
}

std::unique_ptr<QtControl> MakeQtControl(QWidget* window, backend::ControlKind kind,
                                         backend::ControlEvents& events) {
  switch (kind) {
    case backend::ControlKind::kLabel:
      return std::make_unique<Label>(window);
    case backend::ControlKind::kButton:
      return std::make_unique<Button>(window, events);
    case backend::ControlKind::kEdit:
      return std::make_unique<Edit>(window);
    case backend::ControlKind::kTimePicker:
      return std::make_unique<TimePicker>(window, events);
  }
  return nullptr;
}

}  // namespace toolkit::qt
