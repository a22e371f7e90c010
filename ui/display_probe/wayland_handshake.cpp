// The registry roundtrip with a compositor, in the Wayland wire format.
#include "ui/display_probe/wayland_handshake.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ui/display_probe/socket_io.h"

#include <unistd.h>

namespace toolkit {
namespace {

// Object ids of the exchange: the display is 1 by definition; the
// registry and the sync callback get the ids the request gives them.
constexpr uint32_t kDisplay = 1, kRegistry = 2, kCallback = 3;
constexpr std::size_t kLongestMessage = 4096;  // the wire format's bound

// A string argument at `at` of a message: its length with the closing
// zero, then the bytes, padded to 4. Empty when it does not fit.
std::string StringAt(const std::vector<char>& message, std::size_t at) {
  uint32_t length = 0;
  if (message.size() < at + 4) return {};
  std::memcpy(&length, message.data() + at, 4);
  if (length == 0 || length > message.size() - at - 4) return {};
  return std::string(message.data() + at + 4, length - 1);
}

// Reads one message: its header, then the rest. False at the end of the
// connection or when what comes cannot be Wayland.
bool ReadMessage(int fd, std::vector<char>& message) {
  message.assign(8, 0);
  if (!socket_io::ReadAll(fd, message.data(), 8)) return false;
  uint32_t word;
  std::memcpy(&word, message.data() + 4, 4);
  const std::size_t size = word >> 16;
  if (size < 8 || size % 4 != 0 || size > kLongestMessage) return false;
  message.resize(size);
  return socket_io::ReadAll(fd, message.data() + 8, size - 8);
}

}  // namespace

WaylandGreeting GreetWaylandCompositor(const std::string& path) {
  WaylandGreeting greeting;
  const int fd = socket_io::ConnectUnix(path, false);
  if (fd < 0) {
    // Nobody listens (a socket left behind, or a file of another kind), or
    // no socket could be made at all.
    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
      greeting.answer = Answer::kUntried;
    return greeting;
  }
  // wl_display.get_registry (opcode 1) with new id 2, then wl_display.sync
  // (opcode 0) with new id 3, each a header (object, size << 16 | opcode)
  // and its argument, in host byte order as the wire format has it.
  const uint32_t requests[6] = {kDisplay, (12u << 16) | 1, kRegistry,
                                kDisplay, (12u << 16) | 0, kCallback};
  greeting.answer = Answer::kOtherProtocol;
  if (!socket_io::SendAll(fd, requests, sizeof requests)) {
    ::close(fd);
    return greeting;
  }
  std::vector<char> message;
  while (ReadMessage(fd, message)) {
    uint32_t object, word;
    std::memcpy(&object, message.data(), 4);
    std::memcpy(&word, message.data() + 4, 4);
    const uint32_t opcode = word & 0xFFFF;
    if (object == kCallback && opcode == 0) {  // done: the list is complete
      greeting.answer = Answer::kYes;
      break;
    }
    if (object == kRegistry && opcode == 0) {  // global: name, interface, version
      greeting.drawsFrames =
          greeting.drawsFrames || StringAt(message, 12) == "zxdg_decoration_manager_v1";
    } else if (object == kDisplay && opcode == 0) {  // error: object, code, message
      greeting.answer = Answer::kRefused;
      greeting.reason = StringAt(message, 16);
      break;
    } else if (object != kDisplay && object != kRegistry) {
      break;  // no event of this exchange: not Wayland
    }
  }
  ::close(fd);
  return greeting;
}

}  // namespace toolkit
