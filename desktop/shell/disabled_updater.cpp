// The updater in place until the host plugs in its own.
#include <filesystem>
#include <system_error>

#include "shell.h"

namespace tervala {

// Refuses to check or install with the not_enabled error, and answers the running executable's own
// path when asked to apply a staged update, since it stages none.
result<update_info> disabled_updater::check(const context_ptr&) {
  return make_error(update_errors::not_enabled, "updates are not enabled");
}

status disabled_updater::install(const context_ptr&, const update_info&, const progress_fn&) {
  return make_error(update_errors::not_enabled, "updates are not enabled");
}

std::string disabled_updater::apply_staged() {
  return current_executable();
}

std::string current_executable() {
  std::error_code ec;
  // With the error code a failed lookup throws nothing and ends as an empty string.
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

}  // namespace tervala
