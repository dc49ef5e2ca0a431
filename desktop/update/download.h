// Download stage: streams the archive into a file while hashing it.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>

#include "../shell/updater.h"

namespace tervala::update {

inline constexpr std::int64_t max_install_bytes = std::int64_t{1} << 30;  // 1 GiB

using sha256_digest = std::array<unsigned char, 32>;

/// Reads `update.size` bytes (1 to max_install_bytes, checked by the caller) of the archive from
/// `source` into a new file at `file` (which must not exist), reporting progress against the size
/// at most every `interval` and once at the end or on error. Reads at most size + 1 bytes and
/// requires exactly size. Returns the file's SHA-256 digest.
result<sha256_digest> download_archive(const context_ptr& ctx, update_source& source,
                                       const update_info& update, const std::filesystem::path& file,
                                       const progress_fn& progress,
                                       std::chrono::milliseconds interval);

}  // namespace tervala::update
