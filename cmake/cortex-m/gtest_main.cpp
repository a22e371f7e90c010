// The main of a test program of GoogleTest on a board: its arguments from
// qemu's command line (-append, through semihosting), its tests, and their
// status as the program's.
#include <gtest/gtest.h>

#include "cmake/cortex-m/semihosting.h"

int ProgramMain() {
  // The kernel's name, then -append's words, each a GoogleTest option
  // without blanks (a filter, --gtest_list_tests).
  static char line[1024];
  static char* argv[32];
  int argc = 0;
  if (gyrodial::cortex_m::CommandLine(line, sizeof line)) {
    for (char* p = line; *p != 0 && argc < 31;) {
      while (*p == ' ') *p++ = 0;
      if (*p == 0) break;
      argv[argc++] = p;
      while (*p != 0 && *p != ' ') ++p;
    }
  }
  if (argc == 0) argv[argc++] = line;
  argv[argc] = nullptr;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
