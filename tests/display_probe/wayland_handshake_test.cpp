// The probe's Wayland handshake against compositors of our own making (a
// listening socket that answers the registry request as each case says):
// whether the compositor draws window frames itself, and what the probe
// makes of one that answers late, not at all, with an error or in another
// protocol.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ui/display_probe/display_probe.h"

namespace {

// One wire message: object id, size and opcode, then the arguments.
void Put(std::vector<uint32_t>& out, uint32_t object, uint32_t opcode,
         const std::vector<uint32_t>& args) {
  out.push_back(object);
  out.push_back(static_cast<uint32_t>((8 + 4 * args.size()) << 16) | opcode);
  out.insert(out.end(), args.begin(), args.end());
}

// wl_registry (object 2) global: name, interface as a padded string, version.
void Global(std::vector<uint32_t>& out, uint32_t name, const std::string& interface) {
  std::vector<uint32_t> args = {name, static_cast<uint32_t>(interface.size() + 1)};
  std::string padded = interface;
  padded.resize((interface.size() + 4) / 4 * 4, '\0');  // at least one NUL
  std::vector<uint32_t> text(padded.size() / 4);
  std::memcpy(text.data(), padded.data(), padded.size());
  args.insert(args.end(), text.begin(), text.end());
  args.push_back(1);
  Put(out, 2, 0, args);
}

// What the compositor does once it has read the two requests.
enum class Then { kReply, kStaySilent, kHangUp };

class FakeCompositor {
 public:
  // Serves one client: reads its two requests, then sends `reply` (split in
  // two writes, as a compositor may), or stays silent, or hangs up.
  FakeCompositor(std::vector<uint32_t> reply, Then then) {
    char dir[] = "/tmp/gyrodial-compositor-XXXXXX";
    folder_ = mkdtemp(dir);
    path_ = folder_ + "/wayland-test";
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path_.c_str());
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    server_ = std::thread([this, reply, then] {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      client_ = client;
      char requests[24];
      size_t got = 0;
      while (got < sizeof requests) {
        const ssize_t n = read(client, requests + got, sizeof requests - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      if (then == Then::kReply) {
        const size_t bytes = reply.size() * 4, half = bytes / 8 * 4;
        const char* data = reinterpret_cast<const char*>(reply.data());
        (void)!send(client, data, half, MSG_NOSIGNAL);  // no SIGPIPE if the probe hung up
        (void)!send(client, data + half, bytes - half, MSG_NOSIGNAL);
      }
      // Until the probe hangs up, or the end of the case; a probe that
      // waits for longer than its deadline finds a hang-up after a while.
      pollfd hangUp{client, POLLIN, 0};
      if (then != Then::kHangUp) poll(&hangUp, 1, 2000);
      close(client);
    });
  }
  ~FakeCompositor() {
    // A probe that gave up waiting never hangs up: the end of the test does.
    const int client = client_;
    if (client >= 0) shutdown(client, SHUT_RDWR);
    shutdown(listener_, SHUT_RDWR);
    server_.join();
    close(listener_);
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_, path_;
  int listener_ = -1;
  std::atomic<int> client_ = -1;
  std::thread server_;
};

TEST(CompositorFrames, FoundOnlyWhenServerSideDecorationsAreOffered) {
  const struct {
    const char* what;
    std::vector<std::string> globals;
    bool drawsFrames;
  } cases[] = {
      {"offers server-side decorations", {"wl_compositor", "zxdg_decoration_manager_v1"}, true},
      {"draws no frames, like GNOME or Weston", {"wl_compositor", "xdg_wm_base"}, false},
      {"a longer name that starts alike", {"zxdg_decoration_manager_v1_extra"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> reply;
    uint32_t name = 1;
    for (const std::string& g : c.globals) Global(reply, name++, g);
    Put(reply, 3, 0, {0});  // wl_callback done: the list is complete
    FakeCompositor compositor(reply, Then::kReply);
    toolkit::LiveDisplayServers servers;
    EXPECT_EQ(servers.Wayland(compositor.Path()).answer, toolkit::Answer::kYes);
    EXPECT_EQ(servers.CompositorDrawsFrames(), c.drawsFrames);
  }
}

// A string argument: its length with the zero, then the bytes, padded.
std::vector<uint32_t> StringArgument(const std::string& text) {
  std::string padded = text;
  padded.resize((text.size() + 4) / 4 * 4, '\0');
  std::vector<uint32_t> words(padded.size() / 4 + 1);
  words[0] = static_cast<uint32_t>(text.size() + 1);
  std::memcpy(words.data() + 1, padded.data(), padded.size());
  return words;
}

TEST(WaylandHandshake, OnlyACompositorThatListsItsGlobalsInTimeAnswers) {
  using toolkit::Answer;
  std::vector<uint32_t> complete, error, foreign, garbage;
  Global(complete, 1, "wl_compositor");
  Put(complete, 1, 1, {3});  // wl_display delete_id of the callback, as compositors send
  Put(complete, 3, 0, {0});
  std::vector<uint32_t> said = {1, 7};  // wl_display.error: object, code, message
  const std::vector<uint32_t> text = StringArgument("no clients wanted");
  said.insert(said.end(), text.begin(), text.end());
  Put(error, 1, 0, said);
  Put(foreign, 9, 0, {0});             // an event for an object of no such exchange
  garbage = {0x6c000b00, 0x00000004};  // a size below a header's
  const struct {
    const char* what;
    std::vector<uint32_t> reply;
    Then then;
    Answer answer;
    std::string reason;
  } cases[] = {
      {"lists its globals", complete, Then::kReply, Answer::kYes, ""},
      {"never answers", {}, Then::kStaySilent, Answer::kLate, ""},
      {"hangs up, as an X server does", {}, Then::kHangUp, Answer::kOtherProtocol, ""},
      {"answers with an error", error, Then::kReply, Answer::kRefused, "no clients wanted"},
      {"speaks of other objects", foreign, Then::kReply, Answer::kOtherProtocol, ""},
      {"answers what cannot be a message", garbage, Then::kReply, Answer::kOtherProtocol, ""},
  };
  constexpr auto kDeadline = std::chrono::milliseconds(300);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeCompositor compositor(c.reply, c.then);
    toolkit::LiveDisplayServers servers(kDeadline);
    const auto start = std::chrono::steady_clock::now();
    const toolkit::ServerReply reply = servers.Wayland(compositor.Path());
    EXPECT_LT(std::chrono::steady_clock::now() - start, kDeadline + std::chrono::seconds(1));
    EXPECT_EQ(reply.answer, c.answer);
    EXPECT_EQ(reply.reason, c.reason);
  }
  toolkit::LiveDisplayServers servers(kDeadline);
  EXPECT_EQ(servers.Wayland("/tmp/gyrodial-no-such-compositor").answer, Answer::kNo);
}

}  // namespace
