#include "runtime_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tervala {

namespace {

bool is_private_dir(const std::string& path) {
  struct stat st {};
  // lstat: a symbolic link planted at the name must not redirect us elsewhere.
  if (::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700;
}

}  // namespace

result<std::string> private_runtime_dir(const std::string& base, const std::string& name) {
  const std::string fixed = base + "/" + name + "-" + std::to_string(::getuid());
  if (::mkdir(fixed.c_str(), 0700) == 0 || errno == EEXIST) {
    if (is_private_dir(fixed)) return fixed;
  }
  // Someone else's folder, a link or wrong permissions at the fixed name: use a fresh one.
  std::string fresh = base + "/" + name + "-XXXXXX";
  if (::mkdtemp(fresh.data()) == nullptr) {
    return make_error("shell.runtime-dir",
                      "cannot create a runtime folder in " + base + ": " + std::strerror(errno));
  }
  return fresh;
}

void ensure_runtime_dir(const std::string& name) {
  const char* current = std::getenv("XDG_RUNTIME_DIR");
  if (current && *current) return;
  const char* tmp = std::getenv("TMPDIR");
  const std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
  if (auto dir = private_runtime_dir(base, name)) ::setenv("XDG_RUNTIME_DIR", dir->c_str(), 1);
}

}  // namespace tervala
