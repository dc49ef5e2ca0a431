// Runs one request for a name that never resolves and prints how it ended: "<error code> <ms>".
// The process first moves into private mount and network namespaces where /etc/resolv.conf
// names a loopback DNS port that receives queries and never answers. Exits 77 with the reason
// on stderr when those namespaces cannot be made here.
//
//   silent_resolver_probe cancel <ms>     cancels the request's context after <ms>
//   silent_resolver_probe deadline <ms>   gives the request's context a deadline of <ms>
#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "http_transport.h"

namespace {

constexpr int cannot_run = 77;

[[noreturn]] void give_up(const std::string& step) {
  std::fprintf(stderr, "cannot make a silent resolver: %s: %s\n", step.c_str(),
               std::strerror(errno));
  std::exit(cannot_run);
}

void write_proc(const std::string& file, const std::string& text) {
  std::ofstream out(file);
  out << text;
  out.close();
  if (!out) give_up("writing " + file);
}

void enter_namespaces() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  // Root enters the namespaces directly; anyone else (or a root without the capability) through
  // a user namespace of its own.
  bool user_ns = uid != 0 || ::unshare(CLONE_NEWNS | CLONE_NEWNET) != 0;
  if (user_ns) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) give_up("unshare");
    write_proc("/proc/self/setgroups", "deny");
    write_proc("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
    write_proc("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) give_up("private /");

  int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq lo{};
  std::strncpy(lo.ifr_name, "lo", IFNAMSIZ - 1);
  if (s < 0 || ::ioctl(s, SIOCGIFFLAGS, &lo) != 0) give_up("reading lo");
  lo.ifr_flags = static_cast<short>(lo.ifr_flags | IFF_UP);
  if (::ioctl(s, SIOCSIFFLAGS, &lo) != 0) give_up("raising lo");
  ::close(s);

  // Left open and never read for the life of the process: queries arrive and go unanswered.
  int dns = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(53);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (dns < 0 || ::bind(dns, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    give_up("binding 127.0.0.1:53");

  char conf[] = "/tmp/tv-resolv-XXXXXX";
  int fd = ::mkstemp(conf);
  if (fd < 0) give_up("creating resolv.conf");
  // The C library's usual bound: two tries of five seconds.
  std::string text = "nameserver 127.0.0.1\noptions timeout:5 attempts:2\n";
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    give_up("writing resolv.conf");
  ::close(fd);
  if (::mount(conf, "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0) {
    ::unlink(conf);
    give_up("mounting resolv.conf");
  }
  ::unlink(conf);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tervala;
  std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "cancel" && mode != "deadline") {
    std::fprintf(stderr, "usage: %s cancel|deadline <ms>\n", argv[0]);
    return 2;
  }
  std::chrono::milliseconds after(std::atol(argv[2]));
  enter_namespaces();
  for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY",
                           "ALL_PROXY", "no_proxy", "NO_PROXY"})
    ::unsetenv(name);

  auto ctx = mode == "cancel" ? context::with_cancel(context::background())
                              : context::with_timeout(context::background(), after);
  std::thread canceller;
  if (mode == "cancel")
    canceller = std::thread([ctx, after] {
      std::this_thread::sleep_for(after);
      ctx->cancel();
    });
  http::transport client;
  auto start = std::chrono::steady_clock::now();
  auto got = client.get(ctx, "http://releases.tervala.test/update.json");
  auto elapsed = std::chrono::steady_clock::now() - start;
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  if (canceller.joinable()) canceller.join();
  std::printf("%s %lld\n", got.ok() ? "ok" : got.error().code.c_str(), ms);
  std::fflush(stdout);
  // Lookup threads may still be waiting on the silent port; they end with the process.
  std::_Exit(0);
}
