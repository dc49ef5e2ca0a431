// The shell's updater primitives: what the update manager asks of the platform to check for,
// fetch, verify and stage a new application bundle. The release source (where manifests and
// archives come from) is handed in by the host before every check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "context.h"
#include "result.h"

namespace tervala {

/// Error codes shared across the update pipeline. Messages are short English texts that never
/// reach the page (the page only sees phases).
namespace update_errors {
inline constexpr const char* not_enabled = "update.not-enabled";
inline constexpr const char* interrupted = "update.interrupted";  // "interrupted release download"
inline constexpr const char* cancelled = "update.cancelled";
}  // namespace update_errors

/// A readable byte stream (a manifest or an archive body).
class byte_stream {
 public:
  virtual ~byte_stream() = default;
  /// Reads up to buffer.size() bytes. Returns 0 at the end of the stream.
  virtual result<std::size_t> read(std::span<std::byte> buffer) = 0;
  virtual void close() = 0;
};

/// Where the updater gets release files from.
class update_source {
 public:
  virtual ~update_source() = default;
  /// The next acceptable manifest as a JSON document; the prerelease flag may be ignored.
  virtual result<std::unique_ptr<byte_stream>> manifest(const context_ptr& ctx,
                                                        bool prerelease) = 0;
  /// The archive at `address` (taken from the manifest).
  virtual result<std::unique_ptr<byte_stream>> open(const context_ptr& ctx,
                                                    const std::string& address) = 0;
};

/// A release offered by a check.
struct update_info {
  std::string version;
  std::string notes;
  std::string url;
  std::string signature;  // standard base64 of 64 bytes
  std::string date;
  std::int64_t size = 0;
};

/// Progress of a download: bytes received so far and the announced total.
using progress_fn = std::function<void(std::int64_t received, std::int64_t total)>;

class updater {
 public:
  virtual ~updater() = default;
  virtual void set_source(std::shared_ptr<update_source> source) = 0;
  /// A newer release, no release (an empty version), or an error; the distinct
  /// update_errors::not_enabled when updates are off for this build or installation.
  virtual result<update_info> check(const context_ptr& ctx) = 0;
  /// Downloads, verifies, unpacks and stages `update` so that it replaces the installed bundle
  /// when the process ends or relaunches. Reports progress at most every 100 ms and once at the
  /// end or on error.
  virtual status install(const context_ptr& ctx, const update_info& update,
                         const progress_fn& progress) = 0;
  /// Called by the shell as the process ends or relaunches: puts a staged bundle in place.
  /// Returns the executable to start for a relaunch (the new one when a swap happened).
  virtual std::string apply_staged() = 0;
};

}  // namespace tervala
