// Blocking byte streams for the display probe's handshakes (x_handshake,
// wayland_handshake): a stream socket closed on exec, a Unix socket by path
// or by Linux's abstract name, and whole buffers sent and read, a peer gone
// meanwhile being a failure rather than SIGPIPE. Unix systems only.
#pragma once

#include <cstddef>
#include <string>

namespace toolkit::socket_io {

// A stream socket of the family, closed on exec; -1 when none can be made.
int NewSocket(int family);
// A socket connected to the Unix socket at `path` (with `abstract`, the
// abstract name of that path); -1 with errno when it cannot be.
int ConnectUnix(const std::string& path, bool abstract);
bool SendAll(int fd, const void* bytes, std::size_t size);
// False at the end of the stream before `size` bytes came.
bool ReadAll(int fd, void* into, std::size_t size);

}  // namespace toolkit::socket_io
