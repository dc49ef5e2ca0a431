// The native service the page calls as "Client.SetDark", "Client.SetZoom", "Client.Update",
// "Client.Notify" and "Client.CanNotify".
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "../shell/shell.h"

namespace tervala {

/// Sends one command to the update manager and answers its state after the command, as the
/// JSON object {"phase", "version", "notes", "received", "total"}.
using update_command_fn = std::function<nlohmann::json(const std::string& command)>;

/// The state of an update manager that has done nothing yet.
nlohmann::json initial_update_state();

inline constexpr int min_zoom_percent = 80;
inline constexpr int max_zoom_percent = 150;

/// The "Client" service. SetDark(bool) sets the theme source; SetZoom(int percent) zooms the
/// calling page when 80 ≤ percent ≤ 150 and otherwise does nothing, without an error;
/// Update(string) forwards to `update` (the initial state when it is empty); Notify({title, body,
/// tag, path}) shows a desktop notification and answers "shown", "folded" or "unavailable";
/// CanNotify() answers whether the desktop has a notification service.
service client_service(shell& s, update_command_fn update);

}  // namespace tervala
