// Which entry of an authority file goes with the X connection setup: the
// one the X client library would pick, so that the probe is let in exactly
// where Qt will be.
#include <gtest/gtest.h>

#include <string>

#include "ui/display_probe/xauthority.h"

namespace {

using toolkit::XAuthorization;

// Writes a two-byte length, high byte first, and then the bytes: "host" becomes 00 04 followed by
// its four letters. An empty field is just two zero bytes. The length must fit in 16 bits, since
// higher bits are dropped.
std::string Counted(const std::string& field) {
  return std::string{static_cast<char>(field.size() >> 8), static_cast<char>(field.size() & 0xFF)} +
         field;
}

// Lays out one entry: the family, high byte first, then address, display number, name and data,
// each with its length in front. Nothing separates entries, so the cases build longer files by
// joining the strings with +.
std::string Entry(uint16_t family, const std::string& address, const std::string& number,
                  const std::string& name, const std::string& data) {
  return std::string{static_cast<char>(family >> 8), static_cast<char>(family & 0xFF)} +
         Counted(address) + Counted(number) + Counted(name) + Counted(data);
}

constexpr char kCookie[] = "MIT-MAGIC-COOKIE-1";
constexpr char kXdm[] = "XDM-AUTHORIZATION-1";

TEST(XAuthority, PicksTheEntryTheClientLibraryWould) {
  // This entry takes 37 bytes: 2 of family, then 6, 3, 20 and 6 for the fields. The truncated
  // cases rest on that layout: the first 9 bytes stop halfway through the length of the display
  // number, and dropping the last byte leaves data of 3 bytes under a length of 4.
  const std::string here = Entry(toolkit::kFamilyLocal, "host", "4", kCookie, "mine");
  const struct {
    const char* what;
    std::string file;
    XAuthorization::Kind kind;
    std::string data;
  } cases[] = {
      {"no entries", "", XAuthorization::Kind::kNone, ""},
      {"this host and display", here, XAuthorization::Kind::kCookie, "mine"},
      {"another display", Entry(toolkit::kFamilyLocal, "host", "5", kCookie, "other"),
       XAuthorization::Kind::kNone, ""},
      {"any display", Entry(toolkit::kFamilyLocal, "host", "", kCookie, "any"),
       XAuthorization::Kind::kCookie, "any"},
      {"another host", Entry(toolkit::kFamilyLocal, "elsewhere", "4", kCookie, "x"),
       XAuthorization::Kind::kNone, ""},
      {"the same address of another family",
       Entry(toolkit::kFamilyInternet, "host", "4", kCookie, "x"), XAuthorization::Kind::kNone, ""},
      {"any address", Entry(toolkit::kFamilyWild, "", "4", kCookie, "wild"),
       XAuthorization::Kind::kCookie, "wild"},
      {"the first that fits", Entry(toolkit::kFamilyWild, "", "", kCookie, "first") + here,
       XAuthorization::Kind::kCookie, "first"},
      {"a kind it does not know, then a cookie",
       Entry(toolkit::kFamilyLocal, "host", "4", "SUN-DES-1", "x") + here,
       XAuthorization::Kind::kCookie, "mine"},
      {"XDM-AUTHORIZATION-1 preferred, wherever it stands",
       here + Entry(toolkit::kFamilyLocal, "host", "4", kXdm, "xdm"),
       XAuthorization::Kind::kUnspoken, "xdm"},
      {"a truncated entry ends the file", here + here.substr(0, 9), XAuthorization::Kind::kCookie,
       "mine"},
      {"a truncated first entry", here.substr(0, here.size() - 1), XAuthorization::Kind::kNone, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The question stays the same for every row, local family, "host" and display "4", so only the
    // file's contents decide the outcome.
    const XAuthorization chosen =
        toolkit::ChooseXAuthorization(c.file, toolkit::kFamilyLocal, "host", "4");
    EXPECT_EQ(chosen.kind, c.kind);
    EXPECT_EQ(chosen.data, c.data);
  }
}

}  // namespace
