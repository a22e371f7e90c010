// Text through the wide API: every control's text comes back as it was
// set, characters beyond Windows-1252 included; text is measured as a
// label draws it.
#include <gtest/gtest.h>

#include <string>

#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {
namespace {

const std::u16string kText = u"Heure réglé à 9 heures, 5 minutes et 7 secondes. Ω ✓";

class ControlText : public ::testing::TestWithParam<ControlKind> {};

TEST_P(ControlText, RoundTripsThroughTheNativeControl) {
  Form form;
  RecordedControl events;
  auto control = form.window->MakeControl(GetParam(), events);
  control->SetText(kText);
  EXPECT_EQ(control->Text(), kText);
  // The native control holds the same characters, not an 8-bit copy.
  wchar_t native[128] = {};
  GetWindowTextW(HandleOf(*control), native, 128);
  EXPECT_EQ(std::u16string(native, native + wcslen(native)), kText);
}

std::string KindName(const ::testing::TestParamInfo<ControlKind>& info) {
  return info.param == ControlKind::kLabel    ? "Label"
         : info.param == ControlKind::kButton ? "Button"
                                              : "Edit";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ControlText,
                         ::testing::Values(ControlKind::kLabel, ControlKind::kButton,
                                           ControlKind::kEdit),
                         KindName);

TEST(Label, MeasuresItsTextInTheControlsFont) {
  Form form;
  form.window->SetFont(u"", 11);  // the desktop's font, as the form asks
  RecordedControl events;
  auto label = form.window->MakeControl(ControlKind::kLabel, events);
  label->SetBounds({8, 280, 49, 13});
  label->SetText(kText);
  const HWND hwnd = HandleOf(*label);
  const HDC dc = GetDC(hwnd);
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)));
  SIZE text;
  const std::wstring wide(kText.begin(), kText.end());
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &text);
  SelectObject(dc, previous);
  ReleaseDC(hwnd, dc);
  EXPECT_EQ(label->MeasureText(kText), (TextExtent{text.cx, text.cy}));
  EXPECT_EQ(label->MeasureText(u"").height, text.cy);       // a line's height, also for no text
  EXPECT_EQ(label->GetBounds(), (Bounds{8, 280, 49, 13}));  // the layer decides the size
  // The desktop's message font at the form's 11 pixels, not the bold system font.
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0)), sizeof font, &font);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, kBaseDpi);
  EXPECT_STREQ(font.lfFaceName, metrics.lfMessageFont.lfFaceName);
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_LT(font.lfWeight, FW_BOLD);
}

}  // namespace
}  // namespace toolkit::backend::win32::testing
