// The running clock measured under wine or on Windows: the real main form
// on the real Win32 backend and its event loop, as gyrodial.exe runs them,
// counting its own ticks and the frames it sends to the screen.
//
// Once a second it prints one line, counts from its start:
//   at SECONDS ticks TICKS presents FRAMES gap_ms LONGEST
// where LONGEST is the longest gap between two ticks since the line before.
// bench/windows/live_bench_wine.sh reads these lines at the two ends of its
// measuring stretch, beside the bare window's, and takes the CPU time and
// memory of both from /proc. The program runs until its window is closed.
//
// A frame counts when the layer hands it to the backend (Present): the
// backend's window is wrapped, at link time (ld's --wrap, see
// CMakeLists.txt), in one that counts and passes every call on, so that
// neither the layer nor the backend is changed for the measuring.
// Usage: live_bench
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/gdmain.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/event_loop.h"
#include "ui/toolkit/no_display.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace toolkit::backend {
// The backend's own functions, under the names --wrap gives them.
std::unique_ptr<WindowPeer> RealMakeWindow(WindowEvents& events) __asm__(
    "__real__ZN7toolkit7backend10MakeWindowERNS0_12WindowEventsE");
void RealRun(WindowPeer* main, std::function<void()> ended) __asm__(
    "__real__ZN7toolkit7backend3RunEPNS0_10WindowPeerESt8functionIFvvEE");
}  // namespace toolkit::backend

namespace {

using toolkit::backend::WindowPeer;
using Clock = std::chrono::steady_clock;

long presents = 0;

// The backend's window with every call passed on; Present is counted.
class CountingWindow : public WindowPeer {
 public:
  explicit CountingWindow(std::unique_ptr<WindowPeer> inner) : inner_(std::move(inner)) {}
  WindowPeer& Inner() { return *inner_; }

  std::unique_ptr<toolkit::backend::ControlPeer> MakeControl(
      toolkit::backend::ControlKind kind, toolkit::backend::ControlEvents& events) override {
    return inner_->MakeControl(kind, events);
  }
  void SetTabOrder(const std::vector<toolkit::backend::ControlPeer*>& order) override {
    inner_->SetTabOrder(order);
  }
  void SetCaption(const std::u16string& caption) override { inner_->SetCaption(caption); }
  void SetClientSize(int32_t width, int32_t height) override {
    inner_->SetClientSize(width, height);
  }
  int32_t ClientWidth() const override { return inner_->ClientWidth(); }
  int32_t ClientHeight() const override { return inner_->ClientHeight(); }
  int32_t Dpi() const override { return inner_->Dpi(); }
  void SetColor(uint32_t rgb) override { inner_->SetColor(rgb); }
  void SetFont(const std::u16string& family, int32_t pixels) override {
    inner_->SetFont(family, pixels);
  }
  std::unique_ptr<toolkit::backend::SurfacePeer> MakeSurface(int32_t deviceWidth,
                                                             int32_t deviceHeight,
                                                             int32_t dpi) override {
    return inner_->MakeSurface(deviceWidth, deviceHeight, dpi);
  }
  void Show() override { inner_->Show(); }
  bool OnScreen() const override { return inner_->OnScreen(); }
  void Present(const toolkit::DeviceRect& area) override {
    ++presents;
    inner_->Present(area);
  }
  double RefreshRate() const override { return inner_->RefreshRate(); }

 private:
  std::unique_ptr<WindowPeer> inner_;
};

}  // namespace

// What the layer calls in place of the backend's MakeWindow and Run: the
// window comes wrapped, and the backend runs its own window.
std::unique_ptr<WindowPeer> CountingMakeWindow(toolkit::backend::WindowEvents& events) __asm__(
    "__wrap__ZN7toolkit7backend10MakeWindowERNS0_12WindowEventsE");
void CountingRun(WindowPeer* main, std::function<void()> ended) __asm__(
    "__wrap__ZN7toolkit7backend3RunEPNS0_10WindowPeerESt8functionIFvvEE");

std::unique_ptr<WindowPeer> CountingMakeWindow(toolkit::backend::WindowEvents& events) {
  return std::make_unique<CountingWindow>(toolkit::backend::RealMakeWindow(events));
}
void CountingRun(WindowPeer* main, std::function<void()> ended) {
  toolkit::backend::RealRun(main ? &static_cast<CountingWindow*>(main)->Inner() : nullptr,
                            std::move(ended));
}

namespace {

int LiveBench() {
  std::string why;
  if (!toolkit::Application->CanOpenDisplay(why)) {
    std::fprintf(stderr, "live_bench: %s\n", toolkit::NoDisplayText(why).c_str());
    return 1;
  }
  toolkit::Application->Initialize();
  toolkit::Application->CreateForm(GDForm);
  TGDForm& form = *GDForm;

  // The report is written from the tick, once a second has passed: a timer
  // of its own would be one more handle for the loop to look at after each
  // tick, a cost the clock alone does not have.
  const Clock::time_point start = Clock::now();
  Clock::time_point last{}, reported = start;
  Clock::duration longest{};
  long ticks = 0;
  const toolkit::TNotifyEvent tick = form.GDTimer->OnTimer;
  form.GDTimer->OnTimer = [&](toolkit::TObject* sender) {
    tick(sender);
    const Clock::time_point now = Clock::now();
    if (ticks > 0) longest = std::max(longest, now - last);
    last = now;
    ++ticks;
    if (now - reported < std::chrono::seconds(1)) return;
    reported = now;
    const std::chrono::duration<double> at = now - start;
    const std::chrono::duration<double, std::milli> gap = longest;
    std::printf("at %.3f ticks %ld presents %ld gap_ms %.2f\n", at.count(), ticks, presents,
                gap.count());
    std::fflush(stdout);
    longest = {};
  };

  toolkit::Application->Run();
  GDForm = nullptr;
  toolkit::Application->Terminate();
  return 0;
}

}  // namespace

// The clock's own entry: wWinMain where gyrodial.exe has it (its options,
// -municode among them, are this program's).
#ifdef _WIN32
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return LiveBench();
}
#else
int main() {
  return LiveBench();
}
#endif
