// The program entry of Gyrodial.
#include <string>

#include "ui/entry.h"
#include "ui/gdmain.h"
#include "ui/toolkit/error_line.h"
#include "ui/toolkit/no_display.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

int Gyrodial() {
  std::string why;
  if (!toolkit::Application->CanOpenDisplay(why)) {
    toolkit::WriteErrorLine(toolkit::NoDisplayText(why));
    return 1;
  }
  const int status = toolkit::RunProgram(GDForm);
  GDForm = nullptr;
  toolkit::Application->Terminate();
  return status;
}

}  // namespace

#ifdef _WIN32
// A Windows window program starts here (the GUI subsystem, -municode).
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return Gyrodial();
}
#else
int main() {
  return Gyrodial();
}
#endif
