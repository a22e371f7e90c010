// The start-up guard around the start of Qt's platform. Qt aborts the
// program with a fatal message when no platform of its list starts, or when
// a platform fails inside its own start (eglfs without a graphics device),
// and its Wayland side ends it with _exit when the connection breaks there;
// under this guard each becomes the program's one line on standard error
// and exit status 1. Qt's other messages of that moment are held back: when
// the platform starts they are passed on, when it fails the one line says
// it all (message_filter.h). The start also has a deadline: a server that
// answered the display probe but does not answer Qt (stopped since, or a
// server that answers once) would keep Qt waiting for good, so when the
// guard has not ended by then the program ends with the line.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "ui/display_probe/deadline.h"
#include "ui/display_probe/display_probe.h"

namespace toolkit {

class StartupGuard {
 public:
  // `platforms` names what Qt is about to try, with the servers:
  // "xcb (the X server on DISPLAY :1)"; empty when Qt chooses alone.
  explicit StartupGuard(std::string platforms,
                        std::chrono::milliseconds deadline = kAnswerDeadline);
  ~StartupGuard();
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;

 private:
  Awaited<bool> started_;  // the guard's end, awaited by the deadline's watchdog
  std::thread watchdog_;
};

}  // namespace toolkit
