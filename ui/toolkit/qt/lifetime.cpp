#include "ui/toolkit/qt/lifetime.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "ui/toolkit/error_line.h"

namespace toolkit {
namespace {

std::atomic<bool> running = false;  // also read on Qt's reader threads
bool hookRegistered = false;
std::string shownOn;
QtMessageHandler previous = nullptr;

// Qt's warning just before it ends the program over a lost connection
// ("The X11 connection broke ...", "The Wayland connection broke ...").
bool SaysConnectionBroke(const QString& message) {
  return message.contains(QLatin1String("connection broke")) ||
         message.contains(QLatin1String("connection experienced a fatal error"));
}

// The end is said once: Qt's Wayland side reads the connection on threads
// of its own, and more than one of them may find it broken. Whoever comes
// second waits here for the process to end.
std::mutex ending;

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool broke = running && SaysConnectionBroke(message);
  if (broke) ending.lock();                        // held to the end
  if (previous) previous(type, context, message);  // Qt's own line first
  if (broke) {
    WriteErrorLine("lost the display: the connection to " + shownOn + " broke");
    std::_Exit(1);
  }
}

void EndedFromInside() {
  if (!running) return;
  ending.lock();
  WriteErrorLine("lost the display: Qt ended the program while it showed on " + shownOn);
  std::_Exit(1);
}

}  // namespace

namespace lifetime {

void QtStarted(std::string server) {
  shownOn = std::move(server);
  if (!hookRegistered) hookRegistered = std::atexit(EndedFromInside) == 0;
  previous = qInstallMessageHandler(Watch);
  running = true;
}

void QtEnding() {
  if (!running) return;
  running = false;
  qInstallMessageHandler(previous);
  previous = nullptr;
}

bool QtRunning() {
  return running;
}

}  // namespace lifetime
}  // namespace toolkit
