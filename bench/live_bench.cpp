// The running clock measured: the real main form on the real event loop,
// on whatever display Qt opens (Xvfb in bench/live_bench.sh), for a fixed
// time. Reports ticks per second, the longest gap between two ticks, how
// often the window was painted per second, the process's CPU time as a
// share of one core and its peak resident memory.
//
// Usage: live_bench [SECONDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "ui/gdmain.h"
#include "ui/toolkit/application.h"

namespace {

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Counts the paints of the form: each is the surface reaching the screen.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  long paints = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  std::string why;
  if (!toolkit::Application->CanOpenDisplay(why)) {
    std::fprintf(stderr, "live_bench: needs a graphical display: %s\n", why.c_str());
    return 1;
  }
  toolkit::Application->Initialize();
  toolkit::Application->CreateForm(GDForm);
  TGDForm& form = *GDForm;

  // Let the window settle for a second, then measure.
  QElapsedTimer clock;
  long ticks = 0;
  qint64 last = -1, longestGap = 0;
  bool measuring = false;
  double cpuAtStart = 0;
  const toolkit::TNotifyEvent tick = form.GDTimer->OnTimer;
  form.GDTimer->OnTimer = [&](toolkit::TObject* sender) {
    tick(sender);
    if (!measuring) return;
    const qint64 now = clock.nsecsElapsed();
    if (last >= 0 && now - last > longestGap) longestGap = now - last;
    last = now;
    ++ticks;
  };
  PaintCounter paints;
  form.installEventFilter(&paints);

  QTimer::singleShot(1000, [&] {
    measuring = true;
    paints.paints = 0;
    cpuAtStart = CpuSeconds();
    clock.start();
  });
  QTimer::singleShot(1000 + static_cast<int>(seconds * 1000), [&] {
    const double elapsed = clock.nsecsElapsed() / 1e9;
    const double cpu = CpuSeconds() - cpuAtStart;
    std::printf("seconds            %.2f\n", elapsed);
    std::printf("ticks_per_second   %.2f\n", ticks / elapsed);
    std::printf("longest_gap_ms     %.2f\n", longestGap / 1e6);
    std::printf("paints_per_second  %.1f\n", paints.paints / elapsed);
    std::printf("cpu_percent        %.2f\n", 100 * cpu / elapsed);
    std::printf("peak_rss_mib       %.1f\n", PeakResidentKiB() / 1024.0);
    std::printf("simulated_seconds  %.3f\n", ticks * form.Clock.TimeStep);
    QApplication::quit();
  });
  toolkit::Application->Run();
  GDForm = nullptr;
  toolkit::Application->Terminate();
  return 0;
}
