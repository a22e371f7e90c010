// The program's one entry: see program.h.
#include "ui/toolkit/program.h"

#include <string>
#include <utility>

#include "ui/toolkit/application.h"
#include "ui/toolkit/error_line.h"
#include "ui/toolkit/no_display.h"

namespace toolkit {

// Checks for a display before anything starts, then leaves the ending to a callback that receives
// the program's status.
void EnterProgram(ProgramEnd exit) {
  std::string why;
  if (!Application->CanOpenDisplay(why)) {
    WriteErrorLine(NoDisplayText(why));
    exit(1);
    return;
  }
  // The callback owns `exit`, since it may run after this function has returned.
  StartProgram([exit = std::move(exit)](int status) {
    Application->Terminate();
    exit(status);
  });
}

}  // namespace toolkit
