// Sockets and whole buffers for the display probe's handshakes.
#include "ui/display_probe/socket_io.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace toolkit::socket_io {
namespace {

#ifdef MSG_NOSIGNAL
constexpr int kNoSignal = MSG_NOSIGNAL;  // a peer gone meanwhile is no SIGPIPE
#else
constexpr int kNoSignal = 0;
#endif

}  // namespace

int NewSocket(int family) {
  const int fd = ::socket(family, SOCK_STREAM, 0);
  if (fd >= 0) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

int ConnectUnix(const std::string& path, bool abstract) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // An abstract name starts with a zero byte, which the cleared address already holds, so the path
  // goes in one byte later. The size check keeps a byte for the closing zero: where sun_path has
  // 108 bytes, a plain path may have 107 and an abstract one 106.
  const std::size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof address.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  // Every byte counted here is part of an abstract name, so its length stops at the last
  // character, while a plain path counts its closing zero. For /tmp/.X11-unix/X1 (17 characters)
  // both come to 18 bytes after the family.
  const auto length =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + !abstract);
  const int fd = NewSocket(AF_UNIX);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) return fd;
  // close may overwrite errno, and callers choose their next step by the error connect gave.
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

bool SendAll(int fd, const void* bytes, std::size_t size) {
  const char* from = static_cast<const char*>(bytes);
  for (std::size_t sent = 0; sent < size;) {
    const ssize_t now = ::send(fd, from + sent, size - sent, kNoSignal);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) return false;
    sent += static_cast<std::size_t>(now);
  }
  return true;
}

bool ReadAll(int fd, void* into, std::size_t size) {
  char* to = static_cast<char*>(into);
  for (std::size_t got = 0; got < size;) {
    const ssize_t now = ::recv(fd, to + got, size - got, 0);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) return false;
    got += static_cast<std::size_t>(now);
  }
  return true;
}

}  // namespace toolkit::socket_io
