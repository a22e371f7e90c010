// The window shows the surface's pixels exactly: what Present sends, what
// a paint copies of the invalid area and nothing else, the form's colour
// where the surface does not reach. Read back from the window's own device
// context, pixel by pixel.
#include <gtest/gtest.h>

#include "tests/win32_backend/readback.h"
#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {
namespace {

struct Shown {
  Shown() {
    form.window->SetColor(0xFF336699);
    form.window->Show();
    RunUntil(*form.window, [&] { return form.window->OnScreen(); });
    RECT client;
    GetClientRect(form.Handle(), &client);
    width = client.right;
    height = client.bottom;
  }
  Form form;
  int width = 0, height = 0;
};

TEST(Surface, TheWindowShowsWhatPresentSends) {
  Shown s;
  ASSERT_EQ(s.width, 300);
  ASSERT_EQ(s.height, 298);
  auto surface = s.form.window->MakeSurface(s.width, s.height, kBaseDpi);
  Fill(*surface, 1);
  s.form.window->Present({0, 0, s.width, s.height});
  EXPECT_EQ(Differences(ReadBack(s.form.Handle(), s.width, s.height), s.width,
                        [](int x, int y) { return Pattern(x, y, 1); }),
            "");
  // An area sent alone reaches the screen alone.
  Fill(*surface, 2);
  const DeviceRect sent{50, 60, 170, 120};
  s.form.window->Present(sent);
  EXPECT_EQ(Differences(ReadBack(s.form.Handle(), s.width, s.height), s.width,
                        [&](int x, int y) {
                          const bool in =
                              x >= sent.left && x < sent.right && y >= sent.top && y < sent.bottom;
                          return Pattern(x, y, in ? 2 : 1);
                        }),
            "");
}

TEST(Surface, APaintCopiesTheInvalidAreaOnly) {
  Shown s;
  auto surface = s.form.window->MakeSurface(s.width, s.height, kBaseDpi);
  Fill(*surface, 1);
  s.form.window->Present({0, 0, s.width, s.height});
  UpdateWindow(s.form.Handle());  // the paint a new surface asks for, done
  Fill(*surface, 3);              // not presented: only a paint shows it
  const RECT invalid{10, 200, 290, 231};
  InvalidateRect(s.form.Handle(), &invalid, FALSE);
  UpdateWindow(s.form.Handle());
  EXPECT_EQ(Differences(ReadBack(s.form.Handle(), s.width, s.height), s.width,
                        [&](int x, int y) {
                          const POINT p{x, y};
                          return Pattern(x, y, PtInRect(&invalid, p) ? 3 : 1);
                        }),
            "");
}

TEST(Surface, TheFormsColourWhereTheSurfaceDoesNotReach) {
  Shown s;
  auto surface = s.form.window->MakeSurface(200, 150, kBaseDpi);
  Fill(*surface, 4);
  RedrawWindow(s.form.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(
      Differences(ReadBack(s.form.Handle(), s.width, s.height), s.width,
                  [](int x, int y) { return x < 200 && y < 150 ? Pattern(x, y, 4) : 0x336699u; }),
      "");
}

TEST(Surface, ANewSurfaceIsShownFromThenOn) {
  Shown s;
  auto first = s.form.window->MakeSurface(s.width, s.height, kBaseDpi);
  Fill(*first, 5);
  s.form.window->Present({0, 0, s.width, s.height});
  auto second = s.form.window->MakeSurface(s.width, s.height, kBaseDpi);
  Fill(*second, 6);
  first.reset();  // the old one goes after the new one came
  UpdateWindow(s.form.Handle());
  EXPECT_EQ(Differences(ReadBack(s.form.Handle(), s.width, s.height), s.width,
                        [](int x, int y) { return Pattern(x, y, 6); }),
            "");
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
