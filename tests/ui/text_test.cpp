// Text at the Qt boundary: what Windows-1252 cannot hold.
#include <gtest/gtest.h>

#include <QString>

#include "ui/toolkit/qt/qt_text.h"
#include "ui/toolkit/text.h"

namespace {

TEST(Text, CharactersOutsideWindows1252BecomeQuestionMarks) {
  QString loneHalf;
  loneHalf += QChar(char16_t{0xD800});
  loneHalf += u'x';
  const struct {
    QString text;
    toolkit::String bytes;
  } cases[] = {
      {QString::fromUtf16(u"\u20AC\u0152\u2122\u00FF"), "\x80\x8C\x99\xFF"},
      {QString::fromUtf16(u"\u0081\u009D"), "\x81\x9D"},  // bytes Windows-1252 leaves undefined
      {QString::fromUtf16(u"\u0080\u0092"), "??"},  // C1 controls whose bytes hold other letters
      {QString::fromUtf16(u"\u0100\u4E2D\u2212"), "???"},
      {QString::fromUtf16(u"a\U0001F570b"), "a?b"},  // one character in two halves, one '?'
      {loneHalf, "?x"},
      {QString::fromUtf16(u"?"), "?"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text.toStdString());
    EXPECT_EQ(toolkit::FromQString(k.text), k.bytes);
  }
}

}  // namespace
