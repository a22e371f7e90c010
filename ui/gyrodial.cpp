// The program entry of Gyrodial.
#include <cstdio>
#include <string>

#include "ui/entry.h"
#include "ui/gdmain.h"

int main() {
  std::string why;
  if (!toolkit::Application->CanOpenDisplay(why)) {
    std::fprintf(stderr, "gyrodial: needs a graphical display: %s\n", why.c_str());
    return 1;
  }
  const int status = toolkit::RunProgram(GDForm);
  GDForm = nullptr;
  toolkit::Application->Terminate();
  return status;
}
