// Windows-1252 text and the Unicode text of window systems.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/toolkit/locale_environment.h"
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

// The program's lines on standard error are in the user's locale's
// encoding, as a terminal set up for it shows them.
TEST(Text, LinesForStandardErrorAreInTheLocalesEncoding) {
  const toolkit::String text = "r\xE9gl\xE9 \xE0 9 \x80 \x9C";  // "réglé à 9 € œ"
  const struct {
    const char* locale;
    std::string bytes;
  } cases[] = {
    {"C.UTF-8", "r\xC3\xA9gl\xC3\xA9 \xC3\xA0 9 \xE2\x82\xAC \xC5\x93"},
#ifdef __GLIBC__  // where a locale's name says its encoding (musl's are all UTF-8)
    {"fr_FR.ISO-8859-1", "r\xE9gl\xE9 \xE0 9 ? ?"},  // Latin-1 has neither € nor œ
    {"fr_FR.ISO-8859-15", "r\xE9gl\xE9 \xE0 9 \xA4 \xBD"},
#endif
#if defined(__EMSCRIPTEN__)  // a page has no locale: its console reads UTF-8
    {"C", "r\xC3\xA9gl\xC3\xA9 \xC3\xA0 9 \xE2\x82\xAC \xC5\x93"},
#elif !defined(_WIN32)  // where "C" is ASCII
    {"C", "r?gl? ? 9 ? ?"},
#endif
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.locale);
    if (!toolkittest::HasLocale(k.locale)) {
      std::printf("(the locale %s is not installed: not checked)\n", k.locale);
      continue;
    }
    toolkittest::LocaleEnvironment environment(k.locale);
    EXPECT_EQ(toolkit::ToLocaleText(text), k.bytes);
    EXPECT_EQ(toolkit::ToLocaleText(""), "");
    EXPECT_EQ(toolkit::ToLocaleText("gyrodial"), "gyrodial");
  }
#ifdef __GLIBC__
  // A locale the system does not have counts as "C" (musl has every one).
  ASSERT_FALSE(toolkittest::HasLocale("xx_NOWHERE.UTF-8"));
  toolkittest::LocaleEnvironment environment("xx_NOWHERE.UTF-8");
  EXPECT_EQ(toolkit::ToLocaleText(text), "r?gl? ? 9 ? ?");
#endif
}

}  // namespace
