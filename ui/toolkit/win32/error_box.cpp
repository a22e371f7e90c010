// The error box: a handler's error, shown to the user under the program's
// title, modal; the layer's loop goes on under it.
#include <string>
#include <utility>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/identity.h"
#include "ui/toolkit/win32/loop.h"
#include "ui/toolkit/win32/tick_relay.h"
#include "ui/toolkit/win32/utf16_text.h"

namespace toolkit::platform {

void ShowErrorBox(const std::u16string& text, std::function<void()> closed) {
  // The box runs a loop of its own: the timers' ticks and the layer's
  // wake-ups go on through it, and the layer delivers from it.
  {
    backend::win32::NestedLoop ticking;
    MessageBoxW(GetActiveWindow(), backend::win32::Wide(text).c_str(),
                backend::win32::Wide(kProgramTitle).c_str(), MB_OK | MB_ICONERROR);
  }
  backend::win32::RewakeAfterDialog();
  closed();
}

}  // namespace toolkit::platform
