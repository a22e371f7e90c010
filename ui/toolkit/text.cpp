// Windows-1252 text: its Unicode characters, and decimal numbers.
#include "ui/toolkit/text.h"

#include <cwchar>
#include <exception>
#include <locale>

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

bool IsHalf(char16_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

String IntToStr(int64_t value) {
  return std::to_string(value);
}

std::u16string ToUtf16(const String& text) {
  std::u16string out(text.size(), u'\0');
  for (size_t i = 0; i < text.size(); ++i) out[i] = Decode(static_cast<unsigned char>(text[i]));
  return out;
}

String FromUtf16(const std::u16string& text) {
  String out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A character beyond the first 65536 comes in two halves, neither of
    // which Windows-1252 holds: the pair becomes one '?', not two.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      ++i;
    char byte = '?';
    if (!IsHalf(c))
      for (int b = 0; b < 256; ++b)
        if (Decode(static_cast<unsigned char>(b)) == c) {
          byte = static_cast<char>(b);
          break;
        }
    out += byte;
  }
  return out;
}

std::string ToUtf8(const String& text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t c : ToUtf16(text)) {  // no halves: all within the first 65536
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Asked anew at each call, from the environment, rather than taken from
// the program's global locale: the line may come before anything (Qt, say)
// has set that from the environment, and setting it here would change how
// the rest of the program formats numbers.
std::string ToLocaleText(const String& text) {
#ifdef __EMSCRIPTEN__
  // A page has no locale: its console, and node's standard error, decode
  // the lines as UTF-8. Leaving the locale machinery out also keeps it out
  // of the page's download.
  return ToUtf8(text);
#else
  std::locale locale = std::locale::classic();
  try {
    locale = std::locale("");
  } catch (const std::exception&) {
    // A locale the system lacks: the classic one.
  }
  using Codec = std::codecvt<wchar_t, char, std::mbstate_t>;
  const Codec& codec = std::use_facet<Codec>(locale);
  std::string out;
  out.reserve(text.size());
  std::mbstate_t state{};
  for (const char16_t c : ToUtf16(text)) {  // no halves: all within the first 65536
    const wchar_t wide[1] = {static_cast<wchar_t>(c)};
    const wchar_t* wideNext = nullptr;
    char bytes[16];  // MB_LEN_MAX on every system in use
    char* bytesNext = nullptr;
    const std::mbstate_t before = state;
    if (codec.out(state, wide, wide + 1, wideNext, bytes, bytes + sizeof bytes, bytesNext) ==
            std::codecvt_base::ok &&
        wideNext == wide + 1) {
      out.append(bytes, bytesNext);
    } else {
      state = before;
      out += '?';
    }
  }
  // An encoding with shift states goes back to its first one at the end.
  char bytes[16];
  char* bytesNext = bytes;
  if (codec.unshift(state, bytes, bytes + sizeof bytes, bytesNext) == std::codecvt_base::ok)
    out.append(bytes, bytesNext);
  return out;
#endif
}

}  // namespace toolkit
