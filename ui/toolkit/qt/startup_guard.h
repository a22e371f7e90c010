// The start-up guard around the start of Qt's platform. Qt aborts the
// program with a fatal message when no platform of its list starts, or when
// a platform fails inside its own start (eglfs without a graphics device);
// under this guard that message becomes the program's one line on standard
// error and exit status 1. Qt's other messages of that moment are held
// back: when the platform starts they are passed on, when it fails the one
// line says it all.
#pragma once

#include <string>

namespace toolkit {

class StartupGuard {
 public:
  // `platforms` names what Qt is about to try, with the servers:
  // "xcb (the X server on DISPLAY :1)"; empty when Qt chooses alone.
  explicit StartupGuard(std::string platforms);
  ~StartupGuard();
  StartupGuard(const StartupGuard&) = delete;
  StartupGuard& operator=(const StartupGuard&) = delete;
};

}  // namespace toolkit
