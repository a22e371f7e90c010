// The layer's UTF-16 text on the wide (UTF-16) Windows API.
#pragma once

#include <windows.h>

#include <string>

namespace toolkit::backend::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "the wide API takes UTF-16 here");

inline std::wstring Wide(const std::u16string& text) {
  return std::wstring(text.begin(), text.end());
}

inline std::u16string FromWide(const wchar_t* text, size_t length) {
  return std::u16string(text, text + length);
}

}  // namespace toolkit::backend::win32
