// The program's entry point on Linux: the layer's one entry, whose end
// gives the exit status (Run blocks here, so it has come when this returns).
#include "ui/toolkit/program.h"

int main() {
  int status = 1;
  toolkit::EnterProgram([&status](int ended) { status = ended; });
  return status;
}
