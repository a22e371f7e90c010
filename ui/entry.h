// The program's start-up under one guard: ready the application, create the
// main form, run the event loop. An error that escapes is shown in the
// error box and the program ends with status 1; a normal close gives 0.
#pragma once

#include "ui/toolkit/application.h"

namespace toolkit {

template <class Form>
int RunProgram(Form*& mainForm) {
  try {
    Application->Initialize();
    Application->CreateForm(mainForm);
    Application->Run();
    return 0;
  } catch (const Exception& e) {
    Application->ShowException(e);
  } catch (...) {
    // An error of no known kind carries no message worth showing.
    Application->ShowException(Exception(""));
  }
  return 1;
}

}  // namespace toolkit
