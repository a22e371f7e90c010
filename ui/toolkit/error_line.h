// The program's one line on standard error, "gyrodial: ...": how it tells
// what it cannot show in a window (no display, a display lost). The text is
// in the encoding of the user's locale, whatever its source (ToLocaleText
// turns the program's own Windows-1252 text into it), so that the terminal
// shows it as written; the line is flushed at once, since the program may
// end right after it.
#pragma once

#include <cstdio>
#include <string>

#include "ui/toolkit/identity.h"

namespace toolkit {

// Where the line goes: standard error, unless a test points it at a file of
// its own (node, which runs the wasm tests, cannot redirect descriptor 2).
inline std::FILE*& ErrorLineStream() {
  static std::FILE* stream = stderr;
  return stream;
}

inline void WriteErrorLine(const std::string& localText) {
  std::fprintf(ErrorLineStream(), "%s: %s\n", kProgramName, localText.c_str());
  std::fflush(ErrorLineStream());
}

}  // namespace toolkit
