/*
 * Makes a uniquely named folder under the system's temporary directory, derives the home variables
 * from it and deletes the whole tree on destruction.
 */
#include "scratch_home.h"

#include <stdlib.h>

#include <stdexcept>

namespace tervala::testing {

scratch_home::scratch_home() {
  std::string t = (std::filesystem::temp_directory_path() / "tervala-home-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, which then holds
  // the real path.
  if (!::mkdtemp(t.data())) throw std::runtime_error("cannot create a scratch home");
  m_root = t;
}

scratch_home::~scratch_home() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(m_root, ec);
}

std::vector<std::pair<std::string, std::string>> scratch_home::environment() const {
  return {{"HOME", m_root.string()},
          {"XDG_DATA_HOME", (m_root / "data").string()},
          {"XDG_CACHE_HOME", (m_root / "cache").string()},
          {"XDG_STATE_HOME", (m_root / "state").string()},
          {"XDG_CONFIG_HOME", (m_root / "config").string()}};
}

void scratch_home::apply() const {
  for (const auto& [name, value] : environment()) ::setenv(name.c_str(), value.c_str(), 1);
}

}  // namespace tervala::testing
