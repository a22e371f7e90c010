// The display probe: which Qt platform the program will start on, and
// whether the server behind it answers. The platform list is read as Qt
// reads it (QT_QPA_PLATFORM as a ';'-separated fallback list, or Qt's own
// choice from WAYLAND_DISPLAY, XDG_SESSION_TYPE and DISPLAY); every X and
// Wayland entry is tried by really connecting to its server, and entries
// whose server does not answer are left out, so that Qt is handed only
// platforms it can start. Other platforms (offscreen, vnc, unknown names)
// are left to Qt; the start-up guard catches their failures.
#pragma once

#include <string>
#include <vector>

struct xcb_connection_t;

namespace toolkit {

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

enum class Answer { kYes, kNo, kUntried };

// Connects to display servers; tests put in their own.
class DisplayServers {
 public:
  virtual ~DisplayServers() = default;
  // The X server on `display` (as DISPLAY spells it).
  virtual Answer X(const std::string& display) = 0;
  // The Wayland compositor listening on the socket at `path`.
  virtual Answer Wayland(const std::string& path) = 0;
};

// The real servers. The X connection that answered is held until Close
// (call it once Qt has its own): an X server that sees its last client go
// may reset itself and refuse the next one for a moment.
class LiveDisplayServers : public DisplayServers {
 public:
  LiveDisplayServers() = default;
  LiveDisplayServers(const LiveDisplayServers&) = delete;
  LiveDisplayServers& operator=(const LiveDisplayServers&) = delete;
  ~LiveDisplayServers() override { Close(); }
  Answer X(const std::string& display) override;
  Answer Wayland(const std::string& path) override;
  void Close();

  // Whether the last Wayland compositor that answered draws window frames
  // itself (it offers server-side decorations); false when it does not
  // say so within a moment.
  bool CompositorDrawsFrames() const { return compositorDrawsFrames_; }

 private:
  xcb_connection_t* held_ = nullptr;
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
