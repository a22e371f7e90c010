// Colours by name: fixed RGB colours and the desktop's own colours, of which
// the button face is also the background of forms.
#pragma once

#include <cstdint>

namespace toolkit {

// 0x00RRGGBB for a fixed colour; kSystemColor marks a colour of the desktop.
using TColor = uint32_t;
inline constexpr TColor kSystemColor = 0xFF000000;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clNavy = 0x000080;
inline constexpr TColor clBlue = 0x0000FF;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clBtnFace = kSystemColor | 1;
inline constexpr TColor clWindowText = kSystemColor | 2;

}  // namespace toolkit
