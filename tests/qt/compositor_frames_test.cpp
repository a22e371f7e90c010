// Whether the probe finds that the compositor draws window frames itself:
// a listening socket of our own plays the compositor and answers the
// probe's registry request with the globals each case lists.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ui/toolkit/qt/display_probe.h"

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

class FakeCompositor {
 public:
  // Serves one client: reads its two requests, then sends `reply` (split in
  // two writes, as a compositor may) unless `silent`.
  FakeCompositor(std::vector<uint32_t> reply, bool silent) {
    char dir[] = "/tmp/gyrodial-compositor-XXXXXX";
    folder_ = mkdtemp(dir);
    path_ = folder_ + "/wayland-test";
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path_.c_str());
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 1);
    server_ = std::thread([this, reply, silent] {
      const int client = accept(listener_, nullptr, nullptr);
      char requests[24];
      size_t got = 0;
      while (got < sizeof requests) {
        const ssize_t n = read(client, requests + got, sizeof requests - got);
        if (n <= 0) break;
        got += static_cast<size_t>(n);
      }
      if (!silent) {
        const size_t bytes = reply.size() * 4, half = bytes / 8 * 4;
        const char* data = reinterpret_cast<const char*>(reply.data());
        (void)!write(client, data, half);
        (void)!write(client, data + half, bytes - half);
      }
      char rest;
      (void)!read(client, &rest, 1);  // until the probe hangs up
      close(client);
    });
  }
  ~FakeCompositor() {
    server_.join();
    close(listener_);
    unlink(path_.c_str());
    rmdir(folder_.c_str());
  }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_, path_;
  int listener_ = -1;
  std::thread server_;
};

TEST(CompositorFrames, FoundOnlyWhenServerSideDecorationsAreOffered) {
  const struct {
    const char* what;
    std::vector<std::string> globals;
    bool silent;
    bool drawsFrames;
  } cases[] = {
      {"offers server-side decorations",
       {"wl_compositor", "zxdg_decoration_manager_v1"},
       false,
       true},
      {"draws no frames, like GNOME or Weston", {"wl_compositor", "xdg_wm_base"}, false, false},
      {"a longer name that starts alike", {"zxdg_decoration_manager_v1_extra"}, false, false},
      {"never answers the registry request", {"zxdg_decoration_manager_v1"}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> reply;
    uint32_t name = 1;
    for (const std::string& g : c.globals) Global(reply, name++, g);
    Put(reply, 3, 0, {0});  // wl_callback done: the list is complete
    FakeCompositor compositor(reply, c.silent);
    toolkit::LiveDisplayServers servers;
    EXPECT_EQ(servers.Wayland(compositor.Path()), toolkit::Answer::kYes);
    EXPECT_EQ(servers.CompositorDrawsFrames(), c.drawsFrames);
  }
}

}  // namespace
