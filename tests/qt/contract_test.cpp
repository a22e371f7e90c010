// The backend contract on the Qt backend (the offscreen platform, and xcb
// under Xvfb: contract_xcb_test.sh): the real loop, the steady clock, the
// user closing the window and pressing OK on the message box.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include "tests/contract/backend_contract.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/qt/qt_window.h"

namespace {

class QtDriver {
 public:
  bool RunUntil(toolkit::backend::WindowPeer& window, const std::function<bool()>& done) {
    return contract::RunUntilWithTimer(window, done, [this] { return Now(); });
  }
  // The slow handler itself, which holds the GUI thread, not a wait for
  // anything: the contract's test measures the ticks after it on Now().
  void Stall(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
  int64_t Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Close(toolkit::backend::WindowPeer& window) {
    static_cast<toolkit::qt::QtWindow&>(toolkit::events::PlatformPeer(window)).close();
  }
  void Resize(toolkit::backend::WindowPeer& window, int32_t width, int32_t height) {
    static_cast<toolkit::qt::QtWindow&>(toolkit::events::PlatformPeer(window))
        .resize(width, height);
  }
  // Looks for the box every 5 ms, from the loop the box runs.
  void PressOkWhen(std::function<bool()> ready) {
    user_ = std::make_unique<QTimer>();
    QObject::connect(user_.get(), &QTimer::timeout, [this, ready = std::move(ready)] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !ready()) return;
      user_->stop();
      box->button(QMessageBox::Ok)->click();
    });
    user_->start(5);
  }

 private:
  std::unique_ptr<QTimer> user_;
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Qt, BackendContract, QtDriver);
}  // namespace contract
