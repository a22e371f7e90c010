// The program entry: creates the main window and runs it, under one guard
// that shows any error escaping the start-up and ends with status 1.
#include <cstdio>
#include <string>

#include "ui/gdmain.h"
#include "ui/toolkit/application.h"

using toolkit::Application;
using toolkit::Exception;

int main() {
  std::string why;
  if (!toolkit::CanOpenDisplay(why)) {
    std::fprintf(stderr, "gyrodial: needs a graphical display: %s\n", why.c_str());
    return 1;
  }
  int status = 0;
  try {
    Application->Initialize();
    Application->CreateForm(GDForm);
    Application->Run();
  } catch (const Exception& e) {
    Application->ShowException(e);
    status = 1;
  } catch (...) {
    try {
      throw Exception("");
    } catch (const Exception& e) {
      Application->ShowException(e);
    }
    status = 1;
  }
  GDForm = nullptr;
  Application->Terminate();
  return status;
}
