// Whether a window is fully covered by other windows.
//
// On X11 the server tells a window each change of how much of it is
// visible; a window that no pixel of shows needs nothing drawn on screen.
// Elsewhere, in a build without the X client library, and under a
// compositing manager (whose windows are never covered for the server), a
// window counts as never covered.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QWindow>

#include <cstdint>
#include <functional>

namespace toolkit {

class CoverWatch : public QAbstractNativeEventFilter {
 public:
  // `changed` runs whenever the window becomes covered or uncovered.
  CoverWatch(QWindow* window, std::function<void()> changed);
  ~CoverWatch() override;
  CoverWatch(const CoverWatch&) = delete;
  CoverWatch& operator=(const CoverWatch&) = delete;

  bool Covered() const { return covered_; }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

 private:
  uint32_t id_ = 0;  // the X window, 0 where there is none
  bool covered_ = false;
  std::function<void()> changed_;
};

}  // namespace toolkit
