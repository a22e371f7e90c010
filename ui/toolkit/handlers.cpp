// Running event handlers, what they leave for their end, and their errors.
#include "ui/toolkit/handlers.h"

#include <optional>
#include <vector>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/error_line.h"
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
  std::optional<Exception> failure;
  ++handlersRunning;
  try {
    handler(sender);
  } catch (const Exception& e) {
    failure = e;
  } catch (...) {
    failure = Exception("");  // an error of no known kind carries no message worth showing
  }
  --handlersRunning;
  RunAfterHandler();
  if (failure) ShowErrorMessage(failure->Message);
}

void ShowErrorMessage(const String& message) {
  if (!backend::Started()) {
    WriteErrorLine(ToLocaleText(message));
    return;
  }
  backend::ShowError(ToUtf16(message), [] {});  // the loop goes on; nothing waits for the box
}

}  // namespace toolkit
