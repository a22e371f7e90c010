// Prints where a running window's client area is on the screen and the
// texts of its visible child controls: the labels' captions, the button's,
// the time picker's shown time. The end-to-end script reads the clock's
// labels with it, from outside the program, as a screen reader or a test
// tool on Windows would, and clicks and takes screenshots at the client
// area's place. In UTF-8, one line each:
//   client X Y WIDTH HEIGHT   the client area, in screen pixels
//   LEFT TOP TEXT             a control, its place in the client area
// Exits 1 when no top-level window has the title.
// Usage: window_text [TITLE]   (default: Gyrodial)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                      nullptr, nullptr);
  return out;
}

// The control's text as the control itself gives it: WM_GETTEXT is passed
// to the other process, so that a control keeping its text elsewhere than
// in the window's caption (the time picker) still answers. A control that
// does not answer within two seconds counts as empty.
std::wstring ControlText(HWND control) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
    return {};
  std::vector<wchar_t> text(length + 1);
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, 2000, &copied))
    return {};
  return std::wstring(text.data(), copied);
}

void PrintLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

BOOL CALLBACK PrintControl(HWND control, LPARAM window) {
  if (!IsWindowVisible(control)) return TRUE;  // the hidden glyph listing
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(HWND_DESKTOP, reinterpret_cast<HWND>(window), reinterpret_cast<POINT*>(&place),
                  2);
  PrintLine(std::to_string(place.left) + " " + std::to_string(place.top) + " " +
            Utf8(ControlText(control)));
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Bytes as they are: no CR added before each line end.
  _setmode(_fileno(stdout), _O_BINARY);
  const wchar_t* title = argc > 1 ? argv[1] : L"Gyrodial";
  const HWND window = FindWindowW(nullptr, title);
  if (!window) {
    std::fprintf(stderr, "window_text: no window titled %s\n", Utf8(title).c_str());
    return 1;
  }
  RECT client{};
  GetClientRect(window, &client);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  PrintLine("client " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " +
            std::to_string(client.right) + " " + std::to_string(client.bottom));
  EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));
  std::fflush(stdout);
  return 0;
}
