// The program's one entry, the same for every backend. Each backend
// provides the platform's entry point (main on Linux, wWinMain on Windows, a
// page's start on the web), which calls EnterProgram; the program itself
// (ui/gyrodial.cpp) only says which main form runs, in StartProgram.
#pragma once

#include <functional>

namespace toolkit {

// What receives the program's exit status once it has ended.
using ProgramEnd = std::function<void(int status)>;

// Defined by the program: creates its main form and runs it (RunProgram of
// ui/entry.h), handing its status to `ended` when it ends.
void StartProgram(ProgramEnd ended);

// Without a display: the one error line, status 1. Otherwise the program
// starts; when it ends, the application is terminated (forms, then the
// window system) and `exit` gets the status. Where the backend owns the
// loop, that has happened when this returns; where a host owns it, this
// returns as soon as the program runs.
void EnterProgram(ProgramEnd exit);

}  // namespace toolkit
