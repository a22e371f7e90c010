// The running clock measured: the real main form on the real event loop,
// on whatever display Qt opens (Xvfb in bench/live_bench.sh), for a fixed
// time. Reports ticks per second, the longest gap between two ticks, how
// often the window was painted per second, the process's CPU time as a
// share of one core and its peak resident memory.
//
// Side by side with the visible clock, in the environment the clock runs in
// (the platform and Qt settings it chose), a second process runs nothing but a bare 5 ms precise Qt
// timer in an empty window; the ratio of the two CPU times says what the
// clock costs beyond the wake-ups that any 200-a-second timer needs. Then
// the window is minimised for as long again: the ticks go on, nothing
// reaches the screen. Meanwhile a third process runs the same timer
// repainting an area of an image 50 times a second, as the clock does:
// what Qt and the window system cost for as many paints, to compare one
// platform with another.
//
// Usage: live_bench [SECONDS]
#include <QApplication>
#include <QBasicTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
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
#include <memory>
#include <string>

#include "engine/constants.h"
#include "ui/gdmain.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/no_display.h"
#include "ui/toolkit/qt/qt_window.h"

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

// A window that only shows an image, for the program's own wake-ups and
// paints to be held against: the bare timer counts; the painting timer
// also repaints an area of about what the clock changes per frame (70 x 70
// logical pixels) at every fourth tick, 50 times a second as the clock
// does, from a prepared image.
class TimerWindow : public QWidget {
 public:
  TimerWindow(bool paints, Stretch& stretch) : paints_(paints), stretch_(stretch) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(paints ? "painting timer" : "bare timer");
    resize(300, 298);
    image_ = QImage(300, 298, QImage::Format_RGB32);
    image_.fill(Qt::lightGray);
    timer_.start(gyrodial::kTickMilliseconds, Qt::PreciseTimer, this);
  }
  bool measuring = false;

 protected:
  void timerEvent(QTimerEvent*) override {
    if (measuring) stretch_.Tick();
    if (paints_ && ++ticks_ % 4 == 0) repaint(static_cast<int>(ticks_ / 4 % 200), 100, 70, 70);
  }
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.drawImage(r, image_, r);
  }

 private:
  bool paints_;
  Stretch& stretch_;
  QImage image_;
  QBasicTimer timer_;
  long ticks_ = 0;
};

// Runs a timer window; prints its CPU share, ticks per second and peak
// resident memory after settling for a second.
int RunTimerWindow(int argc, char** argv, bool paints, double seconds) {
  QApplication qt(argc, argv);
  Stretch stretch;
  TimerWindow window(paints, stretch);
  window.show();
  QTimer::singleShot(1000, [&] {
    window.measuring = true;
    stretch.Start(0);
  });
  QTimer::singleShot(1000 + static_cast<int>(seconds * 1000), [&] {
    std::printf("%.4f %.2f %ld\n", stretch.CpuPercent(), stretch.ticks / stretch.Seconds(),
                PeakResidentKiB());
    std::fflush(stdout);
    QApplication::quit();
  });
  return QApplication::exec();
}

// A timer window run side by side with the clock, in the environment the
// clock runs in.
class SideBySide {
 public:
  SideBySide(const char* mode, const char* name, double seconds) : name_(name) {
    process_.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QCoreApplication::applicationFilePath(), {mode, QString::number(seconds)});
  }
  // Prints what it measured and, given the clock's CPU share over the same
  // stretch, the clock's against it.
  void Report(double clockCpu = 0) {
    double cpu = 0, ticks = 0;
    long peakKiB = -1;
    process_.waitForFinished(5000);
    const QByteArray out = process_.readAllStandardOutput();
    const std::string name = name_;
    if (std::sscanf(out.constData(), "%lf %lf %ld", &cpu, &ticks, &peakKiB) < 2 || cpu <= 0) {
      std::printf("%-25s did not report\n", name.c_str());
      return;
    }
    std::printf("%-25s %.2f (%.2f ticks per second", (name + "_cpu_percent").c_str(), cpu, ticks);
    if (peakKiB >= 0) std::printf(", peak %.1f MiB", peakKiB / 1024.0);
    std::printf(")\n");
    if (clockCpu > 0) std::printf("%-25s %.2f\n", ("cpu_ratio_to_" + name).c_str(), clockCpu / cpu);
  }

 private:
  const char* name_;
  QProcess process_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--bare") == 0)
    return RunTimerWindow(argc, argv, false, std::atof(argv[2]));
  if (argc > 2 && std::strcmp(argv[1], "--painting") == 0)
    return RunTimerWindow(argc, argv, true, std::atof(argv[2]));
  const double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
  std::string why;
  if (!toolkit::Application->CanOpenDisplay(why)) {
    std::fprintf(stderr, "live_bench: %s\n", toolkit::NoDisplayText(why).c_str());
    return 1;
  }
  toolkit::Application->Initialize();
  toolkit::Application->CreateForm(GDForm);
  TGDForm& form = *GDForm;

  SideBySide bare("--bare", "bare_timer", seconds);
  std::unique_ptr<SideBySide> painting;

  Stretch stretch;
  bool measuring = false;
  const toolkit::TNotifyEvent tick = form.GDTimer->OnTimer;
  form.GDTimer->OnTimer = [&](toolkit::TObject* sender) {
    tick(sender);
    if (measuring) stretch.Tick();
  };
  PaintCounter paints;
  auto& window = static_cast<toolkit::qt::QtWindow&>(toolkit::events::PlatformPeer(form.Peer()));
  window.installEventFilter(&paints);

  // Visible: let the window settle for a second, then measure.
  const int stretchMs = static_cast<int>(seconds * 1000);
  QTimer::singleShot(1000, [&] {
    measuring = true;
    stretch.Start(paints.paints);
  });
  QTimer::singleShot(1000 + stretchMs, [&] {
    const double elapsed = stretch.Seconds(), cpu = stretch.CpuPercent();
    std::printf("seconds                   %.2f\n", elapsed);
    std::printf("ticks_per_second          %.2f\n", stretch.ticks / elapsed);
    std::printf("longest_gap_ms            %.2f\n", stretch.longestGap / 1e6);
    std::printf("paints_per_second         %.1f\n",
                (paints.paints - stretch.paintsAtStart) / elapsed);
    std::printf("cpu_percent               %.2f\n", cpu);
    std::printf("simulated_seconds         %.3f\n", stretch.ticks * form.Clock.TimeStep);
    bare.Report(cpu);
    std::fflush(stdout);
    measuring = false;
    window.showMinimized();
  });
  // Minimised: the same again once the window manager has taken it away.
  // The painting timer runs meanwhile, so as not to load the window system
  // while the visible clock is measured.
  QTimer::singleShot(1000 + stretchMs, [&] {
    painting = std::make_unique<SideBySide>("--painting", "painting_timer", seconds);
  });
  QTimer::singleShot(2000 + stretchMs, [&] {
    measuring = true;
    stretch.Start(paints.paints);
  });
  QTimer::singleShot(2000 + 2 * stretchMs, [&] {
    const double elapsed = stretch.Seconds();
    const QWindow* shown = window.windowHandle();
    std::printf("minimised                 %s\n",
                shown && !shown->isExposed() ? "yes" : "no (no window manager?)");
    std::printf("minimised_ticks_per_second %.2f\n", stretch.ticks / elapsed);
    std::printf("minimised_paints_per_second %.1f\n",
                (paints.paints - stretch.paintsAtStart) / elapsed);
    std::printf("minimised_cpu_percent     %.2f\n", stretch.CpuPercent());
    painting->Report();
    const long peak = PeakResidentKiB();
    if (peak >= 0) std::printf("peak_rss_mib              %.1f\n", peak / 1024.0);

    QApplication::quit();
  });
  toolkit::Application->Run();
  GDForm = nullptr;
  toolkit::Application->Terminate();
  return 0;
}
