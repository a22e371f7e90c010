// The Qt backend's start, loop, timers, error box, clock and colours: Qt
// started on the platform the display probe chose, with the program's icon.
// The backend owns the loop: the layer's Run blocks in Qt's, and Qt's
// events reach the layer's queue (backend.h).
#include <QApplication>
#include <QBasicTimer>
#include <QMessageBox>
#include <QMetaObject>
#include <QPainter>
#include <QSvgRenderer>
#include <QTime>
#include <QTimerEvent>

#include <memory>

#include "ui/display_probe/display_probe.h"
#include "ui/toolkit/backend.h"
#include "ui/toolkit/error_line.h"
#include "ui/toolkit/exception.h"
#include "ui/toolkit/identity.h"
#include "ui/toolkit/no_display.h"
#include "ui/toolkit/qt/exit_from_inside.h"
#include "ui/toolkit/qt/program_end.h"
#include "ui/toolkit/qt/qt_colors.h"
#include "ui/toolkit/qt/qt_text.h"
#include "ui/toolkit/qt/qt_window.h"
#include "ui/toolkit/qt/scale_check.h"
#include "ui/toolkit/qt/scheduler_hint.h"
#include "ui/toolkit/qt/startup_guard.h"
#include "ui/toolkit/qt/surface_check.h"

namespace toolkit::platform {
using namespace backend;
namespace {

// The program's icon at every size a desktop shows, each drawn from the
// vector picture at that size rather than scaled from one bitmap.
QIcon ProgramIcon() {
  QSvgRenderer picture{QByteArray(kProgramIconSvg)};
  QIcon icon;
  if (!picture.isValid()) return icon;
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    picture.render(&painter);
    painter.end();
    icon.addPixmap(QPixmap::fromImage(image));
  }
  return icon;
}

// What the start keeps: Qt's own arguments, the platform chosen and the
// servers the probe reached, held until Qt has its own connection.
struct QtState {
  int argc = 1;
  std::string name = kProgramName, displayOption = "-display", xDisplay;
  char* argv[4] = {name.data(), nullptr, nullptr, nullptr};
  std::unique_ptr<QApplication> qt;
  LiveDisplayServers servers;
  bool probed = false;
  DisplayChoice display;
};

QtState& State() {
  static QtState state;
  return state;
}

// A precise timer: Qt keeps its periods on their grid, so an event a
// little late does not delay the next; it signals the layer at each.
class QtTimer : public QObject, public TimerPeer {
 public:
  explicit QtTimer(std::function<void()> tick) : tick_(std::move(tick)) {}
  void Start(int32_t milliseconds) override { timer_.start(milliseconds, Qt::PreciseTimer, this); }
  void Stop() override { timer_.stop(); }

 protected:
  void timerEvent(QTimerEvent* event) override {
    if (event->timerId() != timer_.timerId()) return QObject::timerEvent(event);
    tick_();
  }

 private:
  std::function<void()> tick_;
  QBasicTimer timer_;
};

}  // namespace

bool CanStart(std::string& why) {
  IgnoreBrokenPipe();
  QtState& s = State();
  s.servers.Close();
  s.display = ChooseDisplay(DisplayEnvironment::OfProcess(), s.servers);
  s.probed = true;
  why = s.display.why;
  return s.display.usable;
}

void Start() {
  QtState& s = State();
  if (s.qt) return;
  std::string why;
  if (!s.probed && !CanStart(why)) throw Exception(NoDisplayText(why));
  s.probed = false;  // a later start probes afresh
  // Qt gets exactly the platforms that answered, in the user's order.
  const std::string platforms = s.display.PlatformList();
  if (!platforms.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platforms));
  s.argc = 1;
  s.argv[1] = s.argv[2] = nullptr;
  if (!s.display.xDisplay.empty()) {
    s.xDisplay = s.display.xDisplay;
    s.argv[s.argc++] = s.displayOption.data();
    s.argv[s.argc++] = s.xDisplay.data();
  }
  // On X11, Qt shows a window's pixels through shared memory, and then waits
  // for the X server before painting over an area it has not finished
  // reading. The clock's updates always overlap the last one, so every
  // paint would wait; sending the pixels with the request never does.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  // On Wayland, Qt 6 draws a window frame of its own only through its
  // OpenGL buffer integration, which loads EGL and the GL driver (about
  // 50 MiB resident) for a window that only shows an image. A compositor
  // that offers server-side decorations (KDE, wlroots-based ones) draws the
  // frame itself, so Qt's is left out there and nothing of OpenGL is
  // loaded; where Qt's frame is the only one (GNOME, Weston) it stays.
  if (!qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION") &&
      s.servers.CompositorDrawsFrames())
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
  IgnoreUnusableScaleFactors();
  {
    StartupGuard guard(s.display.Describe());  // with its deadline for Qt's connection
    s.qt = std::make_unique<QApplication>(s.argc, s.argv);
    EnsureSurfaceCanBePainted(
        s.display.ServerOf(QApplication::platformName().toLocal8Bit().toStdString()));
  }
  s.servers.Close();
  exit_from_inside::QtStarted(
      s.display.ServerOf(QApplication::platformName().toLocal8Bit().toStdString()));
  PreferShortSlices();
  QApplication::setApplicationName(qt::ToQString(kProgramTitle));
  QApplication::setDesktopFileName(QString::fromLatin1(kProgramId));
  QApplication::setWindowIcon(ProgramIcon());
  // The layer ends the loop when Run's window is closed, through its
  // `ended`; Qt ending it by itself would skip that.
  QApplication::setQuitOnLastWindowClosed(false);
}

bool Started() {
  return State().qt != nullptr;
}

LoopKind Loop() {
  return LoopKind::kBackend;
}

void RunLoop() {
  QApplication::exec();
}

void EndLoop() {
  QApplication::quit();
}

// Queued on the application object, which every loop dispatches to,
// nested ones too.
void Wake() {
  QMetaObject::invokeMethod(
      State().qt.get(), [] { events::Deliver(); }, Qt::QueuedConnection);
}

// Modal: the box's own loop goes on ticking the clock and delivering.
void ShowErrorBox(const std::u16string& text, std::function<void()> closed) {
  QWidget* parent = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, qt::ToQString(kProgramTitle), qt::ToQString(text),
                  QMessageBox::Ok, parent);
  box.exec();
  closed();
}

void Stop() {
  QtState& s = State();
  exit_from_inside::QtEnding();
  s.qt.reset();
  s.servers.Close();
}

std::unique_ptr<WindowPeer> MakeWindow(WindowEvents& events) {
  return std::make_unique<qt::QtWindow>(events);
}

std::unique_ptr<TimerPeer> MakeTimer(std::function<void()> tick) {
  return std::make_unique<QtTimer>(std::move(tick));
}

int64_t LocalMillisecondsOfDay() {
  return QTime::currentTime().msecsSinceStartOfDay();
}

uint32_t SystemColor(TColor color) {
  // Asked once: the colours stay those of the start, as the layer expects,
  // and a tick asks at every line, where a palette lookup costs more than
  // the line.
  static const uint32_t face = ColorToQColor(clBtnFace).rgb();
  static const uint32_t text = ColorToQColor(clWindowText).rgb();
  if (color == clBtnFace) return face;
  if (color == clWindowText) return text;
  return ColorToQColor(color).rgb();
}

}  // namespace toolkit::platform
