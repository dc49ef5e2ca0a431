#include "swap.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>

#include "errors.h"
#include "fs_util.h"

namespace tervala::update {
namespace {

bool rename_durably(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  (void)fsync_path(to.parent_path());
  return true;
}

void remove_journal(const bundle_paths& paths) {
  std::error_code ec;
  fs::remove(paths.journal, ec);
  (void)fsync_path(paths.installed.parent_path());
}

// The open bundle directories this process holds a lock on, by path.
std::mutex held_mutex;
std::map<std::string, int> held;

int bundle_lock(const fs::path& installed) {
  auto it = held.find(installed.string());
  if (it != held.end()) return it->second;
  int fd = ::open(installed.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) held[installed.string()] = fd;
  return fd;
}

}  // namespace

bundle_paths::bundle_paths(fs::path bundle) : installed(std::move(bundle)) {
  if (!installed.has_filename()) installed = installed.parent_path();
  std::string name = installed.filename().string();
  fs::path dir = installed.parent_path();
  staged = dir / ("." + name + ".staged");
  old = dir / ("." + name + ".old");
  journal = dir / ("." + name + ".swap");
  work_prefix = "." + name + ".update-";
}

status stage_bundle(const fs::path& unpacked, const bundle_paths& paths) {
  // A staged bundle must be on disk whole before a journal can ever point at it.
  if (auto s = fsync_tree(unpacked); !s) return s;
  remove_tree(paths.staged);
  if (!rename_durably(unpacked, paths.staged))
    return make_error(errors::stage_failed, "cannot stage the new bundle");
  return ok();
}

bool has_staged(const bundle_paths& paths) {
  return exists_nofollow(paths.staged);
}

bool apply_staged_bundle(const bundle_paths& paths, const swap_hook& hook) {
  auto go_on = [&](swap_step step) { return !hook || hook(step); };
  if (!has_staged(paths) || !exists_nofollow(paths.installed)) return false;
  remove_tree(paths.old);
  if (!write_file_durably(paths.journal, "swap\n")) return false;
  if (!go_on(swap_step::journal_written)) return false;
  if (!rename_durably(paths.installed, paths.old)) {
    remove_journal(paths);
    return false;
  }
  if (!go_on(swap_step::old_moved_aside)) return false;
  if (!rename_durably(paths.staged, paths.installed)) {
    rename_durably(paths.old, paths.installed);  // put the old bundle back
    remove_journal(paths);
    return false;
  }
  if (!go_on(swap_step::new_in_place)) return true;
  remove_journal(paths);
  if (!go_on(swap_step::journal_removed)) return true;
  remove_tree(paths.old);
  return true;
}

bool recover(const fs::path& installed) {
  bundle_paths paths(installed);
  std::lock_guard lock(held_mutex);
  int fd = bundle_lock(paths.installed);
  // Another instance holds the bundle: what lies beside it is that instance's work.
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::flock(fd, LOCK_SH | LOCK_NB);
    return false;
  }
  if (!exists_nofollow(paths.installed)) {
    // Stopped between the two renames: the verified new bundle completes the swap; without
    // one, the old bundle goes back.
    if (exists_nofollow(paths.staged))
      rename_durably(paths.staged, paths.installed);
    else if (exists_nofollow(paths.old))
      rename_durably(paths.old, paths.installed);
  }
  if (exists_nofollow(paths.journal)) remove_journal(paths);
  // With the installed bundle whole, whatever else is left is a leftover: the previous bundle
  // of a finished swap, a staged bundle whose process ended without swapping, the private
  // directories of an interrupted install, a journal being written.
  remove_tree(paths.old);
  remove_tree(paths.staged);
  std::error_code ec;
  fs::path tmp_journal = paths.journal;
  tmp_journal += ".tmp";
  fs::remove(tmp_journal, ec);
  fs::path dir = paths.installed.parent_path();
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::end(it); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(paths.work_prefix, 0) == 0) remove_tree(it->path());
  }
  if (fd < 0) fd = bundle_lock(paths.installed);  // the bundle was put back just now
  if (fd >= 0) ::flock(fd, LOCK_SH);
  return true;
}

}  // namespace tervala::update
