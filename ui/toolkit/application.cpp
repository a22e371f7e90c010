#include "ui/toolkit/application.h"

#include <QDir>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>

#include <xcb/xcb.h>

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace toolkit {
namespace {

TApplication theApplication;

String Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The open connection to the X server on the display, or null.
xcb_connection_t* ConnectX(const String& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection) == 0) return connection;
  xcb_disconnect(connection);
  return nullptr;
}

bool WaylandAnswers(const String& display) {
  std::filesystem::path socket = display;
  if (socket.is_relative()) socket = std::filesystem::path(Env("XDG_RUNTIME_DIR")) / display;
  std::error_code error;
  if (!std::filesystem::exists(socket, error)) return false;
  const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms");
  return !platforms.entryList({"libqwayland*"}, QDir::Files).isEmpty();
}

// The GUI thread runs briefly and often (a tick every 5 ms). Asking the
// scheduler for a short time slice lets it run soon after it wakes, also
// when every core is busy with longer-running work. Kernels that do not
// take the hint (before Linux 6.12) leave the thread as it was; a policy
// or nice value the user chose stays.
void PreferShortSlices() {
#ifdef __linux__
  if (sched_getscheduler(0) != SCHED_OTHER) return;
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);  // this thread's
  if (errno != 0) return;
  struct {  // the kernel's sched_attr, first version
    uint32_t size, sched_policy;
    uint64_t sched_flags;
    int32_t sched_nice;
    uint32_t sched_priority;
    uint64_t sched_runtime, sched_deadline, sched_period;
  } attr{};
  attr.size = sizeof attr;
  attr.sched_policy = SCHED_OTHER;
  attr.sched_nice = nice;
  attr.sched_runtime = 500'000;  // ns
  syscall(SYS_sched_setattr, 0, &attr, 0);
#endif
}

// The program's icon at every size a desktop shows, each drawn from the
// vector picture at that size rather than scaled from one bitmap.
QIcon ProgramIcon() {
  QSvgRenderer picture(QStringLiteral(":/gyrodial/gyrodial.svg"));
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

}  // namespace

TApplication* const Application = &theApplication;

TApplication::TApplication() = default;

TApplication::~TApplication() {
  Terminate();
}

void TApplication::Terminate() {
  forms_.clear();
  qt_.reset();
  CloseProbe();
}

void TApplication::CloseProbe() {
  if (probe_) xcb_disconnect(probe_);
  probe_ = nullptr;
}

void TApplication::Initialize() {
  if (qt_) return;
  // On X11, Qt shows a window's pixels through shared memory, and then waits
  // for the X server before painting over an area it has not finished
  // reading. The clock's updates always overlap the last one, so every
  // paint would wait; sending the pixels with the request never does.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  qt_ = std::make_unique<QApplication>(argc_, argv_);
  CloseProbe();
  PreferShortSlices();
  QApplication::setApplicationName("Gyrodial");
  QApplication::setDesktopFileName("org.gyrodial.Gyrodial");
  QApplication::setWindowIcon(ProgramIcon());
}

void TApplication::Run() {
  if (!qt_) throw Exception("the application was not initialised");
  if (TForm* main = MainForm()) main->show();
  QApplication::exec();
}

void TApplication::ShowException(const Exception& e) {
  if (!qt_) {
    std::fprintf(stderr, "gyrodial: %s\n", ToQString(e.Message).toLocal8Bit().constData());
    return;
  }
  QWidget* parent = MainForm() && MainForm()->isVisible() ? MainForm() : nullptr;
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), ToQString(e.Message),
                  QMessageBox::Ok, parent);
  box.exec();
}

bool TApplication::CanOpenDisplay(std::string& why) {
  const String platform = Env("QT_QPA_PLATFORM");
  const bool wantsX = platform.rfind("xcb", 0) == 0;
  const bool wantsWayland = platform.rfind("wayland", 0) == 0;
  if (!platform.empty() && !wantsX && !wantsWayland) return true;  // offscreen, vnc, ...

  const String x = Env("DISPLAY"), wayland = Env("WAYLAND_DISPLAY");
  CloseProbe();
  if (!wantsWayland && !x.empty() && (probe_ = ConnectX(x))) return true;
  if (!wantsX && !wayland.empty() && WaylandAnswers(wayland)) {
    if (platform.empty()) setenv("QT_QPA_PLATFORM", "wayland", 1);
    return true;
  }
  if (x.empty() && wayland.empty())
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  else if (!x.empty())
    why = "no X server answers on DISPLAY " + x;
  else
    why = "no Wayland compositor answers on WAYLAND_DISPLAY " + wayland;
  return false;
}

}  // namespace toolkit
