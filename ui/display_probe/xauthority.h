// The authorization the X client library sends with its connection setup,
// looked up as the library looks it up: in the file XAUTHORITY names (else
// ~/.Xauthority), the entry for the server's address and display number,
// where an entry of any address (family "wild") or of any display (no
// number) also fits, and XDM-AUTHORIZATION-1 is preferred to
// MIT-MAGIC-COOKIE-1 wherever both fit.
#pragma once

#include <cstdint>
#include <string>

struct sockaddr;

namespace toolkit {

struct XAuthorization {
  enum class Kind {
    kNone,      // nothing fits: the setup goes without
    kCookie,    // MIT-MAGIC-COOKIE-1, sent as it is
    kUnspoken,  // XDM-AUTHORIZATION-1, which only the library speaks
  };
  Kind kind = Kind::kNone;
  std::string name, data;
};

// The address families of an authority file entry.
inline constexpr uint16_t kFamilyInternet = 0, kFamilyInternet6 = 6, kFamilyLocal = 256,
                          kFamilyWild = 65535;

// The entry of the file's contents for a server at `address` of `family`,
// display `number` (decimal).
XAuthorization ChooseXAuthorization(const std::string& file, uint16_t family,
                                    const std::string& address, const std::string& number);

// The entry for the server at the other end of a connection (`peer`, as
// getpeername gives it) and display number `display`, from the user's
// authority file.
XAuthorization FindXAuthorization(const sockaddr* peer, int display);

}  // namespace toolkit
