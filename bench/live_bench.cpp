// The running clock measured: the real main form on the real event loop,
// on whatever display Qt opens (Xvfb in bench/live_bench.sh), for a fixed
// time. Reports ticks per second, the longest gap between two ticks, how
// often the window was painted per second, the process's CPU time as a
// share of one core and its peak resident memory.
//
// Side by side with the visible clock, a second process runs nothing but a
// bare 5 ms precise Qt timer in an empty window, in the environment this
// program was started with; the ratio of the two CPU times says what the
// clock costs beyond the wake-ups that any 200-a-second timer needs. Then
// the window is minimised for as long again: the ticks go on, nothing
// reaches the screen.
//
// Usage: live_bench [SECONDS]
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#define GYRODIAL_HAS_RUSAGE 1
#endif

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ui/gdmain.h"
#include "ui/toolkit/application.h"

namespace {

// The process's CPU time, user and system.
double CpuSeconds() {
#ifdef GYRODIAL_HAS_RUSAGE
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
#else
  return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

// The peak resident memory, or -1 where the system does not tell.
long PeakResidentKiB() {
#ifdef GYRODIAL_HAS_RUSAGE
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
#else
  return -1;
#endif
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

// What one stretch of measuring saw.
struct Stretch {
  QElapsedTimer clock;
  long ticks = 0;
  qint64 last = -1, longestGap = 0;
  double cpuAtStart = 0;
  long paintsAtStart = 0;

  void Start(long paints) {
    ticks = 0;
    last = -1;
    longestGap = 0;
    paintsAtStart = paints;
    cpuAtStart = CpuSeconds();
    clock.start();
  }
  void Tick() {
    const qint64 now = clock.nsecsElapsed();
    if (last >= 0 && now - last > longestGap) longestGap = now - last;
    last = now;
    ++ticks;
  }
  double Seconds() const { return clock.nsecsElapsed() / 1e9; }
  double CpuPercent() const { return 100 * (CpuSeconds() - cpuAtStart) / Seconds(); }
};

// The bare timer: an empty window and a 5 ms precise timer that only
// counts. Prints its CPU share after settling for a second.
int RunBareTimer(int argc, char** argv, double seconds) {
  QApplication qt(argc, argv);
  QWidget window;
  window.setWindowTitle("bare timer");
  window.resize(300, 298);
  window.show();
  Stretch stretch;
  bool measuring = false;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(5);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (measuring) stretch.Tick();
  });
  timer.start();
  QTimer::singleShot(1000, [&] {
    measuring = true;
    stretch.Start(0);
  });
  QTimer::singleShot(1000 + static_cast<int>(seconds * 1000), [&] {
    std::printf("%.4f %.2f\n", stretch.CpuPercent(), stretch.ticks / stretch.Seconds());
    std::fflush(stdout);
    QApplication::quit();
  });
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--bare") == 0)
    return RunBareTimer(argc, argv, std::atof(argv[2]));
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  const QProcessEnvironment startedWith = QProcessEnvironment::systemEnvironment();
  std::string why;
  if (!toolkit::Application->CanOpenDisplay(why)) {
    std::fprintf(stderr, "live_bench: needs a graphical display: %s\n", why.c_str());
    return 1;
  }
  toolkit::Application->Initialize();
  toolkit::Application->CreateForm(GDForm);
  TGDForm& form = *GDForm;

  QProcess bare;
  bare.setProcessEnvironment(startedWith);
  bare.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  bare.start(QCoreApplication::applicationFilePath(), {"--bare", QString::number(seconds)});

  Stretch stretch;
  bool measuring = false;
  const toolkit::TNotifyEvent tick = form.GDTimer->OnTimer;
  form.GDTimer->OnTimer = [&](toolkit::TObject* sender) {
    tick(sender);
    if (measuring) stretch.Tick();
  };
  PaintCounter paints;
  form.installEventFilter(&paints);

  // Visible: let the window settle for a second, then measure.
  const int stretchMs = static_cast<int>(seconds * 1000);
  QTimer::singleShot(1000, [&] {
    measuring = true;
    stretch.Start(paints.paints);
  });
  QTimer::singleShot(1000 + stretchMs, [&] {
    const double elapsed = stretch.Seconds(), cpu = stretch.CpuPercent();
    double bareCpu = 0, bareTicks = 0;
    bare.waitForFinished(5000);
    const bool bareRan =
        std::sscanf(bare.readAllStandardOutput().constData(), "%lf %lf", &bareCpu, &bareTicks) == 2;
    std::printf("seconds                   %.2f\n", elapsed);
    std::printf("ticks_per_second          %.2f\n", stretch.ticks / elapsed);
    std::printf("longest_gap_ms            %.2f\n", stretch.longestGap / 1e6);
    std::printf("paints_per_second         %.1f\n",
                (paints.paints - stretch.paintsAtStart) / elapsed);
    std::printf("cpu_percent               %.2f\n", cpu);
    std::printf("simulated_seconds         %.3f\n", stretch.ticks * form.Clock.TimeStep);
    if (bareRan) {
      std::printf("bare_timer_cpu_percent    %.2f (%.2f ticks per second)\n", bareCpu, bareTicks);
      std::printf("cpu_ratio_to_bare_timer   %.2f\n", cpu / bareCpu);
    } else {
      std::printf("bare_timer                did not report\n");
    }
    std::fflush(stdout);
    measuring = false;
    form.showMinimized();
  });
  // Minimised: the same again once the window manager has taken it away.
  QTimer::singleShot(2000 + stretchMs, [&] {
    measuring = true;
    stretch.Start(paints.paints);
  });
  QTimer::singleShot(2000 + 2 * stretchMs, [&] {
    const double elapsed = stretch.Seconds();
    const QWindow* window = form.windowHandle();
    std::printf("minimised                 %s\n",
                window && !window->isExposed() ? "yes" : "no (no window manager?)");
    std::printf("minimised_ticks_per_second %.2f\n", stretch.ticks / elapsed);
    std::printf("minimised_paints_per_second %.1f\n",
                (paints.paints - stretch.paintsAtStart) / elapsed);
    std::printf("minimised_cpu_percent     %.2f\n", stretch.CpuPercent());
    const long peak = PeakResidentKiB();
    if (peak >= 0) std::printf("peak_rss_mib              %.1f\n", peak / 1024.0);

    QApplication::quit();
  });
  toolkit::Application->Run();
  GDForm = nullptr;
  toolkit::Application->Terminate();
  return 0;
}
