// At 150 % from the start (a Wine prefix set to 144 dpi, which the CTest
// fixture makes; this suite runs only there): the client area, the
// controls and the font at 1.5 times their logical sizes, and the surface
// shown at the screen's own pixels, exactly.
#include <gtest/gtest.h>

#include "tests/win32_backend/readback.h"
#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {

void ExpectDpiFallbacksAtTheSystemResolution();  // dpi_test.cpp

namespace {

TEST(HiDpi144, ControlsAndSurfaceAtOneAndAHalfTimes) {
  ASSERT_EQ(GetDpiForSystem(), 144u) << "this suite runs in a prefix set to 144 dpi";
  Form form;
  form.window->SetFont(u"", 11);  // the desktop's font, as the form asks
  RecordedControl events;
  auto picker = form.window->MakeControl(ControlKind::kTimePicker, events);
  picker->SetBounds({88, 8, 89, 21});
  EXPECT_EQ(form.window->Dpi(), 144);
  EXPECT_EQ(form.window->ClientWidth(), 300);
  EXPECT_EQ(form.window->ClientHeight(), 298);
  RECT client;
  GetClientRect(form.Handle(), &client);
  ASSERT_EQ(client.right, 450);
  ASSERT_EQ(client.bottom, 447);
  const RECT place = PlaceIn(form.Handle(), HandleOf(*picker));
  EXPECT_EQ(place.left, 132);
  EXPECT_EQ(place.top, 12);
  EXPECT_EQ(place.right - place.left, 134);  // 88 + 89 = 177 times 1.5, rounded up, less 132
  EXPECT_EQ(place.bottom - place.top, 32);   // 8 + 21 = 29 times 1.5, rounded up, less 12
  EXPECT_EQ(FontHeight(HandleOf(*picker)), -17);

  form.window->Show();
  RunUntil(*form.window, [&] { return form.window->OnScreen(); });
  picker->SetVisible(false);  // the whole client area is the surface's
  auto surface = form.window->MakeSurface(450, 447, 144);
  Fill(*surface, 7);
  form.window->Present({0, 0, 450, 447});
  EXPECT_EQ(Differences(ReadBack(form.Handle(), 450, 447), 450,
                        [](int x, int y) { return Pattern(x, y, 7); }),
            "");
}

TEST(HiDpi144, DpiFallbacksAtTheSystemResolution) {
  ExpectDpiFallbacksAtTheSystemResolution();
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
