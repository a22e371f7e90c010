// The X connection setup: the socket, the request with its cookie, the reply.
#include "ui/display_probe/x_handshake.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "ui/display_probe/socket_io.h"
#include "ui/display_probe/xauthority.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace toolkit {
namespace {

struct DisplayName {
  std::optional<std::string> protocol;
  std::string host;
  int number = 0;
};

// Splits from the right: the last slash ends the protocol and the last colon ends the host, so
// "[::1]:0" keeps the colons of its address. "tcp/box:1.0" gives protocol "tcp", host "box" and
// number 1; the screen is checked for form and then dropped. Without a colon or digits after it
// there is no name.
std::optional<DisplayName> Parse(const std::string& display) {
  DisplayName name;
  std::string rest = display;
  if (const std::size_t slash = rest.rfind('/'); slash != std::string::npos) {
    name.protocol = rest.substr(0, slash);
    rest = rest.substr(slash + 1);
  }
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  name.host = rest.substr(0, colon);
  const char* digits = rest.c_str() + colon + 1;
  char* end = nullptr;
  name.number = static_cast<int>(std::strtoul(digits, &end, 10));
  if (end == digits) return std::nullopt;
  if (*end != '\0') {  // a screen number may follow
    if (*end != '.') return std::nullopt;
    const char* screen = end + 1;
    std::strtoul(screen, &end, 10);
    if (end == screen || *end != '\0') return std::nullopt;
  }
  return name;
}

int OpenTcp(std::string host, const std::optional<std::string>& protocol, int number) {
  if (protocol && *protocol != "tcp" && *protocol != "inet" && *protocol != "inet6") return -1;
  addrinfo hints{};  // any address family: IPv4 or IPv6, whichever the host has
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  if (host.empty()) host = "localhost";
  // Brackets mark a literal IPv6 address: "[::1]" becomes "::1" and is not looked up as a name.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    hints.ai_flags |= AI_NUMERICHOST;
    hints.ai_family = AF_INET6;
  }
  // Display 10 is port 6010; the cast keeps the sum within the 16 bits of a port.
  const std::string port = std::to_string(static_cast<unsigned short>(6000 + number));
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0) return -1;
  int fd = -1;
  // Tries the addresses in the order the resolver gave them and keeps the first that connects, so
  // a host that listens on only one of its addresses is still reached.
  for (const addrinfo* at = found; at && fd < 0; at = at->ai_next) {
    fd = socket_io::NewSocket(at->ai_family);
    if (fd >= 0 && ::connect(fd, at->ai_addr, at->ai_addrlen) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  ::freeaddrinfo(found);
  return fd;
}

int Open(const DisplayName& name) {
  const bool unixSocket =
      (name.protocol && *name.protocol == "unix") || name.host.empty() || name.host == "unix";
  if (!unixSocket) return OpenTcp(name.host, name.protocol, name.number);
  // An empty host or "unix" under another protocol, such as "tcp/:0", opens nothing.
  if (name.protocol && *name.protocol != "unix") return -1;
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(name.number);
  int fd = -1;
#ifdef __linux__
  fd = socket_io::ConnectUnix(path, true);
  // Only these two errors mean that nobody listens on the abstract name, so only they lead on to
  // the socket file; any other error ends the attempt.
  if (fd >= 0 || (errno != ENOENT && errno != ECONNREFUSED)) return fd;
#endif
  fd = socket_io::ConnectUnix(path, false);
  // TCP is the last resort for a bare ":1" alone: a named protocol or the host "unix" rules it
  // out.
  if (fd < 0 && !name.protocol && name.host.empty()) fd = OpenTcp("", name.protocol, name.number);
  return fd;
}

void Put16(std::vector<char>& out, std::size_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Fills the field up to a multiple of 4: the 18 bytes of MIT-MAGIC-COOKIE-1 get 2 zeros, a 16-byte
// cookie none.
void PutPadded(std::vector<char>& out, const std::string& field) {
  out.insert(out.end(), field.begin(), field.end());
  out.resize(out.size() + (4 - field.size() % 4) % 4, '\0');
}

// The first line of the server's reason, printable characters only.
std::string Reason(const unsigned char* text, std::size_t size) {
  std::string reason;
  for (std::size_t i = 0; i < size && text[i] != '\n' && text[i] != '\0'; ++i)
    if (text[i] >= 0x20 && text[i] < 0x7F) reason += static_cast<char>(text[i]);
  while (!reason.empty() && reason.back() == ' ') reason.pop_back();
  return reason;
}

// The setup request, least significant byte first ('l'), protocol 11.0,
// with the authorization, and the server's answer.
XSetup SetUp(int fd, const XAuthorization& authorization) {
  std::vector<char> request = {'l', 0};
  Put16(request, 11);
  Put16(request, 0);
  // The lengths are those before padding; the server works out the padding itself. With an 18-byte
  // name and 16 bytes of data, the request is 12 + 20 + 16 = 48 bytes.
  Put16(request, authorization.name.size());
  Put16(request, authorization.data.size());
  Put16(request, 0);
  PutPadded(request, authorization.name);
  PutPadded(request, authorization.data);
  XSetup setup;
  unsigned char header[8];
  if (!socket_io::SendAll(fd, request.data(), request.size()) ||
      !socket_io::ReadAll(fd, header, sizeof header)) {
    setup.answer = Answer::kOtherProtocol;  // hung up on an X request
    return setup;
  }
  const unsigned status = header[0];
  const unsigned major = header[2] | header[3] << 8;
  // The server counts what follows the header in units of 4 bytes, in the byte order the request
  // asked for.
  const std::size_t more = 4 * static_cast<std::size_t>(header[6] | header[7] << 8);
  // The rest of an accepting reply stays unread, as the connection is only held and carries no
  // further requests.
  if (status == 1 && major == 11) {
    setup.answer = Answer::kYes;
    return setup;
  }
  // Failed (0) names the protocol version it speaks; Authenticate (2) has
  // only a reason.
  if ((status != 0 || major != 11) && status != 2) {
    setup.answer = Answer::kOtherProtocol;
    return setup;
  }
  setup.answer = Answer::kRefused;
  std::vector<unsigned char> rest(more);
  // Failed gives the length of its reason in the header's second byte, capped here by what was
  // really read; Authenticate gives none, so Reason searches all of it for the end. If the text
  // does not arrive whole, the answer is still a refusal, without a reason.
  if (socket_io::ReadAll(fd, rest.data(), rest.size()))
    setup.reason = Reason(rest.data(), status == 0 ? std::min<std::size_t>(header[1], more) : more);
  return setup;
}

}  // namespace

XSetup SetUpXConnection(const std::string& display) {
  XSetup setup;
  const std::optional<DisplayName> name = Parse(display);
  if (!name) return setup;
  const int fd = Open(*name);
  if (fd < 0) return setup;
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  // The address really reached, not the host in the display name, decides which authority entry
  // fits.
  if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0)
    peer.ss_family = AF_UNIX;  // a Unix socket's peer may have no name to give
  const XAuthorization authorization =
      FindXAuthorization(reinterpret_cast<const sockaddr*>(&peer), name->number);
  if (authorization.kind == XAuthorization::Kind::kUnspoken) {
    ::close(fd);
    setup.answer = Answer::kUntried;
    return setup;
  }
  setup = SetUp(fd, authorization);
  // An accepted connection passes to the caller, who must close it; after any other answer it is
  // closed here and fd stays -1.
  if (setup.answer == Answer::kYes)
    setup.fd = fd;
  else
    ::close(fd);
  return setup;
}

}  // namespace toolkit
