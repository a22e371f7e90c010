// The one handler of Qt's messages: held back at start, counted when repeated, fatal as one line.
#include "ui/toolkit/qt/message_filter.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "ui/toolkit/no_display.h"
#include "ui/toolkit/qt/program_end.h"

namespace toolkit {
namespace {

struct Held {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString message;
};

// A kind of warning: its first text and how often it came again.
struct Kind {
  std::string shown;
  long long repeats = 0;
};

// A bound on the kinds kept, for a fault whose warnings differ in their
// words as well: beyond it new kinds are only counted, together.
constexpr std::size_t kMostKinds = 256;

// Qt calls the handler on any of its threads.
std::mutex state;
bool installed = false;
QtMessageHandler qtOwn = nullptr;  // Qt's own handler, which writes a message
bool holding = false;
std::string startPlatforms;
std::vector<Held> held;
bool watching = false;
std::string shownOn;
std::vector<Kind> kinds;  // in the order they first came
std::unordered_map<std::string, std::size_t> kindOf;
long long uncounted = 0;  // messages of kinds beyond the bound

std::string Local(const QString& text) {
  return text.toLocal8Bit().toStdString();
}

std::string FirstLine(const QString& message) {
  return Local(message.section(QLatin1Char('\n'), 0, 0).trimmed());
}

// Qt's warning just before it ends the program over a lost connection
// ("The X11 connection broke ...", "The Wayland connection broke ...",
// "The Wayland connection experienced a fatal error ...").
bool SaysConnectionBroke(const QString& message) {
  return message.contains(QLatin1String("connection broke")) ||
         message.contains(QLatin1String("connection experienced a fatal error"));
}

// The same warning, whatever its numbers (a sequence number, a size, an
// object's address): runs of digits count as one.
std::string KindKey(QtMsgType type, const char* category, const QString& message) {
  std::string key = std::to_string(type) + (category ? category : "") + '\n';
  bool inDigits = false;
  for (const char c : Local(message)) {
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (!digit || !inDigits) key += digit ? '#' : c;
    inDigits = digit;
  }
  return key;
}

std::string StartFailure(const QString& message) {
  std::string line = "Qt could not start ";
  line += startPlatforms.empty() ? "a platform" : "the platform " + startPlatforms;
  // Qt's own summary only repeats that nothing started; anything else is
  // the platform's reason.
  if (!message.contains(QLatin1String("no Qt platform plugin could be initialized")))
    line += ": " + FirstLine(message);
  return NoDisplayText(line);
}

// Whether the message is the first of its kind, and so to be shown;
// counts it otherwise. Under the lock.
bool FirstOfItsKind(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtWarningMsg && type != QtCriticalMsg) return true;  // asked for, or rare
  std::string key = KindKey(type, context.category, message);
  const auto known = kindOf.find(key);
  if (known != kindOf.end()) {
    ++kinds[known->second].repeats;
    return false;
  }
  if (kinds.size() >= kMostKinds) {
    ++uncounted;
    return false;
  }
  kindOf.emplace(std::move(key), kinds.size());
  kinds.push_back({FirstLine(message)});
  return true;
}

void Filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Another thread is ending the program. This one waits for that end:
  // Qt may end the program itself once the handler returns (abort after a
  // fatal message, _exit after its Wayland side's warning), before the
  // other thread has written its line.
  if (EndingNow()) AwaitTheEnd();
  std::optional<std::string> end;  // the line to end with, if the message ends the program
  bool qtLineFirst = false;
  {
    const std::lock_guard<std::mutex> lock(state);
    if (type == QtFatalMsg) {
      if (holding)
        end = StartFailure(message);
      else
        end = (watching ? "Qt failed on " + shownOn : std::string("Qt failed")) + ": " +
              FirstLine(message);
    } else if (holding) {
      if (!SaysConnectionBroke(message)) {
        held.push_back(
            {type, context.file, context.function, context.category, context.line, message});
        return;
      }
      end = StartFailure(message);
    } else if (watching && SaysConnectionBroke(message)) {
      end = "lost the display: the connection to " + shownOn + " broke";
      qtLineFirst = true;
    } else if (!FirstOfItsKind(type, context, message)) {
      return;
    }
  }
  if (!end) {
    qtOwn(type, context, message);
    return;
  }
  // A fatal message would abort next, and a broken connection end the
  // program from inside Qt; nothing of the program needs an orderly end.
  if (qtLineFirst) EndWithLine(*end, [&] { qtOwn(type, context, message); });
  EndWithLine(*end);
}

}  // namespace

void InstallMessageFilter() {
  const std::lock_guard<std::mutex> lock(state);
  if (installed) return;
  installed = true;
  qtOwn = qInstallMessageHandler(Filter);
}

void HoldMessagesDuringStart(std::string platforms) {
  InstallMessageFilter();
  const std::lock_guard<std::mutex> lock(state);
  startPlatforms = std::move(platforms);
  held.clear();
  holding = true;
}

void ReleaseHeldMessages() {
  std::vector<Held> passed;
  {
    const std::lock_guard<std::mutex> lock(state);
    holding = false;
    passed.swap(held);
  }
  for (const Held& message : passed) {
    const QMessageLogContext context(
        message.file.isEmpty() ? nullptr : message.file.constData(), message.line,
        message.function.isEmpty() ? nullptr : message.function.constData(),
        message.category.isEmpty() ? nullptr : message.category.constData());
    qt_message_output(message.type, context, message.message);
  }
}

void WatchConnection(std::string server) {
  InstallMessageFilter();
  const std::lock_guard<std::mutex> lock(state);
  shownOn = std::move(server);
  watching = true;
}

std::string WatchedDisplay() {
  const std::lock_guard<std::mutex> lock(state);
  return shownOn;
}

void StopWatchingConnection() {
  const std::lock_guard<std::mutex> lock(state);
  watching = false;
}

void WriteRepeatCounts() {
  std::vector<std::string> lines;
  {
    const std::lock_guard<std::mutex> lock(state);
    for (Kind& kind : kinds) {
      if (kind.repeats == 0) continue;
      lines.push_back(kind.shown + " (repeated " + std::to_string(kind.repeats) +
                      (kind.repeats == 1 ? " more time)" : " more times)"));
      kind.repeats = 0;
    }
    if (uncounted > 0)
      lines.push_back("(" + std::to_string(uncounted) + " more warnings of other kinds not shown)");
    uncounted = 0;
  }
  for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

}  // namespace toolkit
