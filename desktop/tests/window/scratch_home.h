// A throw-away home for a test: HOME and the XDG data, cache, state and config folders.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tervala::testing {

class scratch_home {
 public:
  scratch_home();
  ~scratch_home();
  scratch_home(const scratch_home&) = delete;
  scratch_home& operator=(const scratch_home&) = delete;

  const std::filesystem::path& root() const { return m_root; }
  std::filesystem::path state() const { return m_root / "state"; }
  std::filesystem::path data() const { return m_root / "data"; }
  /// The variables to set: HOME, XDG_DATA_HOME, XDG_CACHE_HOME, XDG_STATE_HOME, XDG_CONFIG_HOME.
  std::vector<std::pair<std::string, std::string>> environment() const;
  /// Sets them in this process (before GLib reads them).
  void apply() const;

 private:
  std::filesystem::path m_root;
};

}  // namespace tervala::testing
