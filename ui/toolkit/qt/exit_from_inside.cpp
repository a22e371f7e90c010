// Ending the program at once when Qt ends it from inside while it runs.
#include "ui/toolkit/qt/exit_from_inside.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "ui/toolkit/error_line.h"
#include "ui/toolkit/qt/message_filter.h"
#include "ui/toolkit/qt/program_end.h"

namespace toolkit {
namespace {

std::atomic<bool> running = false;  // also read on Qt's reader threads
bool hookRegistered = false;

void EndedFromInside() {
  if (!running) return;
  EndWithLine("lost the display: Qt ended the program while it showed on " + WatchedDisplay());
}

}  // namespace

namespace exit_from_inside {

void QtStarted(std::string server) {
  if (!hookRegistered) hookRegistered = std::atexit(EndedFromInside) == 0;
  WatchConnection(std::move(server));
  running = true;
}

void QtEnding() {
  if (!running) return;
  running = false;
  StopWatchingConnection();
  WriteRepeatCounts();
}

bool QtRunning() {
  return running;
}

}  // namespace exit_from_inside
}  // namespace toolkit
