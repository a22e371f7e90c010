// Qt's messages for the whole run: a warning Qt repeats is shown once and
// counted at the end; a fatal message after the start, a broken connection
// during it and a start past its deadline each end the program with the
// one line and status 1; and when several of Qt's threads find the
// connection broken at once, the one that comes first says so and the
// others wait for the end instead of ending the program silently.
#include <gtest/gtest.h>

#include <QtGlobal>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "ui/toolkit/qt/message_filter.h"
#include "ui/toolkit/qt/startup_guard.h"

namespace {

// Each death test starts the test program anew, since Qt's threads would
// not survive a plain fork (see exit_from_inside_test.cpp).
void StartDeathTestsAnew() {
  if (!std::getenv("GTEST_DEATH_TEST_STYLE")) GTEST_FLAG_SET(death_test_style, "threadsafe");
}

constexpr char kPainter[] = "QPainter::begin: Paint device returned engine == 0, type: ";

TEST(MessageFilter, RepeatedWarningIsShownOnceAndCountedAtTheEnd) {
  StartDeathTestsAnew();
  EXPECT_EXIT(
      {
        for (int i = 0; i < 1000; ++i) qWarning("%s%d", kPainter, i % 2 == 0 ? 3 : 1);
        qWarning("another warning");
        qWarning("another warning");
        toolkit::WriteRepeatCounts();
        qWarning("another warning");  // counted afresh
        toolkit::WriteRepeatCounts();
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0),
      std::string(kPainter) + "3\nanother warning\n" + kPainter +
          "3 \\(repeated 999 more times\\)\nanother warning \\(repeated 1 more time\\)\n"
          "another warning \\(repeated 1 more time\\)\n$");
}

TEST(MessageFilter, FatalMessageAfterTheStartEndsWithTheLineAfterTheCounts) {
  StartDeathTestsAnew();
  EXPECT_EXIT(
      {
        qWarning("twice");
        qWarning("twice");
        qFatal("no screens available\nmore of Qt's text");
      },
      testing::ExitedWithCode(1),
      "twice\ntwice \\(repeated 1 more time\\)\ngyrodial: Qt failed on the display of platform "
      "offscreen: no screens available\n$");
}

TEST(MessageFilter, ThreadsFindingTheConnectionBrokenAtOnceEndWithOneLine) {
  StartDeathTestsAnew();
  EXPECT_EXIT(
      {
        // Many repeats to count make the end take a while, as it may.
        for (int kind = 0; kind < 250; ++kind) {
          const std::string text = "warning " + std::string(static_cast<size_t>(kind), 'x');
          qWarning("%s", text.c_str());
          qWarning("%s", text.c_str());
        }
        // As Qt's Wayland threads do: the warning, then _exit at once.
        std::vector<std::thread> readers;
        for (int i = 0; i < 32; ++i)
          readers.emplace_back([] {
            qWarning("The Wayland connection broke. Did the Wayland compositor die?");
            std::_Exit(2);
          });
        for (std::thread& reader : readers) reader.join();
      },
      testing::ExitedWithCode(1),
      "x \\(repeated 1 more time\\)\nThe Wayland connection broke. Did the Wayland compositor "
      "die\\?\ngyrodial: lost the display: the connection to the display of platform offscreen "
      "broke\n$");
}

TEST(StartupGuard, BrokenConnectionDuringTheStartBecomesTheLine) {
  StartDeathTestsAnew();
  EXPECT_EXIT(
      {
        toolkit::StartupGuard guard("wayland (the Wayland compositor on WAYLAND_DISPLAY w)");
        qWarning("held back");
        qWarning("The Wayland connection broke. Did the Wayland compositor die?");
        std::_Exit(2);  // Qt's _exit, had the line not come first
      },
      testing::ExitedWithCode(1),
      "gyrodial: needs a graphical display: Qt could not start the platform wayland \\(the "
      "Wayland compositor on WAYLAND_DISPLAY w\\): The Wayland connection broke. Did the Wayland "
      "compositor die\\?\n$");
}

TEST(StartupGuard, StartPastItsDeadlineEndsWithTheLine) {
  StartDeathTestsAnew();
  EXPECT_EXIT(
      {
        toolkit::StartupGuard guard("xcb (the X server on DISPLAY :9)",
                                    std::chrono::milliseconds(100));
        // Qt waiting for a server that never answers: the sleep is what is
        // simulated, and only the guard's line at 100 ms may end it. Its
        // length bounds no more than how long a broken guard takes to fail.
        std::this_thread::sleep_for(std::chrono::seconds(30));
        std::_Exit(0);
      },
      testing::ExitedWithCode(1),
      "gyrodial: needs a graphical display: Qt got no answer in time from xcb \\(the X server on "
      "DISPLAY :9\\)\n$");
  EXPECT_EXIT(
      {
        { toolkit::StartupGuard guard("xcb", std::chrono::milliseconds(100)); }
        // The deadline passes, three times over, with the guard ended: that
        // span is the point, since a watchdog left running would end the
        // program in it. A busy machine can only make the sleep longer.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
