// The Win32 event loop's shared state: the program's instance, the hidden
// message-only window that carries the layer's wake-up and the timers'
// ticks during a nested loop, and the guard that keeps C++ errors from
// crossing the system.
#pragma once

#include <windows.h>

#include <exception>

#include "ui/toolkit/backend.h"

namespace toolkit::backend::win32 {

HINSTANCE Instance();
// Receives kWakeMessage (the layer's loop to deliver) and the timers'
// ticks while a nested loop runs (timer.h).
HWND MessageWindow();
constexpr UINT kWakeMessage = WM_APP + 1;
constexpr UINT kRelayedTickMessage = WM_APP + 2;
// To a form's window: tell the layer what changed (Window::TellLayerSoon).
constexpr UINT kTellMessage = WM_APP + 3;

// After a dialog's own loop: the wake-up asked for and not yet taken is
// posted again. A dialog's loop that sees its end as it takes a message (a
// message sent from another thread ends it inside PeekMessage) drops the
// message it took; a wake-up lost so would leave the layer's queue waiting
// for one that never comes.
void RewakeAfterDialog();

// Window procedures return to the system, which C++ exceptions must not
// cross: what escapes `body` is reported to the layer, which shows it in
// the error box from the loop.
template <class Body>
void Guarded(Body&& body) {
  try {
    body();
  } catch (...) {
    events::ReportError(std::current_exception());
  }
}

}  // namespace toolkit::backend::win32
