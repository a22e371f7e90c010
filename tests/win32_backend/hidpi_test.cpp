// A window that moves to a screen of 150 %: the system's WM_DPICHANGED
// (sent here as Windows would) moves it to the rectangle suggested, the
// controls take their places and the font its size at 144 dpi, text is
// measured in it, and the layer hears the same logical size at the new resolution.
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
  EXPECT_EQ(place.right - place.left, 86);  // 57 * 1.5, rounded
  EXPECT_EQ(place.bottom - place.top, 38);  // 25 * 1.5, rounded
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
