// The backend contract on the headless backend: the loop is the test's,
// on a clock of its own that moves 5 ms a turn, and the user presses OK
// when the test says.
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
  }
  ~HeadlessDriver() { headless::Reset(); }

  // One turn of the loop is the posted actions, the user's answer to a box,
  // then every running timer's tick: 5 ms.
  bool RunUntil(toolkit::backend::WindowPeer&, const std::function<bool()>& done) {
    for (const int64_t limit = now_ + 10000; now_ <= limit; now_ += 5) {
      headless::RunPosted();
      if (done()) return true;
      if (ready_ && ready_() && headless::CloseErrorBox()) ready_ = nullptr;
      headless::FireTimers();
    }
    return done();
  }
  void Stall(int milliseconds) { now_ += milliseconds; }
  int64_t Now() const { return now_; }
  void Close(toolkit::backend::WindowPeer&) {}  // Run ends once nothing is left to run
  void PressOkWhen(std::function<bool()> ready) { ready_ = std::move(ready); }

 private:
  int64_t now_ = 0;
  std::function<bool()> ready_;
};

}  // namespace

namespace contract {
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, BackendContract, HeadlessDriver);
}  // namespace contract
