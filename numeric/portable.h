// What the standard library of one supported target lacks: libc++ 13
// (emscripten 3.1.6's) has no std::from_chars for double, nor std::bit_cast,
// which numeric/bit_cast.h stands in for. ParseDouble takes the standard
// function where the library has it, so no other target changes a bit. The
// window side's alone: the engine never includes it.
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#if __has_include(<version>)
#include <version>
#endif

namespace gyrodial {

// The whole of `text` as a decimal number in the C locale, rounded to the
// nearest double, as std::from_chars reads it: false (and `value` left
// alone) where text is not one or lies outside the doubles.
inline bool ParseDouble(std::string_view text, double& value) {
#if defined(__cpp_lib_to_chars)
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  value = number;
  return true;
#else
  // strtod reads a wider language than from_chars: leading blanks, a '+',
  // hexadecimal. Those are refused first, so both accept the same texts.
  // The C library here (musl) knows only the C locale's '.' and rounds
  // correctly, as from_chars does.
  const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() == digits) return false;
  const char first = text[digits];
  if (!(first == '.' || (first >= '0' && first <= '9') || first == 'i' || first == 'I' ||
        first == 'n' || first == 'N'))
    return false;
  if (text.size() > digits + 1 && first == '0' &&
      (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
    return false;
  const std::string copy(text);  // strtod needs the terminating zero
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
  value = number;
  return true;
#endif
}

}  // namespace gyrodial
