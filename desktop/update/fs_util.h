// File-system helpers for staging: durable writes and removal of whole trees.
#pragma once

#include <filesystem>
#include <string>

#include "../shell/result.h"

namespace tervala::update {

namespace fs = std::filesystem;

/// Flushes a file or directory to disk.
status fsync_path(const fs::path& path);
/// Flushes every file and directory of a tree to disk (symbolic links are not followed).
status fsync_tree(const fs::path& root);
/// Removes a tree, also where its directories were unpacked without write permission.
void remove_tree(const fs::path& root);
/// True when `path` exists, symbolic links not followed.
bool exists_nofollow(const fs::path& path);
/// Writes `text` to `path` through a temporary file and a rename, flushed to disk.
status write_file_durably(const fs::path& path, const std::string& text);

}  // namespace tervala::update
