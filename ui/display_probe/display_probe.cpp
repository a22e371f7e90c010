// Which platforms Qt is handed: the list read as Qt reads it, each server tried.
#include "ui/display_probe/display_probe.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ui/display_probe/deadline.h"
#include "ui/display_probe/wayland_handshake.h"
#include "ui/display_probe/x_handshake.h"

#include <unistd.h>

namespace toolkit {
namespace {

// Unset and set to nothing come out the same, so the code below only ever tests for empty.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char above 127 can be.
  return text;
}

// Empty parts are dropped: "wayland;;xcb" gives two parts, ";" and "" give none.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    // For the last part `end` is npos; the huge length that results is cut by substr to what is
    // left of the text.
    std::string part = text.substr(start, end - start);
    if (!part.empty()) parts.push_back(std::move(part));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

// The list Qt tries when QT_QPA_PLATFORM is not set. On X11 and Wayland
// systems Qt puts Wayland first when a compositor is named or the session
// is a Wayland one, and X after it; elsewhere Qt's choice is its own.
std::vector<std::string> DefaultPlatforms(const DisplayEnvironment& environment) {
#if defined(__unix__) && !defined(__APPLE__) && !defined(__ANDROID__)
  // The order counts, since ChooseDisplay stops at the first server that answers. With
  // WAYLAND_DISPLAY set the list is wayland, xcb; with neither sign of Wayland it is xcb alone.
  std::vector<std::string> list;
  if (!environment.wayland.empty() || environment.sessionType == "wayland")
    list.push_back("wayland");
  list.push_back("xcb");
  return list;
#else
  (void)environment;
  // An empty list makes ChooseDisplay report a usable display without trying any server.
  return {};
#endif
}

// What trying one item of the list came to. `entry` moves into the choice if the item is kept,
// `failure` into the reasons if it is not. An answer left at kUntried means that no server was
// asked.
struct Tried {
  PlatformEntry entry;
  Answer answer = Answer::kUntried;
  std::string xDisplay;  // from display=
  std::string failure;   // when the entry is left out
};

// An untried entry is kept, because nothing is known against it and Qt has the last word.
bool LeftOut(Answer answer) {
  return answer != Answer::kYes && answer != Answer::kUntried;
}

// Why an entry whose server was tried is left out; `nothing` says that
// no server of the kind answers there ("no X server answers on DISPLAY :1").
std::string Failure(const ServerReply& reply, const std::string& nothing, const Tried& tried,
                    const std::string& platform) {
  // The late and refused texts name the server from `tried.entry.server`, so callers fill that in
  // before they call.
  const std::string suffix = " (platform " + platform + ")";
  switch (reply.answer) {
    case Answer::kLate:
      return tried.entry.server + " did not answer in time" + suffix;
    case Answer::kRefused:
      return tried.entry.server + " refused the connection" +
             (platform == "xcb" ? " (authorization)" : "") +
             (reply.reason.empty() ? "" : ": " + reply.reason) + suffix;
    case Answer::kOtherProtocol:
      return nothing + ": something else listens there" + suffix;
    default:
      return nothing + suffix;
  }
}

Tried TryX(const std::string& options, const DisplayEnvironment& environment,
           DisplayServers& servers) {
  Tried tried;
  tried.entry.name = "xcb";
  // Options are ':'-separated; display= takes the rest, colons and all.
  std::string kept = options, display = environment.x, where = "DISPLAY";
  const std::size_t at = options.find("display=");
  // Counts only as a whole option, at the start or right after a ':', not as the tail of a longer
  // name.
  if (at != std::string::npos && (at == 0 || options[at - 1] == ':')) {
    tried.xDisplay = display = options.substr(at + std::strlen("display="));
    // Cuts the ':' before display= as well. Options "a:display=host:0.1" give the display
    // "host:0.1" and `kept` "a", so Qt is handed "xcb:a" and the display travels apart, in
    // `xDisplay`.
    kept = options.substr(0, at == 0 ? 0 : at - 1);
    where = "display=";
  }
  tried.entry.handed = kept.empty() ? "xcb" : "xcb:" + kept;
  if (display.empty()) {
    tried.answer = Answer::kNo;
    tried.failure = "DISPLAY is not set (platform xcb)";
    return tried;
  }
  const std::string named = where == "DISPLAY" ? "DISPLAY " + display : display;
  tried.entry.server = "the X server on " + named;
  const ServerReply reply = servers.X(display);
  tried.answer = reply.answer;
  if (LeftOut(tried.answer))
    tried.failure = Failure(reply, "no X server answers on " + named, tried, "xcb");
  return tried;
}

// Where libwayland looks for the compositor's socket.
Tried TryWayland(const std::string& name, const std::string& handed,
                 const DisplayEnvironment& environment, DisplayServers& servers) {
  Tried tried;
  tried.entry.name = name;
  tried.entry.handed = handed;
  const std::string platform = " (platform " + name + ")";
  // The answer stays kUntried: the entry is kept without opening a connection, and the platforms
  // after it in the list are still tried.
  if (!environment.waylandSocket.empty()) {  // a connection already open: Qt's to use
    tried.entry.server = "the Wayland compositor on WAYLAND_SOCKET " + environment.waylandSocket;
    return tried;
  }
  const std::string socket = environment.wayland.empty() ? "wayland-0" : environment.wayland;
  const std::string named = environment.wayland.empty() ? "wayland-0 (WAYLAND_DISPLAY is not set)"
                                                        : "WAYLAND_DISPLAY " + socket;
  tried.entry.server = "the Wayland compositor on " + named;
  std::string path = socket;
  // `socket` is never empty here, so front() is valid. An absolute path is used as it is; a bare
  // name such as wayland-1 needs the runtime directory and becomes /run/user/1000/wayland-1 when
  // that is /run/user/1000.
  if (socket.front() != '/') {
    if (environment.runtimeDir.empty()) {
      tried.answer = Answer::kNo;
      tried.failure = "no Wayland compositor can be found on " + named +
                      ": XDG_RUNTIME_DIR is not set" + platform;
      return tried;
    }
    path = environment.runtimeDir + "/" + socket;
  }
  const ServerReply reply = servers.Wayland(path);
  tried.answer = reply.answer;
  if (LeftOut(tried.answer))
    tried.failure = Failure(reply, "no Wayland compositor answers on " + named, tried, name);
  return tried;
}

// The name is lowered for comparing only, so "XCB" is tried as xcb, while platforms other than xcb
// are handed on as they were written. With no ':' the whole item is the name.
Tried Try(const std::string& item, const DisplayEnvironment& environment, DisplayServers& servers) {
  const std::size_t colon = item.find(':');
  const std::string name = Lower(item.substr(0, colon));
  const std::string options = colon == std::string::npos ? "" : item.substr(colon + 1);
  if (name == "xcb") return TryX(options, environment, servers);
  // A prefix is enough, so variants such as wayland-egl are tried against the compositor too.
  if (name.rfind("wayland", 0) == 0) return TryWayland(name, item, environment, servers);
  Tried tried;  // offscreen, vnc, eglfs, a name Qt may not know: Qt decides
  tried.entry.name = name;
  tried.entry.handed = item;
  return tried;
}

}  // namespace

// Taken once as a snapshot. ChooseDisplay reads these settings from its argument, so it can
// equally be given an environment filled in by hand.
DisplayEnvironment DisplayEnvironment::OfProcess() {
  DisplayEnvironment environment;
  environment.platform = Env("QT_QPA_PLATFORM");
  environment.x = Env("DISPLAY");
  environment.wayland = Env("WAYLAND_DISPLAY");
  environment.waylandSocket = Env("WAYLAND_SOCKET");
  environment.sessionType = Env("XDG_SESSION_TYPE");
  environment.runtimeDir = Env("XDG_RUNTIME_DIR");
  return environment;
}

// Keeps the entries worth handing to Qt, in their order. For "wayland;xcb;offscreen" with a silent
// compositor and an X server that answers, wayland goes to the failures, xcb is kept and ends the
// loop, and offscreen is never looked at: the list is xcb alone.
DisplayChoice ChooseDisplay(const DisplayEnvironment& environment, DisplayServers& servers) {
  DisplayChoice choice;
  // A list of empty entries only (";") names no platform: as if unset.
  std::vector<std::string> list = Split(environment.platform, ';');
  const bool named = !list.empty();
  if (!named) list = DefaultPlatforms(environment);
  if (list.empty()) {  // Qt chooses alone, and the start-up guard watches
    choice.usable = true;
    return choice;
  }
  std::vector<std::string> failures;
  for (const std::string& item : list) {
    Tried tried = Try(item, environment, servers);
    if (LeftOut(tried.answer)) {
      failures.push_back(tried.failure);
      continue;
    }
    // The first kept xcb entry that names a display decides. The name is read before the entry is
    // moved from on the next line.
    if (tried.entry.name == "xcb" && choice.xDisplay.empty()) choice.xDisplay = tried.xDisplay;
    choice.platforms.push_back(std::move(tried.entry));
    // Only a sure yes ends the search; after an untried entry the later ones stay in the list as
    // fallbacks.
    if (tried.answer == Answer::kYes) break;  // Qt starts here and looks no further
  }
  choice.usable = !choice.platforms.empty();
  if (!choice.usable) {
    // The short text is for a user who set nothing at all. Once a platform list or a display was
    // named, each failed entry gives its own reason instead.
    if (!named && environment.x.empty() && environment.wayland.empty())
      choice.why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    else
      choice.why = Join(failures, "; ");
  }
  return choice;
}

// Joined with the same ';' that ChooseDisplay splits at, in the order the entries were kept.
std::string DisplayChoice::PlatformList() const {
  std::vector<std::string> handed;
  for (const PlatformEntry& entry : platforms) handed.push_back(entry.handed);
  return Join(handed, ";");
}

std::string DisplayChoice::Describe() const {
  std::vector<std::string> described;
  for (const PlatformEntry& entry : platforms)
    described.push_back(entry.server.empty() ? entry.name : entry.name + " (" + entry.server + ")");
  return Join(described, ", ");
}

// Names are compared exactly and entries hold them in lower case. A platform without a known
// server, or not in the list, gets the general phrase.
std::string DisplayChoice::ServerOf(const std::string& platformName) const {
  for (const PlatformEntry& entry : platforms)
    if (entry.name == platformName && !entry.server.empty()) return entry.server;
  return "the display of platform " + platformName;
}

// Closes the connection held from an earlier call first, so at most one is held. The task captures
// `display` by copy because its thread may outlive this call.
ServerReply LiveDisplayServers::X(const std::string& display) {
  Close();
  const std::optional<XSetup> setup = RunWithin<XSetup>(
      deadline_, [display] { return SetUpXConnection(display); },
      [](XSetup& late) {
        // Reached when the set-up finishes after the deadline: nobody else has this socket then,
        // so it is closed here, on the task's own thread.
        if (late.fd >= 0) ::close(late.fd);
      });
  if (!setup) return Answer::kLate;
  // The socket stays open after the answer and belongs to this object until Close. After a late
  // answer `held_` is still the -1 that Close left.
  held_ = setup->fd;
  return {setup->answer, setup->reason};
}

// Setting `held_` back to -1 makes a second call harmless; without it the same number, perhaps
// reused by then, would be closed again.
void LiveDisplayServers::Close() {
  compositorDrawsFrames_ = false;
  if (held_ >= 0) ::close(held_);
  held_ = -1;
}

ServerReply LiveDisplayServers::Wayland(const std::string& path) {
  const std::optional<WaylandGreeting> greeting = RunWithin<WaylandGreeting>(
      deadline_, [path] { return GreetWaylandCompositor(path); }, [](WaylandGreeting&) {});
  if (!greeting) return Answer::kLate;
  // True only for a compositor that answered yes; what a refused or failed greeting says about
  // frames is not taken over.
  compositorDrawsFrames_ = greeting->answer == Answer::kYes && greeting->drawsFrames;
  return {greeting->answer, greeting->reason};
}

}  // namespace toolkit
