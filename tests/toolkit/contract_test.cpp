// The backend contract on the headless backend: the loop is the test's,
// on a clock of its own that moves 5 ms a turn, and the user presses OK
// when the test says. With --headless-fault=NAME, the backend breaks that
// one clause, and the suite must fail (tests/CMakeLists.txt's table of
// broken backends).
#include <cstdint>
#include <functional>
#include <utility>

#include "tests/contract/backend_contract.h"
#include "tests/toolkit/headless_backend.h"

namespace {

class HeadlessDriver {
 public:
  HeadlessDriver() {
    headless::Reset();
    headless::Backend().holdErrorBoxes = true;
    headless::Backend().fault = headless::ChosenFault();
  }
  ~HeadlessDriver() { headless::Reset(); }

  // One turn of the loop is what waits, the user's answer to a box, then
  // the signal of every timer due: 5 ms.
  bool RunUntil(toolkit::backend::WindowPeer&, const std::function<bool()>& done) {
    for (const int64_t limit = now_ + 10000; now_ <= limit; now_ += 5) {
      headless::RunPosted();
      if (done()) return true;
      if (ready_ && ready_() && headless::CloseErrorBox()) ready_ = nullptr;
      headless::AdvanceTimers(now_);
    }
    return done();
  }
  void Stall(int milliseconds) { now_ += milliseconds; }
  int64_t Now() const { return now_; }
  void Close(toolkit::backend::WindowPeer& window) { headless::PeerOf(window).Close(); }
  void Resize(toolkit::backend::WindowPeer& window, int32_t width, int32_t height) {
    headless::PeerOf(window).Resize(width, height);
  }
  void PressOkWhen(std::function<bool()> ready) { ready_ = std::move(ready); }

 private:
  int64_t now_ = 0;
  std::function<bool()> ready_;
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, BackendContract, HeadlessDriver);
}  // namespace contract
