// The program's start-up under one guard: ready the application, create the
// main form, run the event loop. An error that escapes is shown in the
// error box and the program ends with status 1 once the box is closed; a
// normal close gives 0. The status reaches `ended`, on a backend that runs
// the loop itself and on one whose loop a host owns alike.
#pragma once

#include <exception>
#include <functional>
#include <utility>

#include "ui/toolkit/application.h"
#include "ui/toolkit/handlers.h"

namespace toolkit {

template <class Form>
void RunProgram(Form*& mainForm, std::function<void(int status)> ended) {
  std::exception_ptr failure;
  try {
    Application->Initialize();
    Application->CreateForm(mainForm);
    Application->Run([ended] { ended(0); });
    return;
  } catch (...) {
    failure = std::current_exception();
  }
  Application->ShowStartupError(Exception(ErrorSentence(failure)),
                                [ended = std::move(ended)] { ended(1); });
}

}  // namespace toolkit
