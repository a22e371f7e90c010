// The Win32 backend's tests: the window system is started once per test
// program, as a program of the layer would, and stopped at its end.
#include <gtest/gtest.h>

#include <cstdio>

#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/exception.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  try {
    toolkit::backend::Start();
  } catch (const toolkit::Exception& e) {
    std::fprintf(stderr, "the window system does not start: %s\n", e.what());
    return 1;
  }
  const int status = RUN_ALL_TESTS();
  toolkit::backend::Stop();
  return status;
}
