// The error box: its text and title, OK closes it, ShowError returns and
// what follows the box runs through the loop; while it is shown the clock's
// timers tick and posted actions run.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {
namespace {

TEST(ErrorBox, ShowsTheTextUnderTheProgramsNameAndCompletesOnOk) {
  const std::u16string text = u"Heure réglé à 9 heures: ça ne va pas.";
  Form form;
  User user([] { return true; });
  bool closed = false;
  ShowError(text, [&] { closed = true; });  // returns once OK is pressed
  user.Done();
  EXPECT_TRUE(user.found);
  EXPECT_EQ(user.shown, text);
  EXPECT_FALSE(closed) << "ran inside the call";
  EXPECT_TRUE(RunUntil(*form.window, [&] { return closed; }));
}

TEST(ErrorBox, TimersTickAndPostedActionsRunMeanwhile) {
  Form form;
  form.window->Show();
  std::atomic<int> ticks = 0;
  std::atomic<bool> posted = false;
  auto timer = MakeTimer([&] { ++ticks; });
  timer->Start(5);
  std::atomic<int> before = -1;
  Post([&] {
    Post([&] { posted = true; });
    before = ticks.load();
    ShowError(u"Shown while the clock runs", [] { Quit(); });
  });
  User user([&] { return before >= 0 && ticks >= before + 10 && posted; });
  backend::Run(form.window.get(), [] {});
  user.Done();
  EXPECT_TRUE(user.found);
  EXPECT_TRUE(posted);
  EXPECT_GE(ticks - before, 10);
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
