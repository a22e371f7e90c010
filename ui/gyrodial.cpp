// The program entry of Gyrodial: main, or on Windows wWinMain, whose
// arguments the program does not read (the window takes the show command
// from the system when it first shows).
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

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

#ifdef _WIN32
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return Gyrodial();
}
#else
int main() {
  return Gyrodial();
}
#endif
