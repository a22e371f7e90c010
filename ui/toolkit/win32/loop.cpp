// The window system's start and end, and the event loop: Run waits in
// MsgWaitForMultipleObjectsEx on the running timers' handles and on input at
// once, so that a timer's signal is one tick on the GUI thread, as precise
// as the timer object; Post and deferred events go through the hidden
// message-only window, which every loop dispatches to, nested ones too.
#include "ui/toolkit/win32/loop.h"

#include <commctrl.h>
#include <objbase.h>

#include <deque>
#include <utility>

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
HWND runningMain = nullptr;  // the window whose closing ends Run
int interfaceCalls = 0;
std::deque<std::function<void()>> posted;
std::exception_ptr escaped;

LRESULT CALLBACK MessageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kPostMessage:
      // One message per action, in the order they were posted.
      if (!posted.empty()) {
        std::function<void()> action = std::move(posted.front());
        posted.pop_front();
        Guarded(action);
      }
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

HWND RunningMainWindow() {
  return runningMain;
}

InterfaceCall::InterfaceCall() {
  ++interfaceCalls;
}

InterfaceCall::~InterfaceCall() {
  --interfaceCalls;
}

OutsideInterfaceCall::OutsideInterfaceCall() : saved_(interfaceCalls) {
  interfaceCalls = 0;
}

OutsideInterfaceCall::~OutsideInterfaceCall() {
  interfaceCalls = saved_;
}

void Deliver(std::weak_ptr<void> alive, std::function<void()> event) {
  if (interfaceCalls == 0) {
    event();
    return;
  }
  PostAction([alive = std::move(alive), event = std::move(event)] {
    if (!alive.expired()) event();
  });
}

void PostAction(std::function<void()> action) {
  // Without the message window PostMessage would queue to the thread, where
  // no loop dispatches it: the action would be lost unsaid.
  if (!messageWindow)
    throw Exception("an action cannot be queued: the window system is not started");
  posted.push_back(std::move(action));
  if (!PostMessageW(messageWindow, kPostMessage, 0, 0)) {
    posted.pop_back();
    throw Exception("an action cannot be queued for the event loop: " + LastErrorText());
  }
}

void RequeuePostedActions() {
  if (!messageWindow) return;
  // Posted messages alone: no sent message runs meanwhile.
  MSG message;
  while (PeekMessageW(&message, messageWindow, kPostMessage, kPostMessage,
                      PM_REMOVE | PM_QS_POSTMESSAGE)) {
  }
  for (size_t i = 0; i < posted.size(); ++i) {
    if (!PostMessageW(messageWindow, kPostMessage, 0, 0)) {
      // A queue that takes no more is beyond help here; the next
      // PostAction reports it.
      break;
    }
  }
}

void KeepEscapedException(std::exception_ptr e) {
  if (!escaped) escaped = std::move(e);  // the first one is the cause
}

void ThrowEscapedException() {
  if (escaped) std::rethrow_exception(std::exchange(escaped, nullptr));
}

}  // namespace toolkit::backend::win32

namespace toolkit::backend {

using namespace win32;

namespace {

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
      ThrowEscapedException();
    }
  }
}

}  // namespace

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

void Run(WindowPeer* main, std::function<void()> ended) {
  const auto* window = main ? dynamic_cast<const Window*>(main) : nullptr;
  if (main && !window) throw Exception("Run needs a window that MakeWindow made");
  if (!started) throw Exception("Run needs the window system started");
  {
    struct Running {
      explicit Running(HWND main) { runningMain = main; }
      ~Running() { runningMain = nullptr; }
    } running(window ? window->Handle() : nullptr);
    RunLoop();
  }
  ended();
}

void Post(std::function<void()> action) {
  PostAction(std::move(action));
}

void Quit() {
  PostQuitMessage(0);
}

void Stop() {
  if (!started) return;
  ReleaseAnnotationService();
  if (messageWindow) DestroyWindow(messageWindow);
  messageWindow = nullptr;
  posted.clear();
  Window::UnregisterWindowClass();
  UnregisterClassW(kMessageClass, Instance());
  EndRaisedTimerResolution();
  if (comStarted) CoUninitialize();
  comStarted = false;
  started = false;
}

}  // namespace toolkit::backend
