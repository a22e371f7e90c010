// Reading the authority file for the cookie the X client library would send.
#include "ui/display_probe/xauthority.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace toolkit {
namespace {

constexpr char kCookie[] = "MIT-MAGIC-COOKIE-1";
constexpr char kXdm[] = "XDM-AUTHORIZATION-1";

struct Entry {
  uint16_t family = 0;
  std::string address, number, name, data;
};

// Reads big-endian counted fields from the file's contents.
class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}
  std::optional<uint16_t> Short() {
    // at_ moves only past bytes already checked to be there, so it never exceeds the size and this
    // unsigned subtraction cannot wrap.
    if (text_.size() - at_ < 2) return std::nullopt;
    // Through unsigned char, since a plain char may be negative from 0x80 up and would spoil the
    // high bits. The bytes 01 00 give 256, kFamilyLocal.
    const auto high = static_cast<unsigned char>(text_[at_]);
    const auto low = static_cast<unsigned char>(text_[at_ + 1]);
    at_ += 2;
    return static_cast<uint16_t>(high << 8 | low);
  }
  std::optional<std::string> Counted() {
    const std::optional<uint16_t> length = Short();
    if (!length || text_.size() - at_ < *length) return std::nullopt;
    std::string field = text_.substr(at_, *length);
    at_ += *length;
    return field;
  }
  std::optional<Entry> Next() {
    const std::optional<uint16_t> family = Short();
    std::optional<std::string> address, number, name, data;
    // The order of these calls is the order of the fields in the file; each starts where the one
    // before it stopped.
    if (!family || !(address = Counted()) || !(number = Counted()) || !(name = Counted()) ||
        !(data = Counted()))
      return std::nullopt;  // the end, or a truncated entry, which ends the file as well
    return Entry{*family, *address, *number, *name, *data};
  }

 private:
  // A reference, not a copy: the contents must outlive the reader.
  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

XAuthorization ChooseXAuthorization(const std::string& file, uint16_t family,
                                    const std::string& address, const std::string& number) {
  XAuthorization chosen;
  Reader reader(file);
  // Goes through the entries in file order. The first fitting cookie is kept, but the search runs
  // on, since a fitting XDM-AUTHORIZATION-1 entry further down still replaces it. Entries of other
  // kinds are passed over.
  while (const std::optional<Entry> entry = reader.Next()) {
    const bool addressFits =
        entry->family == kFamilyWild || (entry->family == family && entry->address == address);
    const bool numberFits = entry->number.empty() || entry->number == number;
    if (!addressFits || !numberFits) continue;
    if (entry->name == kXdm) {
      chosen = {XAuthorization::Kind::kUnspoken, entry->name, entry->data};
      break;  // the library's first choice: nothing else is looked at
    }
    if (entry->name == kCookie && chosen.kind == XAuthorization::Kind::kNone)
      chosen = {XAuthorization::Kind::kCookie, entry->name, entry->data};
  }
  return chosen;
}

XAuthorization FindXAuthorization(const sockaddr* peer, int display) {
  uint16_t family = kFamilyLocal;
  std::string address;
  if (peer->sa_family == AF_INET6) {
    const auto* six = reinterpret_cast<const sockaddr_in6*>(peer);
    const auto* bytes = reinterpret_cast<const char*>(&six->sin6_addr);
    if (IN6_IS_ADDR_V4MAPPED(&six->sin6_addr)) {
      address.assign(bytes + 12, 4);
    } else if (!IN6_IS_ADDR_LOOPBACK(&six->sin6_addr)) {
      family = kFamilyInternet6;
      address.assign(bytes, 16);
    }
  } else if (peer->sa_family == AF_INET) {
    const auto* four = reinterpret_cast<const sockaddr_in*>(peer);
    address.assign(reinterpret_cast<const char*>(&four->sin_addr), 4);
  } else if (peer->sa_family != AF_UNIX) {
    return {};
  }
  // IPv4 (also mapped into IPv6) is local only at 127.0.0.1 itself.
  if (address.size() == 4) {
    const uint32_t loopback = htonl(INADDR_LOOPBACK);
    if (std::memcmp(address.data(), &loopback, 4) != 0) family = kFamilyInternet;
  }
  if (family == kFamilyLocal) {  // a local server's entries name this host
    // One byte more than gethostname may fill, so the name ends in a zero even if it is cut short.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) return {};
    address = host;
  }
  const char* named = std::getenv("XAUTHORITY");
  std::string path;
  // XAUTHORITY, once set, is the only file tried: if it cannot be opened, the one in the home
  // directory is not read instead.
  if (named) {
    path = named;
  } else if (const char* home = std::getenv("HOME")) {
    path = std::string(home) + "/.Xauthority";
  } else {
    return {};
  }
  std::ifstream in(path, std::ios::binary);
  // An unreadable file is no error: the result is kNone and the setup goes out without
  // authorization.
  if (!in) return {};
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return ChooseXAuthorization(file, family, address, std::to_string(display));
}

}  // namespace toolkit
