// The controls' font: the desktop's message font (what dialogs use, not the
// bold system font) at the window's resolution.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace toolkit::backend::win32 {

// `family` "MS Sans Serif", which form descriptions store, or empty is the
// desktop's message font; any other is that family. `pixels` is the height
// of the characters in logical pixels; 0 keeps the message font's own.
// Null when the system cannot make the font.
HFONT MakeControlFont(const std::u16string& family, int32_t pixels, int32_t dpi);

}  // namespace toolkit::backend::win32
