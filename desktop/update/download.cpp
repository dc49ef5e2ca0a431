/*
 * Copies an archive from an update source into a new file and hashes the same buffers, so the
 * digest is ready without reading the file back. The loop stops at the end of the stream, one byte
 * past the expected size, on a cancel or on an error, and both ends are closed before the outcome
 * is judged. A failed download leaves its file for the caller to remove.
 */
#include "download.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include "errors.h"

namespace tervala::update {
namespace {

constexpr std::size_t chunk_bytes = 256 * 1024;

// write may take only part of the data, so this goes on from where it stopped, and retries when a
// signal interrupts it.
bool write_all(int fd, const unsigned char* data, std::size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace

result<sha256_digest> download_archive(const context_ptr& ctx, update_source& source,
                                       const update_info& update, const std::filesystem::path& file,
                                       const progress_fn& progress,
                                       std::chrono::milliseconds interval) {
  auto opened = source.open(ctx, update.url);
  if (!opened) return opened.error();
  auto body = std::move(*opened);

  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    body->close();
    return make_error(errors::write_failed, "cannot create " + file.string());
  }
  crypto_hash_sha256_state hash;
  crypto_hash_sha256_init(&hash);
  std::vector<unsigned char> buffer(chunk_bytes);
  const std::int64_t limit = update.size + 1;  // one byte more reveals an oversized archive
  std::int64_t received = 0;
  auto last_report = std::chrono::steady_clock::now();
  auto report = [&] {
    if (progress) progress(received, update.size);
    last_report = std::chrono::steady_clock::now();
  };

  std::optional<error_info> failure;
  while (received < limit) {
    if (ctx->done()) {
      failure = make_error(errors::cancelled, "download cancelled");
      break;
    }
    // For a size of 300000 the limit is 300001: the first read asks for at most 262144 bytes, and
    // if it gets them the next asks for 37857. A further byte after 300000 makes the length
    // differ.
    std::size_t want = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(buffer.size()), limit - received));
    auto got = body->read(std::as_writable_bytes(std::span(buffer.data(), want)));
    if (!got) {
      failure = got.error();
      break;
    }
    if (*got == 0) break;
    if (!write_all(fd, buffer.data(), *got)) {
      failure = make_error(errors::write_failed, "cannot write " + file.string());
      break;
    }
    crypto_hash_sha256_update(&hash, buffer.data(), *got);
    received += static_cast<std::int64_t>(*got);
    if (std::chrono::steady_clock::now() - last_report >= interval) report();
  }
  body->close();
  // close can report a write error that came late. An earlier failure is kept, as it is the cause.
  if (::close(fd) != 0 && !failure)
    failure = make_error(errors::write_failed, "cannot write " + file.string());
  report();
  if (failure) return *failure;
  if (received != update.size)
    return make_error(errors::short_download, "archive length differs from the manifest");
  sha256_digest digest;
  crypto_hash_sha256_final(&hash, digest.data());
  return digest;
}

}  // namespace tervala::update
