// A window that moves to a screen of 150 %: the system's WM_DPICHANGED
// (sent here as Windows would) moves it to the rectangle suggested, the
// controls take their places and the font its size at 144 dpi, text is
// measured in it, and the layer hears the same logical size at the new
// resolution, below 100 % as well; the size it asks for a move is that
// logical size there.
#include <gtest/gtest.h>

#include <string>

#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {
namespace {

TEST(HiDpi, AMoveToAScreenOf150PercentScalesEverything) {
  Form form;
  form.window->SetFont(u"", 11);  // the desktop's font, as the form asks
  RecordedControl events;
  auto button = form.window->MakeControl(ControlKind::kButton, events);
  auto label = form.window->MakeControl(ControlKind::kLabel, events);
  button->SetBounds({16, 8, 57, 25});
  label->SetBounds({8, 56, 20, 13});
  label->SetText(u"min:");
  form.window->Show();
  // The window, its client area 1.5 times as large. (Windows would scale
  // the frame too; Wine, whose frame stays as it is, would give another
  // client size for a rectangle that did.)
  RECT suggested;
  GetWindowRect(form.Handle(), &suggested);
  suggested.right += 150;
  suggested.bottom += 149;
  Post([&] {
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
  });
  EXPECT_TRUE(RunUntil(*form.window, [&] { return !form.events.resizes.empty(); }));
  EXPECT_EQ(form.events.resizes, (std::vector<Resize>{{300, 298, 144}}));
  EXPECT_EQ(form.window->Dpi(), 144);
  RECT client;
  GetClientRect(form.Handle(), &client);
  EXPECT_EQ(client.right, 450);
  EXPECT_EQ(client.bottom, 447);
  const RECT place = PlaceIn(form.Handle(), HandleOf(*button));
  EXPECT_EQ(place.left, 24);
  EXPECT_EQ(place.top, 12);
  EXPECT_EQ(place.right - place.left, 86);  // 16 + 57 = 73 times 1.5, rounded up, less 24
  EXPECT_EQ(place.bottom - place.top, 38);  // 8 + 25 = 33 times 1.5, rounded up, less 12
  EXPECT_EQ(FontHeight(HandleOf(*button)), -17);
  EXPECT_EQ(FontHeight(HandleOf(*label)), -17);
  // The label measures its text anew, in the larger font.
  const HWND text = HandleOf(*label);
  const HDC dc = GetDC(text);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(text, WM_GETFONT, 0, 0)));
  SIZE size;
  GetTextExtentPoint32W(dc, L"min:", 4, &size);
  SelectObject(dc, previous);
  ReleaseDC(text, dc);
  const RECT fitted = PlaceIn(form.Handle(), text);
  EXPECT_EQ(fitted.left, 12);
  EXPECT_EQ(fitted.top, 84);
  EXPECT_EQ(fitted.right - fitted.left, 30);  // 20 * 1.5
  EXPECT_EQ(label->MeasureText(u"min:").width, size.cx);
}

// Before a move to another resolution Windows asks the window what size it
// would then take (WM_GETDPISCALEDSIZE): the frame around the client area
// that the same logical size has there, rounded up as the surface is. At
// 125 % and 175 % a logical pixel ends inside a device pixel. (The move
// itself, at a resolution not the system's, Wine frames as at the
// system's; the client area at 125 % is checked in a prefix at 120 dpi,
// hidpi120_test.cpp.)
TEST(HiDpi, TheSizeForAMoveHoldsTheSameLogicalClientAreaRoundedUp) {
  const struct {
    int32_t dpi;
    LONG width, height;  // of the client area, 297 x 299 logical pixels
  } cases[] = {
      {120, 372, 374},  // 371.25 x 373.75
      {144, 446, 449},  // 445.5 x 448.5
      {168, 520, 524},  // 519.75 x 523.25
  };
  Form form;
  form.window->SetClientSize(297, 299);
  const auto style = static_cast<DWORD>(GetWindowLongW(form.Handle(), GWL_STYLE));
  const auto extended = static_cast<DWORD>(GetWindowLongW(form.Handle(), GWL_EXSTYLE));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    SIZE scaled{0, 0};
    EXPECT_TRUE(SendMessageW(form.Handle(), WM_GETDPISCALEDSIZE, static_cast<WPARAM>(c.dpi),
                             reinterpret_cast<LPARAM>(&scaled)));
    RECT frame{0, 0, 0, 0};
    ASSERT_TRUE(AdjustWindowRectExForDpi(&frame, style, FALSE, extended, static_cast<UINT>(c.dpi)));
    EXPECT_EQ(scaled.cx - (frame.right - frame.left), c.width);
    EXPECT_EQ(scaled.cy - (frame.bottom - frame.top), c.height);
  }
}

// Below 100 % several logical sizes take the same device pixels (at 75 %
// 299 and 300 both take 225): a move there tells the layer the logical
// size it had, not another that takes as many pixels.
TEST(HiDpi, AMoveBelow100PercentKeepsTheLogicalSize) {
  Form form;
  form.window->SetClientSize(299, 298);
  form.window->Show();
  // The window with a client area of 225 x 224 device pixels (Wine's frame
  // stays as it is at any resolution, see above).
  RECT window, client;
  GetWindowRect(form.Handle(), &window);
  GetClientRect(form.Handle(), &client);
  RECT suggested = window;
  suggested.right += 225 - client.right;
  suggested.bottom += 224 - client.bottom;
  Post([&] {
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(72, 72),
                 reinterpret_cast<LPARAM>(&suggested));
  });
  EXPECT_TRUE(RunUntil(*form.window, [&] { return !form.events.resizes.empty(); }));
  GetClientRect(form.Handle(), &client);
  ASSERT_EQ(client.right, 225);   // 299 * 0.75 = 224.25, rounded up
  ASSERT_EQ(client.bottom, 224);  // 298 * 0.75 = 223.5
  EXPECT_EQ(form.events.resizes, (std::vector<Resize>{{299, 298, 72}}));
}

// A move to a screen the layer cannot draw at: one clear error in the
// error box (the window procedure keeps it from crossing the system), the
// window left at the resolution it had, the layer told nothing.
TEST(HiDpi, AMoveToAScreenOfAnUndrawableScaleIsAnError) {
  const struct {
    int32_t dpi;
    const char16_t* percent;
  } cases[] = {{1920, u"2000"}, {12, u"12.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    Form form;
    form.window->Show();
    RECT suggested;
    GetWindowRect(form.Handle(), &suggested);
    Post([&] {
      SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                   reinterpret_cast<LPARAM>(&suggested));
    });
    User user([] { return true; });
    EXPECT_TRUE(RunUntil(*form.window, [&] { return user.finished.load(); }));
    user.Done();
    EXPECT_TRUE(user.found) << "no error box";
    EXPECT_EQ(user.shown,
              std::u16string(u"needs a graphical display: the screen shows at a scale of ") +
                  c.percent + u" %, which cannot be drawn (it must be from 25 % to 800 %)");
    EXPECT_EQ(form.window->Dpi(), 96);
    EXPECT_TRUE(form.events.resizes.empty());
  }
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
