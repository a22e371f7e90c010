// The X connection setup, made by the program itself rather than by the X
// client library, so that the display probe can give it a deadline
// (deadline.h) and tell a server that refuses from one that is not
// there. DISPLAY is read as the library reads it: [protocol/][host]:number
// [.screen]; an empty host or "unix" is the Unix socket /tmp/.X11-unix/X<n>
// (on Linux its abstract name first), then TCP to localhost; another host
// is TCP port 6000 + n. The setup carries the authorization the library
// would send (xauthority.h). Blocks: the deadline is the caller's.
#pragma once

#include <string>

#include "ui/display_probe/display_probe.h"

namespace toolkit {

struct XSetup {
  // kYes: the server accepted the setup; kNo: nothing to connect to (no
  // socket, nobody listening, a name that does not parse or resolve);
  // kRefused: it answered Failed or Authenticate; kOtherProtocol: what
  // answered is no X server; kUntried: the authorization that fits is one
  // only the library speaks, so only Qt can tell.
  Answer answer = Answer::kNo;
  // With kYes, the connection, set up and never used: held, it keeps the
  // server from resetting as its last client goes (-1 otherwise).
  int fd = -1;
  std::string reason;  // the server's reason for refusing, one line
};

XSetup SetUpXConnection(const std::string& display);

}  // namespace toolkit
