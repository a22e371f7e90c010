// Running event handlers, what they leave for their end, and their errors.
#include "ui/toolkit/handlers.h"

#include <new>
#include <vector>

#include "ui/toolkit/error_line.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/exception.h"

namespace toolkit {
namespace {

int handlersRunning = 0;
std::vector<std::function<void()>> afterHandler;

// Runs what the handlers left, including what those actions leave in turn.
void RunAfterHandler() {
  while (!afterHandler.empty()) {
    std::vector<std::function<void()>> actions;
    actions.swap(afterHandler);
    for (const auto& action : actions) action();
  }
}

}  // namespace

bool AfterHandler(std::function<void()> action) {
  if (handlersRunning == 0) return false;
  afterHandler.push_back(std::move(action));
  return true;
}

void Dispatch(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  std::exception_ptr failure;
  ++handlersRunning;
  try {
    handler(sender);
  } catch (...) {
    failure = std::current_exception();
  }
  --handlersRunning;
  RunAfterHandler();
  if (failure) ShowErrorMessage(ErrorSentence(failure));
}

String ErrorSentence(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    if (!e.Message.empty()) return e.Message;
  } catch (const std::bad_alloc&) {
    return "Out of memory.";
  } catch (...) {
  }
  return "An unexpected error occurred.";
}

void ShowErrorMessage(const String& message) {
  if (!backend::Started()) {
    WriteErrorLine(ToLocaleText(message));
    return;
  }
  backend::ShowError(ToUtf16(message), [] {});  // the loop goes on; nothing waits for the box
}

}  // namespace toolkit
