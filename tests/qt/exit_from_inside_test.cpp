// Ends while Qt runs: a display connection Qt reports broken, or an exit()
// from inside Qt, gives the program's one line and status 1 at once; and
// the start-up guard holds Qt's messages back until the platform has
// started.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/toolkit/qt/exit_from_inside.h"
#include "ui/toolkit/qt/startup_guard.h"

namespace {

// The window tests' Qt runs on offscreen, so that is what the line names.
constexpr char kShownOn[] = "the display of platform offscreen";

// Each death test starts the test program anew, since Qt's threads would
// not survive a plain fork. Under an emulator that cannot start it anew,
// GTEST_DEATH_TEST_STYLE (set there) chooses instead.
void StartDeathTestsAnew() {
  if (!std::getenv("GTEST_DEATH_TEST_STYLE")) GTEST_FLAG_SET(death_test_style, "threadsafe");
}

TEST(LostDisplay, BrokenConnectionEndsWithTheLineAndStatusOne) {
  ASSERT_TRUE(toolkit::exit_from_inside::QtRunning());
  StartDeathTestsAnew();
  for (const char* qtSays : {"The X11 connection broke (error 1). Did the X11 server die?",
                             "The Wayland connection broke. Did the Wayland compositor die?"}) {
    SCOPED_TRACE(qtSays);
    EXPECT_EXIT(qWarning("%s", qtSays), testing::ExitedWithCode(1),
                std::string("Did the .* die\\?\ngyrodial: lost the display: the connection to ") +
                    kShownOn + " broke\n$");
  }
}

TEST(LostDisplay, ExitFromInsideQtEndsWithTheLineAndStatusOne) {
  StartDeathTestsAnew();
  EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(1),
              std::string("gyrodial: lost the display: Qt ended the program while it showed on ") +
                  kShownOn + "\n$");
}

TEST(LostDisplay, OtherWarningsPassThrough) {
  StartDeathTestsAnew();
  EXPECT_EXIT(
      {
        qWarning("a warning of no consequence");
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "a warning of no consequence\n$");
}

TEST(StartupGuard, FatalMessageBecomesTheLineAndStatusOne) {
  StartDeathTestsAnew();
  EXPECT_EXIT(
      {
        toolkit::StartupGuard guard("eglfs");
        qWarning("held back");
        qFatal("Could not find DRM device!\nmore of Qt's text");
      },
      testing::ExitedWithCode(1),
      "gyrodial: needs a graphical display: Qt could not start the platform eglfs: Could not "
      "find DRM device!\n$");
}

TEST(StartupGuard, HeldMessagesArePassedOnOnceThePlatformStarted) {
  StartDeathTestsAnew();
  EXPECT_EXIT(
      {
        {
          toolkit::StartupGuard guard("xcb");
          qWarning("first");
          std::fprintf(stderr, "started\n");
          qWarning("second");
        }
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "started\nfirst\nsecond\n$");
}

}  // namespace
