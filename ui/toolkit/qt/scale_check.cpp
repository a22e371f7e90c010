// The scale factors a user set, checked before Qt reads them.
#include "ui/toolkit/qt/scale_check.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include "ui/toolkit/error_line.h"
#include "ui/toolkit/scale.h"

namespace toolkit {
namespace {

constexpr const char* kScaleVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"};

// Whether Qt takes the text as a factor, and it is outside the range.
bool Unusable(const QByteArray& factor) {
  bool number = false;
  const double scale = factor.toDouble(&number);
  return number && !UsableScale(scale);
}

}  // namespace

std::optional<std::string> UnusableScaleVariable(const std::string& name,
                                                 const std::string& value) {
  const QByteArray text = QByteArray::fromStdString(value);
  bool unusable = false;
  if (name == "QT_SCREEN_SCALE_FACTORS") {
    // Qt's form: factors separated by ';', each alone (for the screens in
    // their order) or after a screen's name and '='.
    for (const QByteArray& entry : text.split(';')) {
      const qsizetype equals = entry.lastIndexOf('=');
      unusable = unusable || Unusable(equals > 0 ? entry.mid(equals + 1) : entry);
    }
  } else {
    unusable = Unusable(text);
  }
  if (!unusable) return std::nullopt;
  return name + "=" + value + " is ignored: a scale factor must be from " +
         QByteArray::number(kSmallestScale).toStdString() + " to " +
         QByteArray::number(kLargestScale).toStdString();
}

void IgnoreUnusableScaleFactors() {
  for (const char* name : kScaleVariables) {
    if (!qEnvironmentVariableIsSet(name)) continue;
    const std::optional<std::string> warning =
        UnusableScaleVariable(name, qgetenv(name).toStdString());
    if (!warning) continue;
    qunsetenv(name);
    WriteErrorLine(*warning);
  }
}

}  // namespace toolkit
