// A window's remembered place: a small JSON file per state key in the user's state folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "../result.h"

namespace tervala {

struct window_state {
  /// Position of the window's top-left corner, when known (some platforms never tell).
  std::optional<int> x;
  std::optional<int> y;
  /// The normal (not maximised, not full-screen) size.
  int width = 0;
  int height = 0;
  bool maximized = false;
  bool fullscreen = false;
  bool operator==(const window_state&) const = default;
};

/// Reads a saved state; nullopt for a damaged or implausible file (which then counts as none).
std::optional<window_state> parse_window_state(std::string_view json);
std::string format_window_state(const window_state& state);

/// "<state folder>/<app name>/windows/<key>.json".
std::filesystem::path window_state_path(const std::filesystem::path& state_folder,
                                        const std::string& app_name, const std::string& key);
std::optional<window_state> load_window_state(const std::filesystem::path& file);
/// Writes through a temporary file and a rename, so a crash leaves the old or the new state.
status save_window_state(const std::filesystem::path& file, const window_state& state);

}  // namespace tervala
