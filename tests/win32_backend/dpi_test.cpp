// The fallbacks for systems before Windows 10 (1607) give what the
// per-monitor calls give at the system's own resolution: the window's
// resolution, its frame, and the message font, also scaled to others.
#include "ui/toolkit/win32/dpi.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/win32_backend/support.h"

namespace toolkit::backend::win32::testing {
namespace {

constexpr DWORD kStyles[][2] = {
    {WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0},
    {WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW},
    {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME},
};

// Checked in both prefixes: the 96 dpi one, and the 144 dpi one.
void ExpectFallbacksAtTheSystemResolution() {
  const UINT system = GetDpiForSystem();
  Form form;
  EXPECT_EQ(before10::WindowDpi(form.Handle()), system);
  EXPECT_EQ(WindowDpi(form.Handle()), GetDpiForWindow(form.Handle()));

  for (const auto& [style, extended] : kStyles) {
    RECT fallback{0, 0, 300, 298};
    RECT wanted = fallback;
    ASSERT_TRUE(before10::AdjustFrameForDpi(fallback, style, FALSE, extended, system));
    ASSERT_TRUE(AdjustWindowRectExForDpi(&wanted, style, FALSE, extended, system));
    EXPECT_TRUE(EqualRect(&fallback, &wanted)) << "style " << std::hex << style;
  }

  // The message font at the system's resolution and scaled to the usual
  // other scales, as the new call gives it.
  for (const UINT dpi : {96u, 120u, 144u, 192u}) {
    NONCLIENTMETRICSW fallback{};
    fallback.cbSize = sizeof fallback;
    NONCLIENTMETRICSW wanted = fallback;
    ASSERT_TRUE(before10::NonClientMetricsForDpi(fallback, dpi));
    ASSERT_TRUE(
        SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof wanted, &wanted, 0, dpi));
    EXPECT_EQ(fallback.lfMessageFont.lfHeight, wanted.lfMessageFont.lfHeight) << dpi << " dpi";
    EXPECT_EQ(std::wstring(fallback.lfMessageFont.lfFaceName),
              std::wstring(wanted.lfMessageFont.lfFaceName));
  }
}

TEST(DpiFallback, GivesTheNewCallsAnswersAtTheSystemResolution) {
  ExpectFallbacksAtTheSystemResolution();
}

}  // namespace

// For the 144 dpi suite (hidpi144_test.cpp).
void ExpectDpiFallbacksAtTheSystemResolution() {
  ExpectFallbacksAtTheSystemResolution();
}

}  // namespace toolkit::backend::win32::testing
