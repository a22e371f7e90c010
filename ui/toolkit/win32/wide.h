// The layer's UTF-16 text on the wide (UTF-16) Windows API, and the system's
// own error texts for the messages of exceptions.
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

// What went wrong in the last call, for a message: "error N: the system's
// text". The text is asked for in English, which is ASCII, so that it fits
// the Windows-1252 message of an exception; any other character becomes '?'.
std::string LastErrorText();
std::string ErrorText(DWORD code);

}  // namespace toolkit::backend::win32
