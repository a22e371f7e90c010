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
// For the program's lines on standard error.
std::string ToUtf8(const String& text);

}  // namespace toolkit
