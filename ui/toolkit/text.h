// Text as the window side handles it: 8-bit Windows-1252 strings, with the
// conversions to and from the Unicode text of window systems and the
// decimal text of integers.
#pragma once

#include <cstdint>
#include <string>

namespace toolkit {

using String = std::string;  // Windows-1252 bytes

// Decimal digits of the value: no leading zeros, no padding, a minus sign
// only for negative values.
String IntToStr(int64_t value);

std::u16string ToUtf16(const String& text);
// Characters outside Windows-1252 become '?'; a character in two halves,
// or a lone half, is one '?'.
String FromUtf16(const std::u16string& text);
// The Unicode text as UTF-8 bytes.
std::string ToUtf8(const String& text);
// For the program's lines on standard error: the text in the character
// encoding of the user's locale (LC_ALL, else LC_CTYPE, else LANG), the one
// a terminal set up for that locale shows and the one the lines' other
// texts (names from the environment, the window system's messages) are in
// already. A character the encoding has no bytes for becomes '?'; a locale
// the system does not have counts as "C", whose encoding is ASCII. In a
// web page, which has no locale, the text is UTF-8.
std::string ToLocaleText(const String& text);

}  // namespace toolkit
