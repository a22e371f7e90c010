// BitCast: std::bit_cast where the library has it (libc++ 13, emscripten
// 3.1.6's, has not), else the compiler's built-in that the standard function
// is made of. Apart from the number parsing of portable.h, so that what the
// engine includes stays free of <string> and <charconv>.
#pragma once

#include <type_traits>
#if __has_include(<version>)
#include <version>
#endif
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

namespace gyrodial {

// std::bit_cast: the object representation of `from` as a To.
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  // What the standard function is built on in GCC, Clang and MSVC alike,
  // constexpr as it is.
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace gyrodial
