#include "ui/toolkit/text.h"

namespace toolkit {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; 0 marks the five
// bytes it leaves undefined, which are taken as the C1 controls of Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Decode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0)
    return kHighControls[byte - 0x80];
  return byte;
}

}  // namespace

String IntToStr(int64_t value) {
  return std::to_string(value);
}

QString ToQString(const String& text) {
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  for (size_t i = 0; i < text.size(); ++i)
    out[static_cast<qsizetype>(i)] = QChar(Decode(static_cast<unsigned char>(text[i])));
  return out;
}

String FromQString(const QString& text) {
  String out;
  out.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A character beyond the first 65536 comes in two halves, neither of
    // which Windows-1252 holds: the pair becomes one '?', not two.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    char byte = '?';
    for (int b = 0; b < 256; ++b)
      if (Decode(static_cast<unsigned char>(b)) == c.unicode()) {
        byte = static_cast<char>(b);
        break;
      }
    out += byte;
  }
  return out;
}

}  // namespace toolkit
