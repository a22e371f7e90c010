// The program's entry point in the page's Worker: the layer's one entry.
// The browser owns the loop, so main returns as soon as the program runs
// and the runtime stays for the events. A page has no exit status: the
// end, if it comes (a failed start, once its error box is closed), reaches
// the page as the window system stops.
#include "ui/toolkit/program.h"

int main() {
  toolkit::EnterProgram([](int) {});
  return 0;
}
