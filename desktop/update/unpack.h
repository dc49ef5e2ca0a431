// Unpack stage: extracts a verified archive into a fresh private directory, refusing anything
// that could reach outside it or a link that could reach outside the bundle, and checks that it
// holds exactly one application bundle.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "../shell/result.h"

namespace tervala::update {

inline constexpr std::uint64_t max_unpacked_bytes = std::uint64_t{8} << 30;  // 8 GiB

/// `path` as a clean relative archive path (a directory's one trailing "/" removed), or nothing
/// when it is absolute, empty, or has empty, "." or ".." components.
std::optional<std::string> clean_entry_path(std::string_view path, bool directory);

/// True when a link at `link_path` (clean, relative) with `target` stays inside the top-level
/// directory holding it (the bundle) when read lexically; a top-level link, inside the tree.
/// Absolute targets never do.
bool link_stays_inside(std::string_view link_path, std::string_view target);

/// Extracts the gzip-compressed tar `archive` into the empty directory `dest`. Only regular
/// files, directories and symbolic links are accepted; setuid and setgid bits are dropped; the
/// unpacked total may not exceed `limit` bytes. Returns the single top-level ".app" directory.
result<std::filesystem::path> unpack_archive(const std::filesystem::path& archive,
                                             const std::filesystem::path& dest,
                                             std::uint64_t limit = max_unpacked_bytes);

}  // namespace tervala::update
