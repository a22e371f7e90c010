// Ending the process at once when Qt exits from inside. Qt ends the program from
// inside its own code when the display connection breaks under a running
// window: on X11 with exit() after its warning, on Wayland with _exit().
// exit() runs the static destructors, and the application object's would
// destroy Qt while Qt's code is still on the stack. So from the start of
// Qt to its orderly end, a broken display connection (seen by the message
// filter in Qt's warning), or any exit() from inside, ends the program at
// once: one line on standard error naming what happened, exit status 1,
// nothing torn down (program_end.h).
#pragma once

#include <string>

namespace toolkit::exit_from_inside {

// Qt's platform has started; `server` names what the program shows on
// ("the X server on DISPLAY :1"), for the line.
void QtStarted(std::string server);

// Qt is about to be destroyed in order; from here on exit() is ordinary.
// Programs end Qt so (TApplication::Terminate) before main returns: an
// exit() while Qt still runs counts as ended from inside. The warnings Qt
// repeated are counted here.
void QtEnding();

bool QtRunning();

}  // namespace toolkit::exit_from_inside
