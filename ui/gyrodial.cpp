// The program entry of Gyrodial.
#include <string>

#include "ui/entry.h"
#include "ui/gdmain.h"
#include "ui/toolkit/error_line.h"
#include "ui/toolkit/no_display.h"

#ifdef _WIN32
#include <windows.h>

#include "data/windows/running_mutex.h"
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

// A Windows window program starts here (the GUI subsystem, -municode).
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const RunningMark running;
  return Gyrodial();
}
#else
int main() {
  return Gyrodial();
}
#endif
