#include "ui/toolkit/qt/display_probe.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef GYRODIAL_HAVE_XCB
#include <xcb/xcb.h>
#endif

#if defined(__unix__) || defined(__APPLE__)
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#define GYRODIAL_HAVE_UNIX_SOCKETS 1
#endif

namespace toolkit {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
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
  std::vector<std::string> list;
  if (!environment.wayland.empty() || environment.sessionType == "wayland")
    list.push_back("wayland");
  list.push_back("xcb");
  return list;
#else
  (void)environment;
  return {};
#endif
}

struct Tried {
  PlatformEntry entry;
  Answer answer = Answer::kUntried;
  std::string xDisplay;  // from display=
  std::string failure;   // when the answer is no
};

Tried TryX(const std::string& options, const DisplayEnvironment& environment,
           DisplayServers& servers) {
  Tried tried;
  tried.entry.name = "xcb";
  // Options are ':'-separated; display= takes the rest, colons and all.
  std::string kept = options, display = environment.x, where = "DISPLAY";
  const std::size_t at = options.find("display=");
  if (at != std::string::npos && (at == 0 || options[at - 1] == ':')) {
    tried.xDisplay = display = options.substr(at + std::strlen("display="));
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
  tried.answer = servers.X(display);
  if (tried.answer == Answer::kNo)
    tried.failure = "no X server answers on " + named + " (platform xcb)";
  return tried;
}

// Where libwayland looks for the compositor's socket.
Tried TryWayland(const std::string& name, const std::string& handed,
                 const DisplayEnvironment& environment, DisplayServers& servers) {
  Tried tried;
  tried.entry.name = name;
  tried.entry.handed = handed;
  const std::string platform = " (platform " + name + ")";
  if (!environment.waylandSocket.empty()) {  // a connection already open: Qt's to use
    tried.entry.server = "the Wayland compositor on WAYLAND_SOCKET " + environment.waylandSocket;
    return tried;
  }
  const std::string socket = environment.wayland.empty() ? "wayland-0" : environment.wayland;
  const std::string named = environment.wayland.empty() ? "wayland-0 (WAYLAND_DISPLAY is not set)"
                                                        : "WAYLAND_DISPLAY " + socket;
  tried.entry.server = "the Wayland compositor on " + named;
  std::string path = socket;
  if (socket.front() != '/') {
    if (environment.runtimeDir.empty()) {
      tried.answer = Answer::kNo;
      tried.failure = "no Wayland compositor can be found on " + named +
                      ": XDG_RUNTIME_DIR is not set" + platform;
      return tried;
    }
    path = environment.runtimeDir + "/" + socket;
  }
  tried.answer = servers.Wayland(path);
  if (tried.answer == Answer::kNo)
    tried.failure = "no Wayland compositor answers on " + named + platform;
  return tried;
}

Tried Try(const std::string& item, const DisplayEnvironment& environment, DisplayServers& servers) {
  const std::size_t colon = item.find(':');
  const std::string name = Lower(item.substr(0, colon));
  const std::string options = colon == std::string::npos ? "" : item.substr(colon + 1);
  if (name == "xcb") return TryX(options, environment, servers);
  if (name.rfind("wayland", 0) == 0) return TryWayland(name, item, environment, servers);
  Tried tried;  // offscreen, vnc, eglfs, a name Qt may not know: Qt decides
  tried.entry.name = name;
  tried.entry.handed = item;
  return tried;
}

#ifdef GYRODIAL_HAVE_UNIX_SOCKETS
// Asks the compositor on the open connection for its globals, in the
// Wayland wire format (host byte order): wl_display (object 1) get_registry
// with new id 2, then sync with new id 3. Each wl_registry global event
// names one interface; the callback's done event ends the list. Gives
// whether `wanted` is among them, false if the list does not come within
// two seconds.
bool OffersGlobal(int fd, const std::string& wanted) {
#ifdef MSG_NOSIGNAL
  constexpr int kNoSignal = MSG_NOSIGNAL;  // a compositor gone meanwhile is no SIGPIPE
#else
  constexpr int kNoSignal = 0;
#endif
  const uint32_t requests[6] = {1, (12u << 16) | 1, 2, 1, (12u << 16) | 0, 3};
  if (::send(fd, requests, sizeof requests, kNoSignal) != sizeof requests) return false;
  std::vector<char> buffer;
  bool offered = false;
  for (int waits = 0; waits < 20;) {
    pollfd readable{fd, POLLIN, 0};
    if (::poll(&readable, 1, 100) <= 0) {
      ++waits;
      continue;
    }
    char chunk[4096];
    const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    buffer.insert(buffer.end(), chunk, chunk + got);
    while (buffer.size() >= 8) {
      uint32_t header[2];
      std::memcpy(header, buffer.data(), sizeof header);
      const uint32_t size = header[1] >> 16, opcode = header[1] & 0xFFFF;
      if (size < 8 || size % 4 != 0) return false;
      if (buffer.size() < size) break;
      if (header[0] == 3 && opcode == 0) return offered;  // done: the list is complete
      if (header[0] == 2 && opcode == 0 && size >= 16) {  // global: name, interface, version
        uint32_t length;
        std::memcpy(&length, buffer.data() + 12, sizeof length);
        if (length > 0 && length <= size - 16)
          offered = offered || std::string(buffer.data() + 16, length - 1) == wanted;
      }
      buffer.erase(buffer.begin(), buffer.begin() + size);
    }
  }
  return false;
}
#endif

}  // namespace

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

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment, DisplayServers& servers) {
  DisplayChoice choice;
  const std::vector<std::string> list = environment.platform.empty()
                                            ? DefaultPlatforms(environment)
                                            : Split(environment.platform, ';');
  if (list.empty()) {  // Qt chooses alone, and the start-up guard watches
    choice.usable = true;
    return choice;
  }
  std::vector<std::string> failures;
  for (const std::string& item : list) {
    Tried tried = Try(item, environment, servers);
    if (tried.answer == Answer::kNo) {
      failures.push_back(tried.failure);
      continue;
    }
    if (tried.entry.name == "xcb" && choice.xDisplay.empty()) choice.xDisplay = tried.xDisplay;
    choice.platforms.push_back(std::move(tried.entry));
    if (tried.answer == Answer::kYes) break;  // Qt starts here and looks no further
  }
  choice.usable = !choice.platforms.empty();
  if (!choice.usable) {
    if (environment.platform.empty() && environment.x.empty() && environment.wayland.empty())
      choice.why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    else
      choice.why = Join(failures, "; ");
  }
  return choice;
}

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

std::string DisplayChoice::ServerOf(const std::string& platformName) const {
  for (const PlatformEntry& entry : platforms)
    if (entry.name == platformName && !entry.server.empty()) return entry.server;
  return "the display of platform " + platformName;
}

Answer LiveDisplayServers::X(const std::string& display) {
#ifdef GYRODIAL_HAVE_XCB
  Close();
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection) == 0) {
    held_ = connection;
    return Answer::kYes;
  }
  xcb_disconnect(connection);
  return Answer::kNo;
#else
  (void)display;  // built without the X client library: Qt tries it
  return Answer::kUntried;
#endif
}

void LiveDisplayServers::Close() {
  compositorDrawsFrames_ = false;
#ifdef GYRODIAL_HAVE_XCB
  if (held_) xcb_disconnect(held_);
#endif
  held_ = nullptr;
}

Answer LiveDisplayServers::Wayland(const std::string& path) {
#ifdef GYRODIAL_HAVE_UNIX_SOCKETS
  // Only a listening compositor accepts: a socket left behind by one that
  // is gone refuses, and a file of another kind is no socket at all.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return Answer::kNo;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return Answer::kUntried;
  const bool answers =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (answers) compositorDrawsFrames_ = OffersGlobal(fd, "zxdg_decoration_manager_v1");
  ::close(fd);
  return answers ? Answer::kYes : Answer::kNo;
#else
  (void)path;
  return Answer::kUntried;
#endif
}

}  // namespace toolkit
