// The program Gyrodial: its main form, started by the layer's entry
// (ui/toolkit/program.h) from the platform's entry point in the backend.
#include <utility>

#include "ui/entry.h"
#include "ui/gdmain.h"
#include "ui/toolkit/program.h"

void toolkit::StartProgram(ProgramEnd ended) {
  RunProgram(GDForm, [ended = std::move(ended)](int status) {
    GDForm = nullptr;  // the form goes with the application
    ended(status);
  });
}
