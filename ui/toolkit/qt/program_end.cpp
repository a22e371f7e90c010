// The program's end over a display fault: the counted repeats, the one line, status 1.
#include "ui/toolkit/qt/program_end.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>

#include "ui/toolkit/error_line.h"
#include "ui/toolkit/qt/message_filter.h"

namespace toolkit {
namespace {

std::mutex ending;  // locked once, for good
std::atomic<bool> endingNow = false;

}  // namespace

void EndWithLine(const std::string& localText, const std::function<void()>& before) {
  ending.lock();
  endingNow = true;
  WriteRepeatCounts();
  if (before) before();
  WriteErrorLine(localText);
  std::_Exit(1);
}

bool EndingNow() {
  return endingNow;
}

void AwaitTheEnd() {
  ending.lock();  // held by the ending thread until the process is gone
  std::_Exit(1);  // not reached
}

void IgnoreBrokenPipe() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}

}  // namespace toolkit
