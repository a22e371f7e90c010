// The system's own error texts, for the messages of exceptions.
#pragma once

#include <windows.h>

#include <string>

namespace toolkit::backend::win32 {

// What went wrong in the last call, for a message: "error N: the system's
// text". The text is asked for in English, which is ASCII, so that it fits
// the Windows-1252 message of an exception; any other character becomes '?'.
std::string LastErrorText();
std::string ErrorText(DWORD code);

}  // namespace toolkit::backend::win32
