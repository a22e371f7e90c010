// The Wayland handshake of the display probe: connect to the compositor's
// socket and ask for its globals (the registry) in one roundtrip, in the
// Wayland wire format, without the client library. Only a compositor
// answers that: a socket left behind by one that is gone refuses the
// connection, and an X server's socket hangs up on the request. Blocks:
// the deadline is the caller's (deadline.h).
#pragma once

#include <string>

#include "ui/display_probe/display_probe.h"

namespace toolkit {

struct WaylandGreeting {
  // kYes: the globals came; kNo: nothing to connect to; kRefused: the
  // compositor answered with an error; kOtherProtocol: what answered does
  // not speak Wayland.
  Answer answer = Answer::kNo;
  // Whether it draws window frames itself (it offers server-side
  // decorations).
  bool drawsFrames = false;
  std::string reason;  // the compositor's error, with kRefused
};

WaylandGreeting GreetWaylandCompositor(const std::string& path);

}  // namespace toolkit
