// The program entry of Gyrodial.
#include <string>

#include "ui/entry.h"
#include "ui/gdmain.h"
#include "ui/toolkit/error_line.h"

namespace {

int Gyrodial() {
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

}  // namespace

int main() {
  return Gyrodial();
}
