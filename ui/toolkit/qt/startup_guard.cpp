// The guard around Qt's start: its fatal messages as one line, and a deadline.
#include "ui/toolkit/qt/startup_guard.h"

#include <system_error>

#include "ui/toolkit/qt/message_filter.h"
#include "ui/toolkit/qt/program_end.h"

namespace toolkit {

StartupGuard::StartupGuard(std::string platforms, std::chrono::milliseconds deadline) {
  const std::string late = "needs a graphical display: Qt got no answer in time from " +
                           (platforms.empty() ? std::string("the platform it chose") : platforms);
  HoldMessagesDuringStart(std::move(platforms));
  try {
    watchdog_ = std::thread([this, late, deadline] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!started_.wait_for(lock, deadline, [this] { return ended_; })) EndWithLine(late);
    });
  } catch (const std::system_error&) {
    // No thread to be had: Qt starts without a deadline, as it would alone.
  }
}

StartupGuard::~StartupGuard() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
  }
  started_.notify_one();
  if (watchdog_.joinable()) watchdog_.join();
  ReleaseHeldMessages();
}

}  // namespace toolkit
