// Without a GPU the host process draws nothing with GL: the web process paints in software and
// hands its frames over in shared memory. Left alone, GTK (GLX or EGL visuals) and WebKit (its
// display for the web view) would still set up Mesa's software rasteriser in the host as they
// initialise, only to leave it unused: about 130 ms of start-up and 25 MB here.
#pragma once

#include <string>
#include <vector>

namespace tervala {

/// Keeps GTK and EGL in this process from setting up GL, through the variables they read as they
/// initialise, and takes those variables out again before any child process starts: the web
/// process needs its EGL, and a browser opened for a link gets the user's environment. A variable
/// that is already set is left as it is.
class host_without_gl {
 public:
  host_without_gl() = default;
  host_without_gl(const host_without_gl&) = delete;
  host_without_gl& operator=(const host_without_gl&) = delete;
  ~host_without_gl() { restore(); }

  /// Before gtk_init: GTK reads its variable there, EGL when it is first used.
  void apply();
  /// Once GTK is initialised and the web context exists (WebKit has tried EGL), before the first
  /// web view starts the network and web processes. Does nothing when nothing was applied.
  void restore();

 private:
  std::vector<std::string> m_set;  // the variables this object set, in that order
};

}  // namespace tervala
