// The component layer's Windows-1252 text as Qt's Unicode text.
#pragma once

#include <QString>

#include "ui/toolkit/text.h"

namespace toolkit {

inline QString ToQString(const String& text) {
  const std::u16string wide = ToUtf16(text);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

inline String FromQString(const QString& text) {
  return FromUtf16(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<size_t>(text.size())));
}

}  // namespace toolkit
