// The display probe against servers of our own making: which platforms Qt
// is handed, in which order, and what the line says when none answers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ui/toolkit/qt/display_probe.h"

namespace {

using toolkit::Answer;

// X displays and Wayland socket paths that answer; everything else refuses.
class FakeServers : public toolkit::DisplayServers {
 public:
  // A test fills the two live lists. The third list records each query in call order, whatever the
  // answer, so that the order, or the absence of queries, can be checked too.
  std::vector<std::string> liveX, liveWayland, asked;
  Answer X(const std::string& display) override {
    asked.push_back("x " + display);
    return Has(liveX, display);
  }
  Answer Wayland(const std::string& path) override {
    asked.push_back("wayland " + path);
    return Has(liveWayland, path);
  }

 private:
  static Answer Has(const std::vector<std::string>& live, const std::string& what) {
    // Names must match exactly, so a Wayland server is found only if the probe asks for its full
    // socket path, /run/u/wayland-1 and not wayland-1.
    for (const std::string& l : live)
      if (l == what) return Answer::kYes;
    return Answer::kNo;
  }
};

struct Case {
  const char* what;
  toolkit::DisplayEnvironment environment;
  std::vector<std::string> liveX, liveWayland;
  // An unusable row expects nothing handed to Qt and a reason in why; a usable row expects an
  // empty why, even if some entries were dead.
  bool usable;
  std::string handed;    // QT_QPA_PLATFORM as Qt gets it
  std::string xDisplay;  // Qt's -display
  std::string why;
};

// The default runtime folder is what turns a bare name such as wayland-1 into /run/u/wayland-1.
// The waylandSocket field is not set here; the test that needs it sets it on the result.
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
  // A list is tried left to right and cut after the first server that answers; names the probe
  // does not know stay in it unasked. So "bogus;xcb:display=:9;xcb" with only :1 live keeps bogus,
  // drops the dead :9 and ends at the plain xcb. From "XCB:foo:display=host:7.0" the display=
  // option moves to xDisplay, colon and all, while foo stays and the name becomes lower case.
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets new servers, so neither live names nor recorded queries carry over from the
    // one before.
    FakeServers servers;
    servers.liveX = c.liveX;
    servers.liveWayland = c.liveWayland;
    const toolkit::DisplayChoice choice = toolkit::ChooseDisplay(c.environment, servers);
    EXPECT_EQ(choice.usable, c.usable);
    EXPECT_EQ(choice.PlatformList(), c.handed);
    EXPECT_EQ(choice.xDisplay, c.xDisplay);
    // The whole text is compared: one clause for each failed attempt, in the order tried, joined
    // by "; ".
    EXPECT_EQ(choice.why, c.why);
  }
}

TEST(DisplayProbe, NamesTheServerOfThePlatformInUse) {
  FakeServers servers;
  servers.liveX = {":1"};
  const toolkit::DisplayChoice choice =
      toolkit::ChooseDisplay(Env("bogus;wayland;xcb", ":1", "gone"), servers);
  // The dead wayland entry is gone from the description. bogus is listed without a server because
  // none was asked for it, while xcb carries the one that answered.
  EXPECT_EQ(choice.Describe(), "bogus, xcb (the X server on DISPLAY :1)");
  EXPECT_EQ(choice.ServerOf("xcb"), "the X server on DISPLAY :1");
  // The refused Wayland path is recorded before the X display, which proves the order of the
  // attempts, and bogus caused no query at all.
  EXPECT_EQ(servers.asked, (std::vector<std::string>{"wayland /run/u/gone", "x :1"}));
}

TEST(DisplayProbe, HandedDownWaylandConnectionIsLeftToQt) {
  FakeServers servers;
  toolkit::DisplayEnvironment environment = Env("wayland", "", "");
  // No server is live and WAYLAND_DISPLAY is empty, so only this field can make the choice usable.
  // The empty query list then shows that the probe accepted the connection without trying a socket
  // path of its own.
  environment.waylandSocket = "5";
  const toolkit::DisplayChoice choice = toolkit::ChooseDisplay(environment, servers);
  EXPECT_TRUE(choice.usable);
  EXPECT_EQ(choice.PlatformList(), "wayland");
  EXPECT_TRUE(servers.asked.empty());
}

}  // namespace
