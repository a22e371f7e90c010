// The main form on Win32, at the prefix's resolution (96 dpi, and 144 in
// the suite Win32.CaptionRoom144): after Set Time with the widest sentence
// in the desktop's font, every caption shows whole inside the client area,
// a label's text keeps clear of the control right of it, the button's
// caption of its edges, and the dial stays where construction put it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/toolkit/widest_sentence.h"
#include "tests/win32_backend/support.h"
#include "ui/gdmain.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/caption_fit.h"

namespace toolkit::backend::win32::testing {
namespace {

HWND HandleOf(const TControl* control) {
  return static_cast<Control&>(events::PlatformPeer(control->Peer())).Handle();
}

std::wstring TextOf(HWND control) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(
      static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The text's size drawn in the control's font.
SIZE TextSize(HWND control, const std::wstring& text) {
  const HDC dc = GetDC(control);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, previous);
  ReleaseDC(control, dc);
  return size;
}

TEST(CaptionRoom, TheWidestSentenceAndEveryOtherCaptionShowWhole) {
  TGDForm form(toolkit::Application);
  form.GDTimer->SetEnabled(false);
  const HWND window = static_cast<Window&>(events::PlatformPeer(form.Peer())).Handle();
  const int32_t dpi = form.Peer().Dpi();
  EXPECT_EQ(form.Clock.CenterX, 150u);
  EXPECT_EQ(form.Clock.CenterY, 149u);
  form.Show();
  ASSERT_TRUE(RunUntil(form.Peer(), [&] { return form.Peer().OnScreen(); }));

  const HWND sentence = HandleOf(form.LabelTime);
  const HDC dc = GetDC(sentence);  // one for the 86,400 sentences
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(sentence, WM_GETFONT, 0, 0)));
  const toolkittest::TimeOfDay widest =
      toolkittest::WidestSentence([&](const std::u16string& text) {
        const std::wstring wide(text.begin(), text.end());
        SIZE size{0, 0};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return static_cast<int32_t>(size.cx);
      });
  SelectObject(dc, previous);
  ReleaseDC(sentence, dc);
  form.DateTimePicker1->SetTime((widest.h * 3600 + widest.m * 60 + widest.s) / 86400.0);
  form.SetTimeButton->Click();
  form.GDTimerTimer(nullptr);  // and the labels show the time
  const std::u16string expected = toolkittest::SetTimeSentence(widest);
  const std::wstring wideExpected(expected.begin(), expected.end());
  EXPECT_TRUE(RunUntil(form.Peer(), [&] { return TextOf(sentence) == wideExpected; }));
  EXPECT_EQ(TextOf(sentence), wideExpected);
  EXPECT_EQ(form.Clock.CenterX, 150u);
  EXPECT_EQ(form.Clock.CenterY, 149u);

  RECT client;
  GetClientRect(window, &client);
  std::printf("widest %d:%02d:%02d, %ld device pixels at %d dpi; client area %ld x %ld\n", widest.h,
              widest.m, widest.s, TextSize(sentence, TextOf(sentence)).cx, dpi, client.right,
              client.bottom);
  const auto device = [&](int32_t logical) { return MulDiv(logical, dpi, kBaseDpi); };
  struct Shown {
    const TControl* control;
    RECT place;
    SIZE text;
  };
  std::vector<Shown> shown;
  const TControl* const controls[] = {form.Label1,    form.Label2,        form.Label3,
                                      form.Labelh,    form.Labelmin,      form.Labelsec,
                                      form.LabelTime, form.SetTimeButton, form.DateTimePicker1};
  for (const TControl* c : controls) {
    const HWND h = HandleOf(c);
    shown.push_back({c, PlaceIn(window, h), TextSize(h, TextOf(h))});
  }
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.control->Name());
    EXPECT_LE(s.place.right, client.right);
    EXPECT_LE(s.place.bottom, client.bottom);
    const LONG width = s.place.right - s.place.left, height = s.place.bottom - s.place.top;
    if (s.control == form.SetTimeButton) {
      // Room either side for the frame, the focus rectangle and a gap.
      EXPECT_GE((width - s.text.cx) / 2, device(kButtonPaddingX) - 1) << width << " " << s.text.cx;
      EXPECT_GE(height, s.text.cy);
      continue;
    }
    if (s.control == form.DateTimePicker1) continue;
    EXPECT_GE(width, s.text.cx);
    EXPECT_GE(height, s.text.cy);
    // The text of a label ends clear of whatever stands right of it.
    for (const Shown& right : shown) {
      const bool sameRow = right.place.top < s.place.bottom && s.place.top < right.place.bottom;
      if (!sameRow || right.place.left <= s.place.left) continue;
      EXPECT_GE(right.place.left - (s.place.left + s.text.cx), device(kControlGap) - 1)
          << right.control->Name();
    }
  }
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
