// The backend interface's UTF-16 text as Qt's, and back.
#pragma once

#include <QString>

#include <string>

namespace toolkit::qt {

inline QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToUtf16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

}  // namespace toolkit::qt
