// The Win32 event loop's shared state: the program's instance, the hidden
// message-only window that carries posted actions, the rule that events
// reach the layer only from the loop, and errors that escape a window
// procedure.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>

namespace toolkit::backend::win32 {

HINSTANCE Instance();
// Receives kPostMessage (one posted action each) and the timers' ticks
// while a nested loop runs (timer.h).
HWND MessageWindow();
// The window Run runs for, whose closing ends it; null outside Run.
HWND RunningMainWindow();
constexpr UINT kPostMessage = WM_APP + 1;
constexpr UINT kRelayedTickMessage = WM_APP + 2;

// The layer is never called back from inside one of its own calls into the
// backend: a window procedure run by SetWindowPos, ShowWindow or
// CreateWindowEx during such a call hands its event to the loop instead.
// Every function of backend.h that can make the system send messages holds
// one of these while it runs.
class InterfaceCall {
 public:
  InterfaceCall();
  ~InterfaceCall();
  InterfaceCall(const InterfaceCall&) = delete;
  InterfaceCall& operator=(const InterfaceCall&) = delete;
};

// A nested loop of the system's (the message box of ShowError, a window
// being moved or sized, a menu) is no interface call: events reach the layer
// from it directly.
class OutsideInterfaceCall {
 public:
  OutsideInterfaceCall();
  ~OutsideInterfaceCall();
  OutsideInterfaceCall(const OutsideInterfaceCall&) = delete;
  OutsideInterfaceCall& operator=(const OutsideInterfaceCall&) = delete;

 private:
  int saved_;
};

// Runs the event now when no interface call is running, else from the loop
// once the call has returned; `alive` says whether its object still exists
// by then.
void Deliver(std::weak_ptr<void> alive, std::function<void()> event);

// Queues an action for the message-only window, run after the message now
// being handled (by Run's loop or by any nested one).
void PostAction(std::function<void()> action);

// After a dialog's own loop: one kPostMessage queued again for each action
// still waiting. A dialog's loop that sees its end as it takes a message
// (a message sent from another thread ends it inside PeekMessage) drops
// the message it took; a kPostMessage lost so would leave the last action
// queued without a message to run it.
void RequeuePostedActions();

// Window procedures return to the system, which C++ exceptions must not
// cross: one that escapes an event is kept here and thrown again from Run
// (or ShowError) once the system has given control back.
void KeepEscapedException(std::exception_ptr e);
void ThrowEscapedException();

// Calls `body` and keeps whatever it throws (KeepEscapedException).
template <class Body>
void Guarded(Body&& body) {
  try {
    body();
  } catch (...) {
    KeepEscapedException(std::current_exception());
  }
}

}  // namespace toolkit::backend::win32
