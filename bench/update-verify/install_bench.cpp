// Measures the updater's install (stream the archive while hashing, verify the Ed25519
// signature, unpack, stage) against `sha256sum` plus `tar -xzf` of the same file, both run in
// child processes so each one's peak memory is its own.
//   tervala-update-bench [--size-mib N]... [--runs N]
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sodium.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "bundle_updater.h"
#include "download.h"
#include "fs_util.h"
#include "streams.h"

namespace {

namespace fs = std::filesystem;
using namespace tervala;
using namespace tervala::update;

// For each archive size, main builds one gzip tar, signs its SHA-256 digest with a fresh key pair,
// and times an install against sha256sum plus tar over several runs. The install starts this same
// executable again with --install-one, so install_one works in the child while main collects the
// results. In that child, file_source gives the updater a file_stream that reads the archive from
// disk in place of a download. Times are reduced to medians and memory to maxima, and a failed run
// of either side makes the exit status 1.
struct measure {
  double seconds = 0;
  long peak_kib = 0;
  bool ok = false;
};

// Runs a program in a fresh process; its wall time and peak resident memory. The peak comes from
// /usr/bin/time, whose own child starts small: the rusage of a child spawned from here would
// also count this process's memory at the moment of the spawn.
measure run_program(std::vector<std::string> args) {
  static const fs::path memory_file =
      fs::temp_directory_path() / ("tervala-bench-peak-" + std::to_string(::getpid()));
  // Without an executable /usr/bin/time the program runs directly, and its peak is the ru_maxrss
  // that wait4 reports.
  bool timed = ::access("/usr/bin/time", X_OK) == 0;
  if (timed) args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", memory_file.string()});
  std::vector<char*> argv;
  // The pointers lead into the strings of args, so args must not change from here on; the
  // /usr/bin/time prefix is inserted before this loop for that reason.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output is discarded to keep the report clean, while standard error stays inherited so
  // that a child's failure message is seen.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  measure m;
  // A program that cannot be started returns the default measure, whose ok is false, so it counts
  // as a failed run.
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return m;
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  posix_spawn_file_actions_destroy(&actions);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // On Linux ru_maxrss is in KiB, the same unit as the %M that /usr/bin/time writes.
  m.peak_kib = usage.ru_maxrss;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (timed) {
    std::ifstream(memory_file) >> m.peak_kib;
    fs::remove(memory_file);
  }
  return m;
}

// libarchive's write callback. The client data is a pointer to the descriptor in make_archive, and
// the result is the number of bytes taken, or -1 on failure.
la_ssize_t to_file(archive*, void* fd, const void* data, size_t n) {
  return ::write(*static_cast<int*>(fd), data, n);
}

// The version goes in without XML escaping, so it must not contain characters such as < or &.
std::string info_plist(const std::string& version) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
         "  <key>CFBundleShortVersionString</key>\n  <string>" +
         version + "</string>\n</dict>\n</plist>\n";
}

// A bundle of `mib` MiB of pseudo-random (incompressible) files, as a gzip-compressed tar.
void make_archive(const fs::path& path, int mib) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  // Random data gains nothing from a higher level, which would only lengthen the set-up.
  archive_write_set_filter_option(a, "gzip", "compression-level", "1");
  archive_write_set_format_pax_restricted(a);
  archive_write_open(a, &fd, nullptr, to_file, nullptr);
  auto add = [&](const std::string& name, const std::string& data, int type, int mode) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, name.c_str());
    archive_entry_set_filetype(e, static_cast<unsigned>(type));
    archive_entry_set_perm(e, static_cast<mode_t>(mode));
    // A tar header comes before its data and states the length, so the size must be set before the
    // header is written.
    archive_entry_set_size(e, static_cast<la_int64_t>(data.size()));
    archive_write_header(a, e);
    if (!data.empty()) archive_write_data(a, data.data(), data.size());
    archive_entry_free(e);
  };
  add("Tervala.app/", "", AE_IFDIR, 0755);
  add("Tervala.app/Contents/", "", AE_IFDIR, 0755);
  // The version matches the release that install_one asks for and is newer than its current
  // version, 0.1.19.
  add("Tervala.app/Contents/Info.plist", info_plist("0.1.20"), AE_IFREG, 0644);
  add("Tervala.app/Contents/MacOS/", "", AE_IFDIR, 0755);
  add("Tervala.app/Contents/MacOS/Tervala", "#!/bin/sh\n", AE_IFREG, 0755);
  add("Tervala.app/Contents/Resources/", "", AE_IFDIR, 0755);
  // The fixed seed makes the content the same for a given size. It must not be zero, because
  // shifts and xors would then yield zero for ever.
  std::uint64_t x = 0x9e3779b97f4a7c15ull;
  std::string block(1 << 20, '\0');
  for (int i = 0; i < mib; ++i) {
    // 1 MiB divides evenly by 8, so 131072 steps overwrite the whole block. The state x carries on
    // into the next block, so the files differ.
    for (std::size_t k = 0; k + 8 <= block.size(); k += 8) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      std::memcpy(&block[k], &x, 8);
    }
    add("Tervala.app/Contents/Resources/part" + std::to_string(i), block, AE_IFREG, 0644);
  }
  // Closing writes out what the gzip filter still holds through to_file, so the descriptor must
  // stay open until this is done.
  archive_write_close(a);
  archive_write_free(a);
  ::close(fd);
}

// Streams the archive from a local file, as the release source streams it from a mirror.
class file_stream final : public byte_stream {
 public:
  // A failed open is not reported here: it leaves -1, and the first read then returns the error.
  explicit file_stream(const fs::path& p) : m_fd(::open(p.c_str(), O_RDONLY)) {}
  ~file_stream() override { close(); }
  result<std::size_t> read(std::span<std::byte> buffer) override {
    // At the end of the file n is 0, which is passed on as a successful read of no bytes.
    ssize_t n = ::read(m_fd, buffer.data(), buffer.size());
    if (n < 0) return make_error("bench.read", "read failed");
    return static_cast<std::size_t>(n);
  }
  void close() override {
    if (m_fd >= 0) ::close(m_fd);
    // The -1 makes a second close do nothing, so the destructor can follow an explicit close.
    m_fd = -1;
  }

 private:
  int m_fd;
};

class file_source final : public update_source {
 public:
  explicit file_source(fs::path p) : m_path(std::move(p)) {}
  // install_one builds its own update_info and calls install without a check, so a manifest is not
  // supplied.
  result<std::unique_ptr<byte_stream>> manifest(const context_ptr&, bool) override {
    return make_error("bench.unused", "unused");
  }
  // The address is ignored, and each call gives a new stream that starts at the first byte.
  result<std::unique_ptr<byte_stream>> open(const context_ptr&, const std::string&) override {
    return std::unique_ptr<byte_stream>(new file_stream(m_path));
  }

 private:
  fs::path m_path;
};

// One install, in a process of its own: ARCHIVE APP_EXECUTABLE PUBLIC_KEY SIGNATURE SIZE.
int install_one(char** args) {
  bundle_updater_options o;
  o.feed_url = "bench";
  o.public_key = args[2];
  o.current_version = "0.1.19";
  // This path lies in the small bundle that main creates under apps, not in the benchmark's own
  // folder.
  o.executable = args[1];
  bundle_updater u(o);
  u.set_source(std::make_shared<file_source>(args[0]));
  update_info release{"0.1.20", "", "bench", args[3], "", std::atoll(args[4])};
  auto s = u.install(context::background(), release, {});
  if (!s) std::cerr << "install failed: " << s.error().message << "\n";
  return s.ok() ? 0 : 1;
}

sha256_digest digest_of(const fs::path& path) {
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::ifstream in(path, std::ios::binary);
  std::vector<char> buf(1 << 20);
  // The last block is usually short, which makes read fail although bytes arrived; the gcount test
  // still hashes them. A 2.5 MiB file gives blocks of 1, 1 and 0.5 MiB, then 0 ends the loop.
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0)
    crypto_hash_sha256_update(&state, reinterpret_cast<unsigned char*>(buf.data()),
                              static_cast<unsigned long long>(in.gcount()));
  sha256_digest d;
  crypto_hash_sha256_final(&state, d.data());
  return d;
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; an even
// count gives the upper middle value, so 1, 2, 3, 4 gives 3.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Seven arguments are the program name, the flag and the five values of install_one; argv + 2
  // makes the archive path args[0].
  if (argc == 7 && std::string(argv[1]) == "--install-one") return install_one(argv + 2);
  std::vector<int> sizes;
  int runs = 5;
  // Arguments are read in pairs: an unknown pair is skipped, and a last flag without a value is
  // ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--size-mib") sizes.push_back(std::atoi(argv[i + 1]));
    // At least one run is needed, since median reads an element of its list.
    if (a == "--runs") runs = std::max(1, std::atoi(argv[i + 1]));
  }
  if (sizes.empty()) sizes = {25, 100};
  // A repeated initialisation returns 1, so only a negative result is a failure. This must come
  // before the key pair is made.
  if (sodium_init() < 0) return 1;
  char pattern[] = "/tmp/tervala-bench-XXXXXX";
  fs::path dir = ::mkdtemp(pattern);
  unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(pk, sk);
  std::string public_key = encode_base64(std::span<const unsigned char>(pk, sizeof pk));

  bool all_ok = true;
  for (int mib : sizes) {
    fs::path archive_path = dir / ("tervala-0.1.20-" + std::to_string(mib) + ".tar.gz");
    make_archive(archive_path, mib);
    auto bytes = static_cast<std::int64_t>(fs::file_size(archive_path));
    // The signature over the SHA-256 digest, as the release tool makes it.
    auto digest = digest_of(archive_path);
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, digest.data(), digest.size(), sk);
    std::string signature = encode_base64(std::span<const unsigned char>(sig, sizeof sig));

    std::vector<double> ours, peer;
    long ours_peak = 0, sha_peak = 0, tar_peak = 0;
    for (int run = 0; run < runs; ++run) {
      fs::path apps = dir / "apps";
      // Starting from a new folder keeps whatever the previous install left there from affecting
      // this run.
      remove_tree(apps);
      fs::create_directories(apps / "Tervala.app/Contents/MacOS");
      std::ofstream(apps / "Tervala.app/Contents/MacOS/Tervala") << "#!/bin/sh\n";
      // The link is resolved here because, followed from within /usr/bin/time, /proc/self/exe
      // would name that program instead.
      auto mine = run_program({fs::read_symlink("/proc/self/exe").string(), "--install-one",
                               archive_path.string(),
                               (apps / "Tervala.app/Contents/MacOS/Tervala").string(), public_key,
                               signature, std::to_string(bytes)});
      if (!mine.ok) std::cerr << "install failed\n";

      fs::path out = dir / "tar-out";
      remove_tree(out);
      fs::create_directories(out);
      auto sum = run_program({"sha256sum", archive_path.string()});
      auto tar = run_program({"tar", "-xzf", archive_path.string(), "-C", out.string()});
      remove_tree(out);
      all_ok = all_ok && mine.ok && sum.ok && tar.ok;
      ours.push_back(mine.seconds);
      // The two tools run one after the other, so their times add up, while their memory peaks are
      // kept apart.
      peer.push_back(sum.seconds + tar.seconds);
      ours_peak = std::max(ours_peak, mine.peak_kib);
      sha_peak = std::max(sha_peak, sum.peak_kib);
      tar_peak = std::max(tar_peak, tar.peak_kib);
    }
    // A ratio below 1 means the install was faster: 0.6 s against 0.8 s prints 0.75.
    double o = median(ours), p = median(peer);
    std::printf(
        "archive %d MiB (%lld bytes), median of %d runs: install %.3f s, sha256sum + tar -xzf "
        "%.3f s, ratio %.2f; peak memory: install %.1f MiB, sha256sum %.1f MiB, tar %.1f MiB\n",
        mib, static_cast<long long>(bytes), runs, o, p, o / p, ours_peak / 1024.0,
        sha_peak / 1024.0, tar_peak / 1024.0);
    fs::remove(archive_path);
  }
  remove_tree(dir);
  return all_ok ? 0 : 1;
}
