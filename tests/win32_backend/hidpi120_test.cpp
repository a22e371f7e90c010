// At 125 % from the start (a Wine prefix set to 120 dpi, which the CTest
// fixture makes; this suite runs only there), where a logical pixel ends a
// quarter of the way into a device pixel: the client area as large as the
// surface the form makes for it, its size told back as it was asked, and
// each edge of a control where the surface has that logical place.
#include <gtest/gtest.h>

#include <vector>

#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {
namespace {

TEST(HiDpi120, TheClientAreaIsTheSurfacesAndControlsEndWhereItDoes) {
  ASSERT_EQ(GetDpiForSystem(), 120u) << "this suite runs in a prefix set to 120 dpi";
  Form form;
  RecordedControl events;
  auto button = form.window->MakeControl(ControlKind::kButton, events);
  button->SetBounds({17, 9, 57, 25});
  auto label = form.window->MakeControl(ControlKind::kLabel, events);
  label->SetBounds({200, 60, 97, 13});  // to the right edge of 297
  form.window->Show();
  ASSERT_TRUE(RunUntil(*form.window, [&] { return form.window->OnScreen(); }));
  form.events.resizes.clear();

  form.window->SetClientSize(297, 299);  // 371.25 x 373.75 device pixels
  RunTicks(*form.window, 10);
  EXPECT_EQ(form.events.resizes, std::vector<Resize>{});  // granted: no news
  EXPECT_EQ(form.window->Dpi(), 120);
  EXPECT_EQ(form.window->ClientWidth(), 297);
  EXPECT_EQ(form.window->ClientHeight(), 299);
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 372);
  EXPECT_EQ(client.bottom, 374);
  EXPECT_EQ(client.right, DeviceExtent(297, 120));  // the surface's size
  EXPECT_EQ(client.bottom, DeviceExtent(299, 120));

  const RECT place = PlaceIn(form.Handle(), HandleOf(*button));
  // Each edge where the surface has it, the width and height what is left
  // between (71 and 31, not 57 and 25 scaled on their own, 72 and 32).
  EXPECT_EQ(place.left, 22);    // 17 * 1.25 = 21.25
  EXPECT_EQ(place.top, 12);     // 9 * 1.25 = 11.25
  EXPECT_EQ(place.right, 93);   // 74 * 1.25 = 92.5
  EXPECT_EQ(place.bottom, 43);  // 34 * 1.25 = 42.5
  const RECT edge = PlaceIn(form.Handle(), HandleOf(*label));
  EXPECT_EQ(edge.left, 250);
  EXPECT_EQ(edge.right, client.right);
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
