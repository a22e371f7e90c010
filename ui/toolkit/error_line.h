// The program's one line on standard error, "gyrodial: ...": how it tells
// what it cannot show in a window (no display, a display lost). The text is
// in the locale's encoding; the line is flushed at once, since the program
// may end right after it.
#pragma once

#include <cstdio>
#include <string>

namespace toolkit {

inline constexpr char kProgramName[] = "gyrodial";

inline void WriteErrorLine(const std::string& localText) {
  std::fprintf(stderr, "%s: %s\n", kProgramName, localText.c_str());
  std::fflush(stderr);
}

}  // namespace toolkit
