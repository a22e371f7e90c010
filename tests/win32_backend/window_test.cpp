// The window and the loop: sizes in logical pixels, events from the loop
// and never from inside the layer's own calls, visibility on minimise and
// restore, closing ends Run, posted actions in order, and an error that
// escapes an event is shown in the error box.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {
namespace {

TEST(Window, TheClientAreaHasTheSizeAsked) {
  Form form;
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 300);
  EXPECT_EQ(client.bottom, 298);
  EXPECT_EQ(form.window->ClientWidth(), 300);
  EXPECT_EQ(form.window->ClientHeight(), 298);
  EXPECT_EQ(form.window->Dpi(), kBaseDpi);
  EXPECT_GT(form.window->RefreshRate(), 0);
}

TEST(Window, ASizeTheSystemRefusesIsReportedFromTheLoop) {
  Form form;
  bool inside = false;
  form.events.onResized = [&] { EXPECT_FALSE(inside) << "Resized from inside SetClientSize"; };
  Post([&] {
    inside = true;
    form.window->SetClientSize(1, 298);  // narrower than any window's frame allows
    inside = false;
  });
  EXPECT_TRUE(RunUntil(*form.window, [&] { return !form.events.resizes.empty(); }));
  ASSERT_EQ(form.events.resizes.size(), 1u);
  EXPECT_GT(form.events.resizes[0].width, 1);
  EXPECT_EQ(form.events.resizes[0],
            (Resize{form.window->ClientWidth(), form.window->ClientHeight(), kBaseDpi}));
}

TEST(Window, ASizeGrantedIsNoNews) {
  Form form;
  form.window->Show();
  form.window->SetClientSize(320, 200);
  RunTicks(*form.window, 10);
  std::string told;
  for (const Resize& r : form.events.resizes)
    told += std::to_string(r.width) + "x" + std::to_string(r.height) + " ";
  EXPECT_TRUE(form.events.resizes.empty()) << told;
  EXPECT_EQ(form.window->ClientWidth(), 320);
}

TEST(Window, ASizeChangedByTheUserIsReported) {
  Form form;
  form.window->Show();
  Post([&] { SetWindowPos(form.Handle(), nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER); });
  EXPECT_TRUE(RunUntil(*form.window, [&] { return !form.events.resizes.empty(); }));
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(form.events.resizes.back(), (Resize{client.right, client.bottom, kBaseDpi}));
}

TEST(Window, VisibilityOnShowMinimiseAndRestore) {
  Form form;
  EXPECT_FALSE(form.window->OnScreen());
  form.window->Show();
  EXPECT_TRUE(form.events.visibility.empty());  // not from inside Show
  EXPECT_TRUE(RunUntil(*form.window, [&] { return form.events.visibility.size() == 1; }));
  EXPECT_TRUE(form.events.visibility[0]);
  EXPECT_TRUE(form.window->OnScreen());
  Post([&] { ShowWindow(form.Handle(), SW_MINIMIZE); });
  EXPECT_TRUE(RunUntil(*form.window, [&] { return form.events.visibility.size() == 2; }));
  EXPECT_FALSE(form.events.visibility[1]);
  EXPECT_FALSE(form.window->OnScreen());
  // Restored. Under Wine the window manager may carry the minimise out only
  // after the restore was asked (a busy machine delays it), and Wine then
  // follows it and minimises the window again: a change like any other,
  // told as one, and the window is restored once more, as a user would.
  // A little loop time after each restore lets such a late minimise come.
  const auto seen = [&] {
    std::string told;
    for (bool v : form.events.visibility) told += v ? 'T' : 'F';
    return told;
  };
  for (int restores = 0;
       restores < 3 && !form.events.visibility.empty() && !form.events.visibility.back();
       ++restores) {
    const size_t before = form.events.visibility.size();
    Post([&] { ShowWindow(form.Handle(), SW_RESTORE); });
    EXPECT_TRUE(RunUntil(*form.window, [&] { return form.events.visibility.size() > before; }))
        << seen();
    RunTicks(*form.window, 20);
  }
  // Each change told once: the news alternate, and end on screen.
  const std::string told = seen();
  EXPECT_EQ(told.substr(0, 3), "TFT");
  EXPECT_EQ(told.find("TT"), std::string::npos) << told;
  EXPECT_EQ(told.find("FF"), std::string::npos) << told;
  EXPECT_TRUE(!told.empty() && told.back() == 'T') << told;
  EXPECT_TRUE(form.window->OnScreen()) << told;
  // Minimised and back, the size is what it was: nothing to report.
  EXPECT_TRUE(form.events.resizes.empty());
}

TEST(Loop, ClosingTheMainWindowEndsRun) {
  Form form;
  form.window->Show();
  Post([&] { PostMessageW(form.Handle(), WM_CLOSE, 0, 0); });
  bool limited = false;
  auto limit = MakeTimer([&] {
    limited = true;
    Quit();
  });
  limit->Start(5000);
  backend::Run(form.window.get(), [] {});
  EXPECT_FALSE(limited) << "Run went on after the window closed";
  EXPECT_FALSE(IsWindowVisible(form.Handle()));
  EXPECT_TRUE(IsWindow(form.Handle()));  // its owner destroys it
}

// The handler's error is the layer's to show: in the error box, and the
// loop goes on (the button still clicks after).
TEST(Loop, AnErrorEscapingAnEventIsShownInTheErrorBox) {
  Form form;
  struct Throwing : ControlEvents {
    void Clicked() override {
      if (++clicks == 1) throw std::runtime_error("from the handler");
    }
    int clicks = 0;
  } events;
  auto button = form.window->MakeControl(ControlKind::kButton, events);
  button->SetBounds({16, 8, 57, 25});
  form.window->Show();
  const HWND hwnd = HandleOf(*button);
  const auto click = [hwnd] {
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  };
  Post(click);
  User user([] { return true; });
  EXPECT_TRUE(RunUntil(*form.window, [&] { return user.finished.load(); }));
  user.Done();
  EXPECT_TRUE(user.found);
  EXPECT_EQ(user.shown, u"An unexpected error occurred.");
  Post(click);
  EXPECT_TRUE(RunUntil(*form.window, [&] { return events.clicks == 2; }));
}

TEST(Loop, StartingAgainChangesNothing) {
  EXPECT_TRUE(Started());
  Start();
  EXPECT_TRUE(Started());
  std::string why;
  EXPECT_TRUE(CanStart(why)) << why;
}

// The session's button face set to a colour of three different channels,
// and given back after.
TEST(Desktop, ColoursAre0xffRRGGBBAndStayAsFirstAsked) {
  const INT element = COLOR_BTNFACE;
  const COLORREF original = GetSysColor(element);
  COLORREF set = RGB(0x12, 0x34, 0x56);
  ASSERT_TRUE(SetSysColors(1, &element, &set));
  EXPECT_EQ(SystemColor(clBtnFace), 0xFF123456u);
  set = RGB(0x65, 0x43, 0x21);
  SetSysColors(1, &element, &set);
  EXPECT_EQ(SystemColor(clBtnFace), 0xFF123456u);
  SetSysColors(1, &element, &original);
  EXPECT_EQ(SystemColor(clNavy), 0xFF000080u);
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
