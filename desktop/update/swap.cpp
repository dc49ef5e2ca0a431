#include "swap.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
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

namespace {

// Termination requests wait while the bundles change places: by now the shell has removed its
// own handlers, and the default action would stop the swap half-way. This thread blocks them,
// and since any other thread may take one sent to the process, a recording handler stands in
// meanwhile. Afterwards the previous handling is restored and what arrived is raised again.
class termination_deferred {
 public:
  termination_deferred() {
    sigset_t set;
    sigemptyset(&set);
    for (int signo : deferred) sigaddset(&set, signo);
    pthread_sigmask(SIG_BLOCK, &set, &m_mask);
    struct sigaction record = {};
    record.sa_handler = [](int signo) {
      for (std::size_t i = 0; i < std::size(deferred); ++i)
        if (deferred[i] == signo) arrived[i] = 1;
    };
    record.sa_flags = SA_RESTART;
    sigemptyset(&record.sa_mask);
    for (std::size_t i = 0; i < std::size(deferred); ++i) {
      arrived[i] = 0;
      sigaction(deferred[i], &record, &m_previous[i]);
    }
  }
  ~termination_deferred() {
    for (std::size_t i = 0; i < std::size(deferred); ++i)
      sigaction(deferred[i], &m_previous[i], nullptr);
    pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);  // those sent to this thread arrive now
    for (std::size_t i = 0; i < std::size(deferred); ++i)
      if (arrived[i]) ::raise(deferred[i]);
  }
  termination_deferred(const termination_deferred&) = delete;
  termination_deferred& operator=(const termination_deferred&) = delete;

 private:
  static constexpr int deferred[] = {SIGTERM, SIGINT, SIGHUP};
  static inline volatile std::sig_atomic_t arrived[std::size(deferred)] = {};
  sigset_t m_mask;
  struct sigaction m_previous[std::size(deferred)];
};

enum class exchange_outcome { done, unsupported, failed };

// One atomic step: the installed path holds the old bundle or the new one, never neither.
exchange_outcome exchange(const bundle_paths& paths) {
  if (::renameat2(AT_FDCWD, paths.staged.c_str(), AT_FDCWD, paths.installed.c_str(),
                  RENAME_EXCHANGE) == 0) {
    (void)fsync_path(paths.installed.parent_path());
    return exchange_outcome::done;
  }
  switch (errno) {
    case EINVAL:  // the file system has no exchange
    case ENOSYS:  // nor the kernel
    case ENOTSUP:
    case EXDEV:
      return exchange_outcome::unsupported;
    default:
      return exchange_outcome::failed;  // nothing moved
  }
}

// The fall-back: two renames under a journal, so recover() can finish them after a crash.
bool swap_by_renames(const bundle_paths& paths, const std::function<bool(swap_step)>& go_on) {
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

}  // namespace

bool apply_staged_bundle(const bundle_paths& paths, const swap_hook& hook, swap_method method) {
  std::function<bool(swap_step)> go_on = [&](swap_step step) { return !hook || hook(step); };
  if (!has_staged(paths) || !exists_nofollow(paths.installed)) return false;
  termination_deferred deferred;
  remove_tree(paths.old);
  if (method == swap_method::exchange) {
    switch (exchange(paths)) {
      case exchange_outcome::done:
        if (!go_on(swap_step::exchanged)) return true;
        remove_tree(paths.staged);  // now the previous bundle
        return true;
      case exchange_outcome::failed:
        return false;
      case exchange_outcome::unsupported:
        break;
    }
  }
  return swap_by_renames(paths, go_on);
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
    // The fall-back stopped between its two renames: the verified new bundle completes the
    // swap; without one, the old bundle goes back.
    if (exists_nofollow(paths.staged))
      rename_durably(paths.staged, paths.installed);
    else if (exists_nofollow(paths.old))
      rename_durably(paths.old, paths.installed);
  }
  if (exists_nofollow(paths.journal)) remove_journal(paths);
  // With the installed bundle whole, whatever else is left is a leftover: the previous bundle
  // of a finished swap (under the staged name after an exchange, else beside it), a staged
  // bundle whose process ended without swapping, the private directories of an interrupted
  // install, a journal being written.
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
