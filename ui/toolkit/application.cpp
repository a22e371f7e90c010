#include "ui/toolkit/application.h"
#include "ui/toolkit/qt/qt_text.h"

#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>

#include "ui/toolkit/qt/lifetime.h"
#include "ui/toolkit/qt/program_end.h"
#include "ui/toolkit/qt/scale_check.h"
#include "ui/toolkit/qt/scheduler_hint.h"
#include "ui/toolkit/qt/startup_guard.h"
#include "ui/toolkit/qt/surface_check.h"

namespace toolkit {
namespace {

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

TApplication::TApplication() = default;

TApplication::~TApplication() {
  Terminate();
}

void TApplication::Terminate() {
  lifetime::QtEnding();
  forms_.clear();
  qt_.reset();
  servers_.Close();
}

bool TApplication::CanOpenDisplay(std::string& why) {
  IgnoreBrokenPipe();
  servers_.Close();
  display_ = ChooseDisplay(DisplayEnvironment::OfProcess(), servers_);
  probed_ = true;
  why = display_.why;
  return display_.usable;
}

void TApplication::Initialize() {
  if (qt_) return;
  std::string why;
  if (!probed_ && !CanOpenDisplay(why)) throw Exception("needs a graphical display: " + why);
  probed_ = false;  // a later start probes afresh
  // Qt gets exactly the platforms that answered, in the user's order.
  const std::string platforms = display_.PlatformList();
  if (!platforms.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platforms));
  argc_ = 1;
  argv_[1] = argv_[2] = nullptr;
  if (!display_.xDisplay.empty()) {
    xDisplay_ = display_.xDisplay;
    argv_[argc_++] = displayOption_.data();
    argv_[argc_++] = xDisplay_.data();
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
      servers_.CompositorDrawsFrames())
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
  IgnoreUnusableScaleFactors();
  {
    StartupGuard guard(display_.Describe());
    qt_ = std::make_unique<QApplication>(argc_, argv_);
    EnsureSurfaceCanBePainted(
        display_.ServerOf(QApplication::platformName().toLocal8Bit().toStdString()));
  }
  servers_.Close();
  lifetime::QtStarted(display_.ServerOf(QApplication::platformName().toLocal8Bit().toStdString()));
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
    WriteErrorLine(ToQString(e.Message).toLocal8Bit().toStdString());
    return;
  }
  QWidget* parent = MainForm() && MainForm()->isVisible() ? MainForm() : nullptr;
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), ToQString(e.Message),
                  QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace toolkit
