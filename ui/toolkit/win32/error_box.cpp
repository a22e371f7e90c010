// The error box: a handler's error, shown to the user under the program's
// title; what follows it runs through the loop once it is closed.
#include <string>
#include <utility>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/identity.h"
#include "ui/toolkit/win32/loop.h"
#include "ui/toolkit/win32/tick_relay.h"
#include "ui/toolkit/win32/utf16_text.h"

namespace toolkit::backend {

void ShowError(const std::u16string& text, std::function<void()> closed) {
  // The box runs a loop of its own: posted actions and the timers' ticks
  // go on through it, and events reach the layer from it. An error that
  // escapes one is thrown by Run, once the handler that showed the box has
  // returned. What follows the box waits for the loop, as on every backend.
  {
    win32::NestedLoop ticking;
    win32::OutsideInterfaceCall loop;
    MessageBoxW(GetActiveWindow(), win32::Wide(text).c_str(), win32::Wide(kProgramTitle).c_str(),
                MB_OK | MB_ICONERROR);
  }
  win32::RequeuePostedActions();
  win32::PostAction(std::move(closed));
}

}  // namespace toolkit::backend
