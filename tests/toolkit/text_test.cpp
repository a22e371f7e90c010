// Windows-1252 text and the Unicode text of window systems.
#include <gtest/gtest.h>

#include "ui/toolkit/text.h"

namespace {

TEST(Text, Windows1252RoundTrip) {
  const toolkit::String text = "r\xE9gl\xE9 \xE0 \x80\x8C\x99\xFF";
  EXPECT_EQ(toolkit::ToUtf16(text), u"r\u00e9gl\u00e9 \u00e0 \u20AC\u0152\u2122\u00FF");
  EXPECT_EQ(toolkit::FromUtf16(toolkit::ToUtf16(text)), text);
  EXPECT_EQ(toolkit::ToUtf8(text),
            "r\xC3\xA9gl\xC3\xA9 \xC3\xA0 \xE2\x82\xAC\xC5\x92\xE2\x84\xA2\xC3\xBF");
  EXPECT_EQ(toolkit::IntToStr(7), "7");
  EXPECT_EQ(toolkit::IntToStr(0), "0");
  EXPECT_EQ(toolkit::IntToStr(-12), "-12");
}

TEST(Text, CharactersOutsideWindows1252BecomeQuestionMarks) {
  const struct {
    std::u16string text;
    toolkit::String bytes;
  } cases[] = {
      {u"\u20AC\u0152\u2122\u00FF", "\x80\x8C\x99\xFF"},
      {u"\u0081\u009D", "\x81\x9D"},  // bytes Windows-1252 leaves undefined
      {u"\u0080\u0092", "??"},        // C1 controls whose bytes hold other letters
      {u"\u0100\u4E2D\u2212", "???"},
      {u"a\U0001F570b", "a?b"},                        // one character in two halves, one '?'
      {std::u16string{char16_t{0xD800}, u'x'}, "?x"},  // a lone half
      {std::u16string{char16_t{0xDC00}}, "?"},
      {u"?", "?"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(toolkit::ToUtf8(toolkit::FromUtf16(k.text)));
    EXPECT_EQ(toolkit::FromUtf16(k.text), k.bytes);
  }
}

}  // namespace
