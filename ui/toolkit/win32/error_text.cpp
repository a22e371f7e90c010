// The system's error texts, for the messages of exceptions.
#include "ui/toolkit/win32/error_text.h"

namespace toolkit::backend::win32 {

// Reads the thread's last error, which later system calls may overwrite, so call it before any
// cleanup, as Surface does ahead of DeleteObject.
std::string LastErrorText() {
  return ErrorText(GetLastError());
}

std::string ErrorText(DWORD code) {
  std::string text = "error " + std::to_string(code);
  wchar_t* message = nullptr;
  // The system allocates the buffer and stores its address in message; inserts such as %1 stay as
  // written, since no arguments are passed.
  const DWORD flags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD length = FormatMessageW(flags, nullptr, code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                                reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  if (length == 0)  // no English texts on this system: its own language
    length =
        FormatMessageW(flags, nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  if (length == 0) return text;
  // Code 5 gives "error 5: Access is denied", without the final stop and line break, so callers
  // can continue the sentence.
  while (length > 0 && (message[length - 1] == L'\r' || message[length - 1] == L'\n' ||
                        message[length - 1] == L'.' || message[length - 1] == L' '))
    --length;
  text += ": ";
  for (DWORD i = 0; i < length; ++i)
    text += message[i] >= 0x20 && message[i] < 0x7F ? static_cast<char>(message[i]) : '?';
  LocalFree(message);
  return text;
}

}  // namespace toolkit::backend::win32
