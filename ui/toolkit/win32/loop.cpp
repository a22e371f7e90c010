// The window system's start and end, and the backend's loop: RunLoop waits
// in MsgWaitForMultipleObjectsEx on the running timers' handles and on
// input at once, so that a timer's signal is one tick on the GUI thread, as
// precise as the timer object; the layer's wake-up goes through the hidden
// message-only window, which every loop dispatches to, nested ones too.
#include "ui/toolkit/win32/loop.h"

#include <commctrl.h>
#include <objbase.h>

#include <vector>

#include "ui/toolkit/backend.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/win32/accessibility.h"
#include "ui/toolkit/win32/error_text.h"
#include "ui/toolkit/win32/tick_relay.h"
#include "ui/toolkit/win32/timer.h"
#include "ui/toolkit/win32/window.h"

namespace toolkit::backend::win32 {
namespace {

constexpr wchar_t kMessageClass[] = L"GyrodialMessages";

bool started = false;
bool comStarted = false;
HWND messageWindow = nullptr;
bool wakePending = false;  // a kWakeMessage posted and not yet taken

LRESULT CALLBACK MessageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kWakeMessage:
      wakePending = false;
      Guarded([] { events::Deliver(); });
      return 0;
    case kRelayedTickMessage:
      Guarded([lParam] { RelayedTick(static_cast<uint64_t>(lParam)); });
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// Per-monitor v2 where the manifest has not already said so: dialogs,
// fonts and the frame follow each monitor's scale, and GetDpiForWindow
// gives the real resolution. Looked up, since it came with Windows 10 1703.
void AskForPerMonitorDpi() {
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto set = user32 ? reinterpret_cast<SetContext>(reinterpret_cast<void*>(
                                GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                          : nullptr;
  if (set) set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);  // refused once the manifest set it
}

// A minimised or hidden process may have its timers coarsened by the
// system (Windows 11 does so): the clock ticks on while minimised, so it
// asks to keep its timer resolution. Looked up, since older systems have
// neither the function nor the setting.
void AskToKeepTimerResolution() {
  using SetInformation = BOOL(WINAPI*)(HANDLE, PROCESS_INFORMATION_CLASS, void*, DWORD);
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  const auto set = kernel32 ? reinterpret_cast<SetInformation>(reinterpret_cast<void*>(
                                  GetProcAddress(kernel32, "SetProcessInformation")))
                            : nullptr;
  if (!set) return;
  PROCESS_POWER_THROTTLING_STATE state{};
  state.Version = PROCESS_POWER_THROTTLING_CURRENT_VERSION;
  state.ControlMask = PROCESS_POWER_THROTTLING_IGNORE_TIMER_RESOLUTION;
  state.StateMask = 0;  // in the mask, not in the state: never ignore our resolution
  set(GetCurrentProcess(), ProcessPowerThrottling, &state, sizeof state);
}

}  // namespace

HINSTANCE Instance() {
  return GetModuleHandleW(nullptr);
}

HWND MessageWindow() {
  return messageWindow;
}

void RewakeAfterDialog() {
  if (!messageWindow || !wakePending) return;
  // Posted messages alone: no sent message runs meanwhile.
  MSG message;
  while (PeekMessageW(&message, messageWindow, kWakeMessage, kWakeMessage,
                      PM_REMOVE | PM_QS_POSTMESSAGE)) {
  }
  PostMessageW(messageWindow, kWakeMessage, 0, 0);
}

}  // namespace toolkit::backend::win32

namespace toolkit::platform {

using namespace backend;
using namespace backend::win32;

// Takes the timers' signals and the messages until WM_QUIT.
void RunLoop() {
  for (;;) {
    const WaitList timers = RunningTimers(MAXIMUM_WAIT_OBJECTS - 1);
    const DWORD count = static_cast<DWORD>(timers.handles.size());
    // MWMO_INPUTAVAILABLE: input already seen but not yet taken from the
    // queue wakes the wait too, so none waits for the next timer.
    const DWORD woken = MsgWaitForMultipleObjectsEx(count, timers.handles.data(), INFINITE,
                                                    QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_FAILED) throw Exception("the event loop failed: " + LastErrorText());
    if (woken < WAIT_OBJECT_0 + count) {
      // The wait took the first signal; the others still stand and are
      // taken now, each once, so no timer starves behind the first.
      std::vector<uint64_t> due{timers.serials[woken - WAIT_OBJECT_0]};
      for (DWORD i = woken - WAIT_OBJECT_0 + 1; i < count; ++i)
        if (WaitForSingleObject(timers.handles[i], 0) == WAIT_OBJECT_0)
          due.push_back(timers.serials[i]);
      for (const uint64_t serial : due) Tick(serial);
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return;
      // Tab, the arrows and Space between and on the controls, as in a
      // dialog box.
      const HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
      if (!root || !Window::IsForm(root) || !IsDialogMessageW(root, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }
}

void EndLoop() {
  PostQuitMessage(0);
}

// Every loop dispatches to the message window, nested ones too.
void Wake() {
  wakePending = true;
  PostMessageW(messageWindow, kWakeMessage, 0, 0);
}

void Start() {
  if (started) return;
  AskForPerMonitorDpi();
  INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
  if (!InitCommonControlsEx(&classes))
    throw Exception("the common controls cannot be readied: " + LastErrorText());
  // The accessibility annotations are COM objects. A host thread already in
  // the multithreaded apartment keeps it; the annotations work there too.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  comStarted = SUCCEEDED(com);
  WNDCLASSEXW messages{};
  messages.cbSize = sizeof messages;
  messages.lpfnWndProc = MessageProc;
  messages.hInstance = Instance();
  messages.lpszClassName = kMessageClass;
  if (!RegisterClassExW(&messages) || !Window::RegisterWindowClass())
    throw Exception("the window classes cannot be registered: " + LastErrorText());
  messageWindow = CreateWindowExW(0, kMessageClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  Instance(), nullptr);
  if (!messageWindow) throw Exception("the event loop cannot start: " + LastErrorText());
  AskToKeepTimerResolution();
  started = true;
}

bool Started() {
  return started;
}

LoopKind Loop() {
  return LoopKind::kBackend;
}

void Stop() {
  if (!started) return;
  ReleaseAnnotationService();
  if (messageWindow) DestroyWindow(messageWindow);
  messageWindow = nullptr;
  wakePending = false;
  Window::UnregisterWindowClass();
  UnregisterClassW(kMessageClass, Instance());
  EndRaisedTimerResolution();
  if (comStarted) CoUninitialize();
  comStarted = false;
  started = false;
}

}  // namespace toolkit::platform
