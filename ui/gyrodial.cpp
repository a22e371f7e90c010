// The program entry of Gyrodial.
#include <string>

#include "ui/entry.h"
#include "ui/gdmain.h"

int main() {
  std::string why;
  if (!toolkit::Application->CanOpenDisplay(why)) {
    toolkit::WriteErrorLine("needs a graphical display: " + why);
    return 1;
  }
  const int status = toolkit::RunProgram(GDForm);
  GDForm = nullptr;
  toolkit::Application->Terminate();
  return status;
}
