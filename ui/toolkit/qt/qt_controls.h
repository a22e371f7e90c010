// The native controls of the Qt backend: each control peer is a Qt widget
// on its window, and reports its events to the layer.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "ui/toolkit/backend.h"

namespace toolkit::qt {

// Every control peer of this backend: its widget, for the Qt-only tests.
class QtControl : public backend::ControlPeer {
 public:
  explicit QtControl(QWidget* widget) : widget_(widget) {}
  ~QtControl() override { delete widget_; }
  QWidget* Widget() const { return widget_; }
  void SetBounds(const backend::Bounds& bounds) override;
  backend::Bounds GetBounds() const override;
  void SetVisible(bool visible) override { Widget()->setVisible(visible); }
  backend::TextExtent MeasureText(const std::u16string& text) const override;
  void SetTimeOfDay(int32_t) override {}
  void SetAccessibleName(const std::u16string& name) override;
  void SetLabelFor(ControlPeer&) override {}

 private:
  QPointer<QWidget> widget_;  // a child of the window, gone with it at the latest
};

std::unique_ptr<QtControl> MakeQtControl(QWidget* window, backend::ControlKind kind,
                                         backend::ControlEvents& events);

// The resolution a widget (the window or one of its controls) shows at:
// kBaseDpi where Qt's ratio gives none.
int32_t WidgetDpi(const QWidget& widget);

}  // namespace toolkit::qt
