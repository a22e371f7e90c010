// The probe's X connection setup against servers of our own making: a
// socket on an abstract X display name (Linux's, which a client tries
// first) that reads the setup request, keeps it, and answers as each case
// says. The request must carry the authorization a client would send; the
// answer decides whether the server counts as there, refusing, of another
// kind or late.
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
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ui/display_probe/display_probe.h"

namespace {

using toolkit::Answer;

enum class Then { kReply, kStaySilent, kHangUp };

#ifdef __linux__
class FakeXServer {
 public:
  FakeXServer(std::string reply, Then then) {
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    // A display number nobody holds: the first abstract name free.
    for (number_ = 3000; number_ < 4000; ++number_) {
      const std::string name = "/tmp/.X11-unix/X" + std::to_string(number_);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path + 1, name.data(), name.size());
      const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
      if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0) break;
    }
    listen(listener_, 1);
    server_ = std::thread([this, reply, then] {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      client_ = client;
      char chunk[512];
      const ssize_t got = read(client, chunk, sizeof chunk);  // the request, in one piece
      if (got > 0) request_.assign(chunk, static_cast<size_t>(got));
      // To a probe that hung up already, a failed send and no SIGPIPE.
      if (then == Then::kReply) (void)!send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
      // Until the probe hangs up, or the end of the case; a probe that
      // waits for longer than its deadline finds a hang-up after a while.
      pollfd hangUp{client, POLLIN, 0};
      if (then != Then::kHangUp) poll(&hangUp, 1, 2000);
      close(client);
    });
  }
  ~FakeXServer() {
    const int client = client_;
    if (client >= 0) shutdown(client, SHUT_RDWR);
    shutdown(listener_, SHUT_RDWR);
    if (server_.joinable()) server_.join();
    close(listener_);
  }
  std::string Display() const { return ":" + std::to_string(number_); }
  // What the client sent; read once the probe is done.
  std::string Request() {
    const int client = client_;
    if (client >= 0) shutdown(client, SHUT_RDWR);
    if (server_.joinable()) server_.join();
    return request_;
  }

 private:
  int listener_ = -1, number_ = 0;
  std::atomic<int> client_ = -1;
  std::string request_;
  std::thread server_;
};

// A setup reply: status, a byte (the reason's length for Failed), protocol
// 11.0, then `more` padded to whole 4-byte units, least significant byte
// first as asked.
std::string Reply(uint8_t status, const std::string& more, uint8_t major = 11) {
  std::string padded = more;
  padded.resize((more.size() + 3) / 4 * 4, '\0');
  const auto units = static_cast<uint16_t>(padded.size() / 4);
  std::string reply = {static_cast<char>(status),
                       static_cast<char>(status == 0 ? more.size() : 0),
                       static_cast<char>(major),
                       0,
                       0,
                       0,
                       static_cast<char>(units & 0xFF),
                       static_cast<char>(units >> 8)};
  return reply + padded;
}

// Points XAUTHORITY at a file of its own while it lives.
class AuthorityFile {
 public:
  explicit AuthorityFile(const std::string& contents) {
    char name[] = "/tmp/gyrodial-xauth-XXXXXX";
    const int fd = mkstemp(name);
    close(fd);
    path_ = name;
    std::ofstream(path_, std::ios::binary) << contents;
    const char* before = std::getenv("XAUTHORITY");
    had_ = before != nullptr;
    if (had_) before_ = before;
    setenv("XAUTHORITY", path_.c_str(), 1);
  }
  ~AuthorityFile() {
    if (had_)
      setenv("XAUTHORITY", before_.c_str(), 1);
    else
      unsetenv("XAUTHORITY");
    unlink(path_.c_str());
  }

 private:
  std::string path_, before_;
  bool had_ = false;
};

std::string Counted(const std::string& field) {
  return std::string{static_cast<char>(field.size() >> 8), static_cast<char>(field.size() & 0xFF)} +
         field;
}

constexpr auto kDeadline = std::chrono::milliseconds(300);

TEST(XHandshake, TheSetupReplyDecidesWhetherTheServerIsThere) {
  const struct {
    const char* what;
    std::string reply;
    Then then;
    Answer answer;
    std::string reason;
  } cases[] = {
      {"accepts", Reply(1, std::string(32, '\0')), Then::kReply, Answer::kYes, ""},
      {"fails, with a reason", Reply(0, "Invalid MIT-MAGIC-COOKIE-1 key\n"), Then::kReply,
       Answer::kRefused, "Invalid MIT-MAGIC-COOKIE-1 key"},
      {"asks to authenticate", Reply(2, "Authorization required\n"), Then::kReply, Answer::kRefused,
       "Authorization required"},
      {"never answers", "", Then::kStaySilent, Answer::kLate, ""},
      {"hangs up", "", Then::kHangUp, Answer::kOtherProtocol, ""},
      // A Wayland compositor's error event, read as a setup reply: status 1
      // but no protocol 11.
      {"answers as a compositor does", std::string("\1\0\0\0\0\0\x2c\0", 8) + std::string(36, 'x'),
       Then::kReply, Answer::kOtherProtocol, ""},
      {"says success in another version", Reply(1, "", 10), Then::kReply, Answer::kOtherProtocol,
       ""},
  };
  const AuthorityFile none("");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeXServer server(c.reply, c.then);
    toolkit::LiveDisplayServers servers(kDeadline);
    const auto start = std::chrono::steady_clock::now();
    const toolkit::ServerReply reply = servers.X(server.Display());
    EXPECT_LT(std::chrono::steady_clock::now() - start, kDeadline + std::chrono::seconds(1));
    EXPECT_EQ(reply.answer, c.answer);
    EXPECT_EQ(reply.reason, c.reason);
    // Without an entry that fits, the request is a bare one: "l", 11.0, no
    // authorization.
    if (c.answer != Answer::kLate) {
      EXPECT_EQ(server.Request(), std::string("l\0\13\0\0\0\0\0\0\0\0\0", 12));
    }
  }
}

TEST(XHandshake, SendsTheCookieOfTheAuthorityFile) {
  const std::string cookie = "0123456789abcdef";
  // One entry of any address and display (family "wild").
  const AuthorityFile file(std::string("\xff\xff", 2) + Counted("") + Counted("") +
                           Counted("MIT-MAGIC-COOKIE-1") + Counted(cookie));
  FakeXServer server(Reply(1, ""), Then::kReply);
  toolkit::LiveDisplayServers servers(kDeadline);
  EXPECT_EQ(servers.X(server.Display()).answer, Answer::kYes);
  servers.Close();
  EXPECT_EQ(server.Request(), std::string("l\0\13\0\0\0\22\0\20\0\0\0", 12) + "MIT-MAGIC-COOKIE-1" +
                                  std::string(2, '\0') + cookie);
}

TEST(XHandshake, AnAuthorizationOnlyTheLibrarySpeaksLeavesTheServerToQt) {
  const AuthorityFile file(std::string("\xff\xff", 2) + Counted("") + Counted("") +
                           Counted("XDM-AUTHORIZATION-1") + Counted(std::string(16, 'k')));
  FakeXServer server(Reply(1, ""), Then::kReply);
  toolkit::LiveDisplayServers servers(kDeadline);
  EXPECT_EQ(servers.X(server.Display()).answer, Answer::kUntried);
}
#endif

}  // namespace
