#include "host_gl.h"

#include <cstdlib>

namespace tervala {

namespace {

struct variable {
  const char* name;
  const char* value;
};

constexpr variable variables[] = {
    // GTK 3: no GL at all, so opening the display does not probe GLX (or EGL) visuals.
    {"GDK_GL", "disable"},
    // The EGL loader (libglvnd) finds no vendor library: WebKit's display for the web view fails
    // at once instead of starting Mesa, and the view takes its frames in shared memory.
    {"__EGL_VENDOR_LIBRARY_FILENAMES", "/dev/null"},
};

}  // namespace

void host_without_gl::apply() {
  if (!m_set.empty()) return;
  for (const auto& v : variables) {
    if (std::getenv(v.name)) continue;  // the user's own setting stays in force
    if (::setenv(v.name, v.value, 0) == 0) m_set.emplace_back(v.name);
  }
}

void host_without_gl::restore() {
  // Last set first: each is then the last entry of the environment, and taking it out only
  // moves the end of the list, so a library thread reading the environment meanwhile still
  // finds every other variable.
  for (auto it = m_set.rbegin(); it != m_set.rend(); ++it) ::unsetenv(it->c_str());
  m_set.clear();
}

}  // namespace tervala
