// Event handlers: the handler type, and how a handler runs. An error that
// escapes a handler is shown to the user and never crosses the window
// system's event loop; the loop goes on.
#pragma once

#include <exception>
#include <functional>

#include "ui/toolkit/object.h"
#include "ui/toolkit/text.h"

namespace toolkit {

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Runs an event handler. What the handler left for its end (see
// AfterHandler) runs once it returns, before an error it raised is shown.
void Dispatch(const TNotifyEvent& handler, TObject* sender);

// Leaves an action for the end of the handler now running, so that what the
// handler changed is dealt with in the same wake-up of the program. A
// handler run inside it (under a message box, say) ends it already: what
// was changed until then is dealt with while the outer one waits. Returns
// false, and keeps nothing, when no handler is running.
bool AfterHandler(std::function<void()> action);

// What the error box says of an error: an Exception's message; of any other
// error, a sentence that says what little is known of it.
String ErrorSentence(std::exception_ptr error);

// The error box with the message; before the window system has started,
// the message goes to standard error as the program's one line.
void ShowErrorMessage(const String& message);

}  // namespace toolkit
