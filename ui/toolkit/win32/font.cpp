// The controls' font at a resolution.
#include "ui/toolkit/win32/font.h"

#include <algorithm>

#include "ui/toolkit/device_pixels.h"
#include "ui/toolkit/win32/dpi.h"

namespace toolkit::backend::win32 {

HFONT MakeControlFont(const std::u16string& family, int32_t pixels, int32_t dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  LOGFONTW font{};
  if (NonClientMetricsForDpi(metrics, static_cast<UINT>(dpi))) {
    font = metrics.lfMessageFont;
  } else {  // the dialogs' font of old, 8 points
    font.lfHeight = -MulDiv(11, dpi, kBaseDpi);
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(font.lfFaceName, L"MS Shell Dlg 2");
  }
  // No family: the desktop's own font, the message font above.
  if (!family.empty()) {
    const size_t length = std::min<size_t>(family.size(), LF_FACESIZE - 1);
    std::copy_n(family.begin(), length, font.lfFaceName);
    font.lfFaceName[length] = L'\0';
    font.lfCharSet = DEFAULT_CHARSET;
  }
  // Negative: the characters' height, without the leading above them, as
  // the form's Font.Height has it.
  if (pixels > 0) font.lfHeight = -MulDiv(pixels, dpi, kBaseDpi);
  return CreateFontIndirectW(&font);
}

}  // namespace toolkit::backend::win32
