// tervala-update-cli: drives the real release source, updater and update manager from the
// command line, with options in place of the build settings, and ends as the client does, so a
// staged bundle replaces the one at --app.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "build_settings.h"
#include "bundle_updater.h"
#include "release_source.h"
#include "swap.h"
#include "update_manager.h"

namespace {

using namespace tervala::update;

int usage() {
  std::cerr << "usage: tervala-update-cli --app PATH.app [--codehost1 URL] [--codehost2 URL]\n"
               "         [--download-server URL] [--public-key B64] [--target NAME]\n"
               "         [--current-version V] [--tz-offset SECONDS] [--ca-file PEM]\n"
               "         COMMAND...\n"
               "commands: check download cancel install status wait sleep:MS\n";
  return 2;
}

// A whole decimal number, or nothing.
std::optional<long> number(const std::string& text) {
  // strtol leaves end at the first character it could not use, so 12x is refused at the x. Empty
  // text also ends at a terminator and needs its own test; errno catches values outside the range
  // of long.
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0) return std::nullopt;
  return value;
}

// The phases in which the wait command keeps polling. Any other phase ends the wait, so a new
// phase for work in progress has to be added here.
bool busy(const std::string& phase) {
  return phase == "checking" || phase == "downloading" || phase == "verifying" ||
         phase == "cancelling";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> names = {"--codehost1",  "--codehost2", "--download-server",
                                          "--public-key", "--target",    "--current-version",
                                          "--app",        "--tz-offset", "--ca-file"};
  std::map<std::string, std::string> opts;
  std::vector<std::string> commands;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--", 0) == 0) {
      // Each option takes a value, so one at the very end of the line is an error.
      if (std::find(names.begin(), names.end(), a) == names.end() || i + 1 >= argc) return usage();
      opts[a] = argv[++i];
    } else {
      commands.push_back(a);
    }
  }
  if (!opts.count("--app")) return usage();
  // An option given with an empty value still counts as given and replaces the fallback.
  auto option = [&](const std::string& name, std::string fallback) {
    return opts.count(name) ? opts[name] : fallback;
  };

  release_settings settings = default_release_settings();
  settings.codehost_1 = option("--codehost1", settings.codehost_1);
  settings.codehost_2 = option("--codehost2", settings.codehost_2);
  settings.download_server = option("--download-server", settings.download_server);
  settings.target = option("--target", settings.target);
  settings.ca_file = option("--ca-file", "");
  if (opts.count("--tz-offset")) {
    auto offset = number(opts["--tz-offset"]);
    if (!offset) return usage();
    settings.utc_offset = *offset;
  }
  // All commands are checked before the first one runs, so a typo at the end cannot stop a
  // sequence halfway. For sleep:250 the part after the colon, 250, must be a number; sleep: alone
  // is refused.
  for (const auto& command : commands) {
    bool known = command == "check" || command == "download" || command == "cancel" ||
                 command == "install" || command == "status" || command == "wait";
    if (!known && !(command.rfind("sleep:", 0) == 0 && number(command.substr(6)))) return usage();
  }

  // A trailing slash would leave the path with an empty last component. The size test keeps a lone
  // slash as it is.
  std::string app = opts["--app"];
  while (app.size() > 1 && app.back() == '/') app.pop_back();
  bundle_updater_options updater_options = default_updater_options();
  updater_options.public_key = option("--public-key", updater_options.public_key);
  updater_options.current_version = option("--current-version", updater_options.current_version);
  // Builds the layout that bundle_of takes apart again, so the updater works on the bundle at
  // --app and not on the one this tool runs from.
  updater_options.executable = std::filesystem::path(app) / "Contents" / "MacOS" / build::app_name;

  // As the client does at start-up: finish or undo a swap a crash interrupted.
  recover(app);
  auto shell = std::make_shared<bundle_updater>(updater_options);
  bool relaunch = false;
  {
    // The manager lives only in this block and is gone before apply_staged runs; the updater
    // outlives it through the shared pointer. The relaunch callback just sets a flag, which must
    // outlive the manager because it is captured by reference.
    update_manager manager(
        shell, [settings] { return release_source::new_source(settings); },
        [&relaunch] { relaunch = true; });
    for (const auto& command : commands) {
      if (command.rfind("sleep:", 0) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(*number(command.substr(6))));
        continue;
      }
      UpdateState state;
      if (command == "wait") {
        // Asks at least once and keeps the last state, which is then printed like that of any
        // other command.
        while (busy((state = manager.command("status")).phase))
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
      } else {
        state = manager.command(command);
      }
      // endl flushes, so a program reading the output sees each state as soon as its command ends.
      std::cout << to_json(state) << std::endl;
    }
  }
  // As the client does when it ends or relaunches: a staged bundle takes the installed one's place.
  std::string next = shell->apply_staged();
  // Nothing is started here: the line only names the executable to start, which is the running
  // one's path if no swap took place.
  if (relaunch) std::cout << nlohmann::json{{"relaunch", next}}.dump() << std::endl;
  return 0;
}
