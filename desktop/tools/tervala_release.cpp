// tervala-release: makes the release key pair and signs release archives.
//   tervala-release keygen FILE
//   tervala-release public-key --key FILE
//   tervala-release sign --key FILE --version V --notes TEXT [--date RFC3339]
//                        [--download-server URL] [--target NAME] ARCHIVE
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "build_settings.h"
#include "manifest.h"
#include "streams.h"
#include "version.h"

namespace {

using namespace tervala::update;

// Returns 2, so that a script can tell a wrong command line from a failed operation, for which
// fail returns 1.
int usage() {
  std::cerr << "usage: tervala-release keygen FILE\n"
               "       tervala-release public-key --key FILE\n"
               "       tervala-release sign --key FILE --version V --notes TEXT [--date RFC3339]\n"
               "                            [--download-server URL] [--target NAME] ARCHIVE\n";
  return 2;
}

int fail(const std::string& message) {
  std::cerr << "tervala-release: " << message << "\n";
  return 1;
}

// Draws a random seed and derives the key pair from it. Only the seed goes into the file, because
// crypto_sign_seed_keypair rebuilds the same pair from it whenever load_key runs; the public key
// goes to standard output.
int keygen(const std::string& file) {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  unsigned char seed[crypto_sign_SEEDBYTES];
  randombytes_buf(seed, sizeof seed);
  crypto_sign_seed_keypair(pk, sk, seed);
  // The private key never replaces another one and is readable by its owner only.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return fail(file + " exists or cannot be created; nothing was written");
  std::string text = encode_base64(std::span<const unsigned char>(seed, sizeof seed)) + "\n";
  // fchmod sets the exact mode even where the umask took bits away from the one given to open. A
  // short write counts as a failure, and fsync has to succeed before the public key is printed.
  bool written = ::fchmod(fd, 0600) == 0 &&
                 ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                 ::fsync(fd) == 0;
  ::close(fd);
  // Wiped before the result is looked at, so success and failure both clear these buffers.
  sodium_memzero(seed, sizeof seed);
  sodium_memzero(sk, sizeof sk);
  sodium_memzero(text.data(), text.size());
  // A partial file must go, or O_EXCL would refuse the next keygen with the same name.
  if (!written) {
    ::unlink(file.c_str());
    return fail("cannot write " + file);
  }
  std::cout << encode_base64(std::span<const unsigned char>(pk, sizeof pk)) << "\n";
  return 0;
}

// Reads the private key (the base64 seed keygen writes) into its key pair.
bool load_key(const std::string& file, unsigned char (&pk)[crypto_sign_PUBLICKEYBYTES],
              unsigned char (&sk)[crypto_sign_SECRETKEYBYTES]) {
  std::ifstream key_file(file);
  std::string key_text;
  // Takes the first line only, which drops the newline keygen adds. A file that cannot be opened
  // leaves the text empty and is turned down by the check after decoding.
  std::getline(key_file, key_text);
  bool ok = false;
  auto seed = decode_base64(key_text, &ok);
  sodium_memzero(key_text.data(), key_text.size());
  // crypto_sign_seed_keypair takes a bare pointer and reads a fixed number of bytes, so the length
  // has to be right before the call.
  if (!ok || seed.size() != crypto_sign_SEEDBYTES) return false;
  crypto_sign_seed_keypair(pk, sk, seed.data());
  sodium_memzero(seed.data(), seed.size());
  return true;
}

// Prints the public key of a private key, to compare it with a build's update public key.
int public_key(const std::string& file) {
  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  // load_key always derives both halves; the private one is not needed here and is wiped before
  // the result is tested.
  const bool ok = load_key(file, pk, sk);
  sodium_memzero(sk, sizeof sk);
  if (!ok) return fail("cannot read a private key from " + file);
  std::cout << encode_base64(std::span<const unsigned char>(pk, sizeof pk)) << "\n";
  return 0;
}

std::string now_rfc3339() {
  std::time_t t = std::time(nullptr);
  // UTC, because the format ends in a literal Z. The text takes 20 characters and a terminator,
  // which fits the buffer.
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

// Checks the options, then the key, then the archive, and prints the manifest last, so a failed
// run leaves standard output empty. The archive itself is only read.
int sign(const std::map<std::string, std::string>& opts, const std::string& archive) {
  for (const char* required : {"--key", "--version", "--notes"})
    if (!opts.count(required)) return usage();
  const std::string version = opts.at("--version");
  if (!matches_version_pattern(version))
    return fail("version must be three numbers of 1 to 3 digits, like 0.1.20");
  std::string date = opts.count("--date") ? opts.at("--date") : now_rfc3339();
  // Accepts an optional fraction of a second and either Z or an offset such as +02:00. It tests
  // the form of the text, not whether the month or hour exists.
  static const std::regex rfc3339(
      R"(\d{4}-\d{2}-\d{2}[Tt]\d{2}:\d{2}:\d{2}(\.\d+)?([Zz]|[+-]\d{2}:\d{2}))");
  if (!std::regex_match(date, rfc3339)) return fail("--date must be an RFC 3339 time");
  std::string server =
      opts.count("--download-server") ? opts.at("--download-server") : build::download_server;
  std::string target = opts.count("--target") ? opts.at("--target") : build::target;

  unsigned char pk[crypto_sign_PUBLICKEYBYTES];
  unsigned char sk[crypto_sign_SECRETKEYBYTES];
  if (!load_key(opts.at("--key"), pk, sk))
    return fail("cannot read a private key from " + opts.at("--key"));

  std::ifstream in(archive, std::ios::binary);
  if (!in) return fail("cannot read " + archive);
  crypto_hash_sha256_state hash;
  crypto_hash_sha256_init(&hash);
  std::vector<char> buf(1 << 20);
  std::int64_t size = 0;
  unsigned char head[2] = {0, 0};
  // The last read normally comes up short and fails, yet gcount still says how many bytes arrived;
  // without the second test the tail would be missing from hash and size. An archive of 2.5 MiB
  // gives two full reads of 1 MiB, then 0.5 MiB through gcount, then 0, which ends the loop.
  while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
    auto n = static_cast<std::size_t>(in.gcount());
    // Only the first block meets a size of 0. A file shorter than two bytes leaves head at zero
    // and so fails the gzip test below.
    if (size == 0 && n >= 2) std::copy(buf.begin(), buf.begin() + 2, head);
    crypto_hash_sha256_update(&hash, reinterpret_cast<unsigned char*>(buf.data()), n);
    size += static_cast<std::int64_t>(n);
  }
  if (head[0] != 0x1f || head[1] != 0x8b) return fail(archive + " is not a gzip file");
  if (size < 1 || size > max_archive_bytes) return fail(archive + " is larger than 128 MiB");
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&hash, digest);
  unsigned char sig[crypto_sign_BYTES];
  // The signature is made over the SHA-256 digest, not over the archive bytes.
  // bundle_updater::install likewise passes the digest from download_archive to verify_signature,
  // so both sides must keep hashing the whole file the same way.
  crypto_sign_detached(sig, nullptr, digest, sizeof digest, sk);
  sodium_memzero(sk, sizeof sk);

  // check_manifest looks these keys up by name, so they have to match there. For version 0.1.20
  // and target T the url ends in /clients/tervala-0.1.20-T.tar.gz.
  nlohmann::ordered_json manifest = {
      {"version", version},
      {"notes", opts.at("--notes")},
      {"date", date},
      {"url", server + "/clients/tervala-" + version + "-" + target + ".tar.gz"},
      {"size", size},
      {"signature", encode_base64(std::span<const unsigned char>(sig, sizeof sig))},
  };
  // With the replace handler, notes that are not valid UTF-8 get replacement characters instead of
  // making dump throw.
  std::cout << manifest.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (sodium_init() < 0) return fail("cannot start libsodium");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "keygen") return keygen(args[1]);
  if (args.size() == 3 && args[0] == "public-key" && args[1] == "--key") return public_key(args[2]);
  if (args.empty() || args[0] != "sign") return usage();
  std::map<std::string, std::string> opts;
  std::string archive;
  // Options and the archive may come in any order, and the last of a repeated option wins. An
  // unknown option or a second archive ends in usage.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--key" || a == "--version" || a == "--notes" || a == "--date" ||
        a == "--download-server" || a == "--target") {
      if (i + 1 >= args.size()) return usage();
      opts[a] = args[++i];
    } else if (archive.empty() && a.rfind("--", 0) != 0) {
      archive = a;
    } else {
      return usage();
    }
  }
  if (archive.empty()) return usage();
  return sign(opts, archive);
}
