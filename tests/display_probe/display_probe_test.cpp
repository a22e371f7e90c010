// The display probe against servers of our own making: which platforms Qt
// is handed, in which order, and what the line says when none answers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/display_probe/display_probe.h"

namespace {

using toolkit::Answer;

// X displays and Wayland socket paths that answer, and those that give
// another reply ("x :1", "wayland /run/u/w"); everything else refuses.
class FakeServers : public toolkit::DisplayServers {
 public:
  // Every question lands in `asked` in the order it was put, so a test can check both which
  // servers were tried and that none was. The live lists are matched as whole strings: X displays
  // as ":1", Wayland sockets as full paths.
  std::vector<std::string> liveX, liveWayland, asked;
  // Keyed by the same text that goes into `asked`, kind and address together, so one map serves
  // both kinds of server.
  std::map<std::string, toolkit::ServerReply> replies;
  toolkit::ServerReply X(const std::string& display) override {
    // Logged before the reply is looked up, so a server that refuses or misbehaves still counts as
    // asked.
    asked.push_back("x " + display);
    // A scripted reply wins over the live list: a display entered in both gives the scripted one.
    if (const auto reply = replies.find("x " + display); reply != replies.end())
      return reply->second;
    return Has(liveX, display);
  }
  // The path arrives already joined to the runtime folder: "wayland-1" with "/run/u" is asked for
  // as "/run/u/wayland-1", while an absolute "/tmp/w/sock" comes through unchanged.
  toolkit::ServerReply Wayland(const std::string& path) override {
    asked.push_back("wayland " + path);
    if (const auto reply = replies.find("wayland " + path); reply != replies.end())
      return reply->second;
    return Has(liveWayland, path);
  }

 private:
  // Yields a bare Answer, which the callers turn into a ServerReply without any detail text. An
  // empty list means that every server of that kind refuses.
  static Answer Has(const std::vector<std::string>& live, const std::string& what) {
    for (const std::string& l : live)
      if (l == what) return Answer::kYes;
    return Answer::kNo;
  }
};

// One row: the environment, the servers that are up, and the expected choice. In an unusable row
// `handed` and `xDisplay` are empty and `why` has the reason; in a usable row `why` is empty, even
// if an earlier entry was dead.
struct Case {
  const char* what;
  toolkit::DisplayEnvironment environment;
  std::vector<std::string> liveX, liveWayland;
  bool usable;
  std::string handed;    // QT_QPA_PLATFORM as Qt gets it
  std::string xDisplay;  // Qt's -display
  std::string why;
};

// The defaults give no session type and "/run/u" as the runtime folder, so a row about a missing
// folder has to pass an empty string explicitly. The `waylandSocket` field is not set here; a test
// that needs it assigns it afterwards.
toolkit::DisplayEnvironment Env(std::string platform, std::string x, std::string wayland,
                                std::string session = "", std::string runtime = "/run/u") {
  toolkit::DisplayEnvironment e;
  e.platform = std::move(platform);
  e.x = std::move(x);
  e.wayland = std::move(wayland);
  e.sessionType = std::move(session);
  e.runtimeDir = std::move(runtime);
  return e;
}

TEST(DisplayProbe, HandsQtTheFirstPlatformWhoseServerAnswers) {
  // Some rows keep a server alive that must not be used. With "xcb:display=:9" and DISPLAY :1
  // live, the option overrides DISPLAY, so the entry is dead and there is no falling back to :1.
  // In "bogus;xcb:display=:9;xcb" the dead entry takes its display with it: the last xcb is handed
  // on with an empty `xDisplay`. "XCB:foo:display=host:7.0" is split into the platform "xcb:foo",
  // its name in lower case, and the display "host:7.0".
  const std::vector<Case> cases = {
      {"nothing set",
       Env("", "", ""),
       {},
       {},
       false,
       "",
       "",
       "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"X only", Env("", ":1", ""), {":1"}, {}, true, "xcb", "", ""},
      {"dead X",
       Env("", ":4242", ""),
       {},
       {},
       false,
       "",
       "",
       "no X server answers on DISPLAY :4242 (platform xcb)"},
      {"Wayland before X, as Qt does",
       Env("", ":1", "wayland-1"),
       {":1"},
       {"/run/u/wayland-1"},
       true,
       "wayland",
       "",
       ""},
      {"dead compositor, live X", Env("", ":1", "wayland-1"), {":1"}, {}, true, "xcb", "", ""},
      {"Wayland session without WAYLAND_DISPLAY tries wayland-0",
       Env("", "", "", "wayland"),
       {},
       {"/run/u/wayland-0"},
       true,
       "wayland",
       "",
       ""},
      {"compositor named by its path",
       Env("", "", "/tmp/w/sock"),
       {},
       {"/tmp/w/sock"},
       true,
       "wayland",
       "",
       ""},
      {"dead compositor, no X",
       Env("", "", "gone"),
       {},
       {},
       false,
       "",
       "",
       "no Wayland compositor answers on WAYLAND_DISPLAY gone (platform wayland); "
       "DISPLAY is not set (platform xcb)"},
      {"no runtime folder",
       Env("wayland", "", "wayland-1", "", ""),
       {},
       {},
       false,
       "",
       "",
       "no Wayland compositor can be found on WAYLAND_DISPLAY wayland-1: XDG_RUNTIME_DIR is not "
       "set (platform wayland)"},
      {"fallback list, first entry dead",
       Env("wayland;xcb", ":1", "gone"),
       {":1"},
       {},
       true,
       "xcb",
       "",
       ""},
      {"fallback list stops at the first that answers",
       Env("xcb;wayland", ":1", "wayland-1"),
       {":1"},
       {"/run/u/wayland-1"},
       true,
       "xcb",
       "",
       ""},
      {"xcb asked for, only Wayland there",
       Env("xcb", "", "wayland-1"),
       {},
       {"/run/u/wayland-1"},
       false,
       "",
       "",
       "DISPLAY is not set (platform xcb)"},
      {"xcb's display= option", Env("xcb:display=:7", "", ""), {":7"}, {}, true, "xcb", ":7", ""},
      {"display= with other options kept",
       Env("XCB:foo:display=host:7.0", ":1", ""),
       {"host:7.0"},
       {},
       true,
       "xcb:foo",
       "host:7.0",
       ""},
      {"dead display=",
       Env("xcb:display=:9", ":1", ""),
       {":1"},
       {},
       false,
       "",
       "",
       "no X server answers on :9 (platform xcb)"},
      {"wayland with options",
       Env("wayland-egl:x", "", "w"),
       {},
       {"/run/u/w"},
       true,
       "wayland-egl:x",
       "",
       ""},
      {"offscreen left to Qt", Env("offscreen", "", ""), {}, {}, true, "offscreen", "", ""},
      {"unknown names left to Qt, dead entries dropped",
       Env("bogus;xcb:display=:9;xcb", ":1", ""),
       {":1"},
       {},
       true,
       "bogus;xcb",
       "",
       ""},
      {"empty entries skipped", Env(";;xcb;", ":1", ""), {":1"}, {}, true, "xcb", "", ""},
      {"only empty entries: as if unset",
       Env(";", ":1", "wayland-1"),
       {":1"},
       {},
       true,
       "xcb",
       "",
       ""},
      {"only empty entries, nothing set",
       Env(";;", "", ""),
       {},
       {},
       false,
       "",
       "",
       "neither DISPLAY nor WAYLAND_DISPLAY is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New servers for each row, so that no live entry carries over from the row before.
    FakeServers servers;
    servers.liveX = c.liveX;
    servers.liveWayland = c.liveWayland;
    const toolkit::DisplayChoice choice = toolkit::ChooseDisplay(c.environment, servers);
    EXPECT_EQ(choice.usable, c.usable);
    EXPECT_EQ(choice.PlatformList(), c.handed);
    EXPECT_EQ(choice.xDisplay, c.xDisplay);
    // Compared word for word, so a change to the probe's wording has to be made in these rows too.
    // When several platforms fail, their reasons are joined by "; " in the order tried.
    EXPECT_EQ(choice.why, c.why);
  }
}

TEST(DisplayProbe, ServersThatMisbehaveAreLeftOutWithWhatTheyDid) {
  using toolkit::Answer;
  // Each row runs twice, and `why` describes only the first run, where the misbehaving server is
  // the sole candidate.
  const struct {
    const char* what;
    // This is the key into `replies`, and its first letter picks the environments below. It
    // therefore has to name display :5 or the socket /run/u/w, the addresses those environments
    // lead to; with another one the scripted reply would never be found.
    std::string asked;
    toolkit::ServerReply reply;
    std::string why;
  } cases[] = {
      {"X too late", "x :5", Answer::kLate,
       "the X server on DISPLAY :5 did not answer in time (platform xcb)"},
      {"X refuses",
       "x :5",
       {Answer::kRefused, "Invalid MIT-MAGIC-COOKIE-1 key"},
       "the X server on DISPLAY :5 refused the connection (authorization): Invalid "
       "MIT-MAGIC-COOKIE-1 key (platform xcb)"},
      {"X refuses without a reason", "x :5", Answer::kRefused,
       "the X server on DISPLAY :5 refused the connection (authorization) (platform xcb)"},
      {"no X server on the X socket", "x :5", Answer::kOtherProtocol,
       "no X server answers on DISPLAY :5: something else listens there (platform xcb)"},
      {"compositor too late", "wayland /run/u/w", Answer::kLate,
       "the Wayland compositor on WAYLAND_DISPLAY w did not answer in time (platform wayland)"},
      {"compositor refuses",
       "wayland /run/u/w",
       {Answer::kRefused, "no clients wanted"},
       "the Wayland compositor on WAYLAND_DISPLAY w refused the connection: no clients wanted "
       "(platform wayland)"},
      {"no compositor on the socket", "wayland /run/u/w", Answer::kOtherProtocol,
       "no Wayland compositor answers on WAYLAND_DISPLAY w: something else listens there "
       "(platform wayland)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each misbehaving server alone, and before a live one of the other
    // kind, which is then tried and handed to Qt.
    const bool x = c.asked.front() == 'x';
    FakeServers servers;
    servers.replies.emplace(c.asked, c.reply);
    // Naming a single platform keeps the other kind out of the search, so the reason has one
    // clause only.
    const toolkit::DisplayEnvironment alone = x ? Env("xcb", ":5", "") : Env("wayland", "", "w");
    toolkit::DisplayChoice choice = toolkit::ChooseDisplay(alone, servers);
    EXPECT_FALSE(choice.usable);
    EXPECT_EQ(choice.why, c.why);
    // Filled only after the first choice, while the scripted reply stays in place. For an X row
    // the second environment then meets the bad :5 first and the live /run/u/v next; for a Wayland
    // row, the bad /run/u/w and then the live :1.
    servers.liveX = {":1"};
    servers.liveWayland = {"/run/u/v"};
    const toolkit::DisplayEnvironment before =
        x ? Env("xcb;wayland", ":5", "v") : Env("wayland;xcb", ":1", "w");
    choice = toolkit::ChooseDisplay(before, servers);
    EXPECT_TRUE(choice.usable);
    // The exact comparison also shows that the misbehaving platform is gone from the list, not
    // merely moved behind the live one.
    EXPECT_EQ(choice.PlatformList(), x ? "wayland" : "xcb");
  }
}

TEST(DisplayProbe, NamesTheServerOfThePlatformInUse) {
  FakeServers servers;
  servers.liveX = {":1"};
  // Three entries with three fates: "bogus" is kept without asking a server, "wayland" is dropped
  // because /run/u/gone refuses, and "xcb" stays because :1 answers.
  const toolkit::DisplayChoice choice =
      toolkit::ChooseDisplay(Env("bogus;wayland;xcb", ":1", "gone"), servers);
  // A platform with no known server is listed by name alone; the others have their server in
  // brackets.
  EXPECT_EQ(choice.Describe(), "bogus, xcb (the X server on DISPLAY :1)");
  EXPECT_EQ(choice.ServerOf("xcb"), "the X server on DISPLAY :1");
  // Checked after Describe and ServerOf, so it also shows that these two work from the stored
  // choice and ask no server again.
  EXPECT_EQ(servers.asked, (std::vector<std::string>{"wayland /run/u/gone", "x :1"}));
}

TEST(DisplayProbe, HandedDownWaylandConnectionIsLeftToQt) {
  FakeServers servers;
  toolkit::DisplayEnvironment environment = Env("wayland", "", "");
  // The variable for an inherited connection holds a descriptor number, not a name to look up.
  // WAYLAND_DISPLAY is empty here and no fake server is live, so the choice can be usable only if
  // this field alone decides it.
  environment.waylandSocket = "5";
  const toolkit::DisplayChoice choice = toolkit::ChooseDisplay(environment, servers);
  EXPECT_TRUE(choice.usable);
  EXPECT_EQ(choice.PlatformList(), "wayland");
  // An empty log is the point of the test: the platform is accepted without a probe.
  EXPECT_TRUE(servers.asked.empty());
}

}  // namespace
