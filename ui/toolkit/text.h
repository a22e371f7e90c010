// Text as the window side handles it: 8-bit Windows-1252 strings, with the
// conversions to and from Qt's Unicode text and the decimal text of integers.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace toolkit {

using String = std::string;  // Windows-1252 bytes

// Decimal digits of the value: no leading zeros, no padding, a minus sign
// only for negative values.
String IntToStr(int64_t value);

QString ToQString(const String& text);
// Characters outside Windows-1252 become '?'.
String FromQString(const QString& text);

}  // namespace toolkit
