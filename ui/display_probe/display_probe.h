// The display probe: which Qt platform the program will start on, and
// whether the server behind it answers. The platform list is read as Qt
// reads it (QT_QPA_PLATFORM as a ';'-separated fallback list, or Qt's own
// choice from WAYLAND_DISPLAY, XDG_SESSION_TYPE and DISPLAY); every X and
// Wayland entry is tried by really connecting to its server and going
// through its handshake (X: the connection setup; Wayland: a roundtrip for
// the registry), each within a deadline, and entries whose server does not
// answer, answers too late, refuses or speaks another protocol are left
// out, so that Qt is handed only platforms it can start. Other platforms
// (offscreen, vnc, unknown names) are left to Qt; the start-up guard
// catches their failures and puts the same deadline on Qt's own start.
#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

// How long a display server has to answer a handshake, and Qt to start on
// the server that answered: a few seconds, far beyond what a live server
// takes (milliseconds) even across a network.
inline constexpr std::chrono::milliseconds kAnswerDeadline{5000};

// What the probe reads from the process environment: bytes in the
// locale's encoding.
struct DisplayEnvironment {
  std::string platform;       // QT_QPA_PLATFORM
  std::string x;              // DISPLAY
  std::string wayland;        // WAYLAND_DISPLAY
  std::string waylandSocket;  // WAYLAND_SOCKET: a connection handed down
  std::string sessionType;    // XDG_SESSION_TYPE
  std::string runtimeDir;     // XDG_RUNTIME_DIR

  static DisplayEnvironment OfProcess();
};

enum class Answer {
  kYes,
  kNo,             // nothing answers: no socket, nobody listening
  kLate,           // no answer within the deadline
  kRefused,        // it answered, and refused the connection
  kOtherProtocol,  // what answered is no server of this kind
  kUntried,        // cannot be told here: Qt tries it
};

struct ServerReply {
  // Implicit, since most replies are a bare answer.
  ServerReply(Answer a, std::string r = {}) : answer(a), reason(std::move(r)) {}
  Answer answer;
  std::string reason;  // the server's own, when it refused
};

// Connects to display servers; tests put in their own.
class DisplayServers {
 public:
  virtual ~DisplayServers() = default;
  // The X server on `display` (as DISPLAY spells it).
  virtual ServerReply X(const std::string& display) = 0;
  // The Wayland compositor listening on the socket at `path`.
  virtual ServerReply Wayland(const std::string& path) = 0;
};

// The real servers, each handshake within `deadline`. The X connection
// that answered is held until Close (call it once Qt has its own): an X
// server that sees its last client go may reset itself and refuse the next
// one for a moment.
class LiveDisplayServers : public DisplayServers {
 public:
  explicit LiveDisplayServers(std::chrono::milliseconds deadline = kAnswerDeadline)
      : deadline_(deadline) {}
  LiveDisplayServers(const LiveDisplayServers&) = delete;
  LiveDisplayServers& operator=(const LiveDisplayServers&) = delete;
  ~LiveDisplayServers() override { Close(); }
  ServerReply X(const std::string& display) override;
  ServerReply Wayland(const std::string& path) override;
  void Close();

  // Whether the last Wayland compositor that answered draws window frames
  // itself (it offers server-side decorations).
  bool CompositorDrawsFrames() const { return compositorDrawsFrames_; }

 private:
  std::chrono::milliseconds deadline_;
  int held_ = -1;
  bool compositorDrawsFrames_ = false;
};

// One platform handed to Qt.
struct PlatformEntry {
  std::string name;    // lower case, as Qt matches it: "xcb", "wayland", ...
  std::string handed;  // the entry as Qt gets it, options included
  std::string server;  // "the X server on DISPLAY :1"; empty for other kinds
};

struct DisplayChoice {
  bool usable = false;
  // What Qt tries, in order; Qt stops at the first that starts.
  std::vector<PlatformEntry> platforms;
  // The X display that an xcb entry names with its display= option, for
  // Qt's -display argument (the option itself is not one Qt reads).
  std::string xDisplay;
  // When nothing is usable: what failed, one line.
  std::string why;

  // The list as QT_QPA_PLATFORM spells it; empty if Qt is to choose alone.
  std::string PlatformList() const;
  // Each platform with its server: "xcb (the X server on DISPLAY :1)".
  std::string Describe() const;
  // The server of the named platform, or a description of the platform.
  std::string ServerOf(const std::string& platformName) const;
};

DisplayChoice ChooseDisplay(const DisplayEnvironment& environment, DisplayServers& servers);

}  // namespace toolkit
