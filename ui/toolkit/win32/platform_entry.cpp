// The program's entry point on Windows, a window program (the GUI
// subsystem, -municode): the layer's one entry, whose end gives the exit
// status (Run blocks here, so it has come when this returns), under the
// mark that says the program runs.
#include <windows.h>

#include "data/windows/running_mutex.h"
#include "ui/toolkit/program.h"

namespace {

// The mark the setup and the uninstaller look for, held until the program
// ends: in this session's names, and in those of every session, for a
// setup that another user runs. Each instance holds it too, so it stays
// while any runs. Where one is refused (made by another user, whose own
// instances mark it anyway) the clock runs on all the same.
class RunningMark {
 public:
  RunningMark()
      : local_(CreateMutexW(nullptr, FALSE, L"Local\\" GYRODIAL_RUNNING_MUTEX)),
        global_(CreateMutexW(nullptr, FALSE, L"Global\\" GYRODIAL_RUNNING_MUTEX)) {}
  ~RunningMark() {
    if (global_) CloseHandle(global_);
    if (local_) CloseHandle(local_);
  }
  RunningMark(const RunningMark&) = delete;
  RunningMark& operator=(const RunningMark&) = delete;

 private:
  HANDLE local_;
  HANDLE global_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const RunningMark running;
  int status = 1;
  toolkit::EnterProgram([&status](int ended) { status = ended; });
  return status;
}
