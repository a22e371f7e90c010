// The window of the Qt backend: a top-level widget that shows the layer's
// surface, a QImage over the surface's own memory, pixel for pixel.
#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <memory>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/qt/cover_watch.h"

namespace toolkit::qt {

class QtWindow : public QWidget, public backend::WindowPeer {
 public:
  explicit QtWindow(backend::WindowEvents& events);
  ~QtWindow() override;

  std::unique_ptr<backend::ControlPeer> MakeControl(backend::ControlKind kind,
                                                    backend::ControlEvents& events) override;
  void SetTabOrder(const std::vector<backend::ControlPeer*>& order) override;
  void SetCaption(const std::u16string& caption) override;
  void SetClientSize(int32_t width, int32_t height) override;
  int32_t ClientWidth() const override { return width(); }
  int32_t ClientHeight() const override { return height(); }
  int32_t Dpi() const override;
  void SetColor(uint32_t rgb) override;
  void SetFont(const std::u16string& family, int32_t pixels) override;
  std::unique_ptr<backend::SurfacePeer> MakeSurface(int32_t deviceWidth, int32_t deviceHeight,
                                                    int32_t dpi) override;
  void Show() override;
  bool OnScreen() const override;
  void Present(const DeviceRect& area) override;
  double RefreshRate() const override;

  // The surface shown, for the Qt-only tests.
  const QImage* Shown() const { return shown_; }
  void Forget(const QImage* image) {
    if (shown_ == image) shown_ = nullptr;
  }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Each is reported as Qt tells it, from inside resize() and show() too:
  // the layer delivers it from the loop (backend.h).
  void Visibility();
  void ReportResized();

  backend::WindowEvents& events_;
  const QImage* shown_ = nullptr;
  QPointer<QWindow> watchedWindow_;
  std::unique_ptr<CoverWatch> coverWatch_;
  bool onScreen_ = false;
};

}  // namespace toolkit::qt
