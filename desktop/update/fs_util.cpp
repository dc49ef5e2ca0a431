/*
 * Flushes, removes and writes files for the update stages. fsync_tree and write_file_durably both
 * rest on fsync_path, and their failures come back as stage_failed, while remove_tree reports
 * nothing.
 */
#include "fs_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "errors.h"

namespace tervala::update {

// Works on directories too, where the flush makes added or renamed entries durable.
status fsync_path(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return make_error(errors::stage_failed, "cannot open " + path.string());
  int rc = ::fsync(fd);
  ::close(fd);
  if (rc != 0) return make_error(errors::stage_failed, "cannot flush " + path.string());
  return ok();
}

status fsync_tree(const fs::path& root) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec)) {
    // fsync_path refuses links through O_NOFOLLOW, so they are skipped; a link's entry belongs to
    // its directory, which is flushed.
    if (it->is_symlink(ec)) continue;
    if (auto s = fsync_path(it->path()); !s) return s;
  }
  if (ec) return make_error(errors::stage_failed, "cannot walk " + root.string());
  // The iterator does not visit the root itself.
  return fsync_path(root);
}

void remove_tree(const fs::path& root) {
  std::error_code ec;
  if (!exists_nofollow(root)) return;
  // Directories kept without the owner's write bit cannot be emptied; open them up first.
  if (fs::is_directory(fs::symlink_status(root, ec))) {
    ::chmod(root.c_str(), 0700);
    // The iterator enters a directory only on the next increment, so the mode is changed in time.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
    }
  }
  fs::remove_all(root, ec);
}

bool exists_nofollow(const fs::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Writes beside the target and renames over it, so the path holds either the old text or the whole
// new one. The parent is flushed last to keep the rename itself; if that fails, an error is
// returned although the new file is already in place.
status write_file_durably(const fs::path& path, const std::string& text) {
  fs::path temp = path;
  temp += ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return make_error(errors::stage_failed, "cannot write " + temp.string());
  bool good = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
              ::fsync(fd) == 0;
  ::close(fd);
  if (!good || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return make_error(errors::stage_failed, "cannot write " + path.string());
  }
  return fsync_path(path.parent_path());
}

}  // namespace tervala::update
