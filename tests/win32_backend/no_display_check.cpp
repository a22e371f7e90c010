// Started with no display to show windows on (Wine without DISPLAY): the
// backend says so in one line before anything is shown, and a window asked
// for all the same is an error with a message, not a crash. Exit status 0
// when it behaves so; run by no_display_test.sh.
#include <cstdio>
#include <string>

#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/exception.h"

namespace {

struct Ignored : toolkit::backend::WindowEvents {
  void Resized(int32_t, int32_t, int32_t) override {}
  void VisibilityChanged(bool) override {}
};

}  // namespace

int main() {
  using namespace toolkit::backend;
  std::string why;
  if (CanStart(why)) {
    std::printf("CanStart: yes, with no display\n");
    return 1;
  }
  std::printf("CanStart: no: %s\n", why.c_str());
  if (why.empty() || why.find('\n') != std::string::npos) return 1;
  try {
    Start();
    Ignored events;
    auto window = MakeWindow(events);
    std::printf("MakeWindow: made a window\n");
    return 1;
  } catch (const toolkit::Exception& e) {
    std::printf("error: %s\n", e.what());
  }
  Stop();
  return 0;
}
