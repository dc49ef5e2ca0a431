// Small pieces the window tests share: a script run in the page that fails the test with its
// text, a file read whole, and a stand-in for the system browser that records what it is given.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "gtk/gtk_shell.h"
#include "scratch_home.h"

namespace tervala::testing {

/// Runs `body` in the page as an async function; a failure fails the test and gives null.
nlohmann::json script(const window& w, const std::string& body);

std::string read_text(const std::filesystem::path& p);

/// Makes a recording browser the default for the URI `schemes` in `h`; it appends every address
/// it is started with as a line of h.root() / "opened.txt".
void install_recording_browser(const scratch_home& h, const std::vector<std::string>& schemes);

}  // namespace tervala::testing
