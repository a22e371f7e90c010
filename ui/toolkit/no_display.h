// The words that begin the program's line when it finds no display to show
// its window on, whichever backend and moment finds it (before the start,
// in Qt's start, on a screen that cannot be drawn): users, scripts and the
// manual page know the failure by them.
#pragma once

#include <string>

namespace toolkit {

inline std::string NoDisplayText(const std::string& why) {
  return "needs a graphical display: " + why;
}

}  // namespace toolkit
