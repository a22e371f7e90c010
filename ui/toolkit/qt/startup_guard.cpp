// The guard around Qt's start: its fatal messages as one line, and a deadline.
#include "ui/toolkit/qt/startup_guard.h"

#include <system_error>

#include "ui/toolkit/no_display.h"
#include "ui/toolkit/qt/message_filter.h"
#include "ui/toolkit/qt/program_end.h"

namespace toolkit {

StartupGuard::StartupGuard(std::string platforms, std::chrono::milliseconds deadline) {
  const std::string late =
      NoDisplayText("Qt got no answer in time from " +
                    (platforms.empty() ? std::string("the platform it chose") : platforms));
  HoldMessagesDuringStart(std::move(platforms));
  try {
    watchdog_ = std::thread([this, late, deadline] {
      if (!started_.Await(deadline)) EndWithLine(late);
    });
  } catch (const std::system_error&) {
    // No thread to be had: Qt starts without a deadline, as it would alone.
  }
}

StartupGuard::~StartupGuard() {
  bool started = true;
  started_.Deliver(started);
  if (watchdog_.joinable()) watchdog_.join();
  ReleaseHeldMessages();
}

}  // namespace toolkit
