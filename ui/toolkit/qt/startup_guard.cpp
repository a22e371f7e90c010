#include "ui/toolkit/qt/startup_guard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <vector>

#include "ui/toolkit/error_line.h"

namespace toolkit {
namespace {

struct Held {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString message;
};

// One guard at a time: Qt's message handler is a plain function.
std::string platformsTried;
std::vector<Held> held;
QtMessageHandler previous = nullptr;

std::string FirstLine(const QString& message) {
  return message.section(QLatin1Char('\n'), 0, 0).trimmed().toLocal8Bit().toStdString();
}

void Guard(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    held.push_back({type, context.file, context.function, context.category, context.line, message});
    return;
  }
  std::string line = "needs a graphical display: Qt could not start ";
  line += platformsTried.empty() ? "a platform" : "the platform " + platformsTried;
  // Qt's own summary only repeats that nothing started; anything else is
  // the platform's reason.
  if (!message.contains(QLatin1String("no Qt platform plugin could be initialized")))
    line += ": " + FirstLine(message);
  WriteErrorLine(line);
  // Qt would abort next; nothing of the program has started that needs an
  // orderly end.
  std::_Exit(1);
}

}  // namespace

StartupGuard::StartupGuard(std::string platforms) {
  platformsTried = std::move(platforms);
  held.clear();
  previous = qInstallMessageHandler(Guard);
}

StartupGuard::~StartupGuard() {
  qInstallMessageHandler(previous);
  for (const Held& message : held) {
    const QMessageLogContext context(
        message.file.isEmpty() ? nullptr : message.file.constData(), message.line,
        message.function.isEmpty() ? nullptr : message.function.constData(),
        message.category.isEmpty() ? nullptr : message.category.constData());
    qt_message_output(message.type, context, message.message);
  }
  held.clear();
}

}  // namespace toolkit
