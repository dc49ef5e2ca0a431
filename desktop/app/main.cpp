// The Tervala desktop host: hands the embedded front end to the shell, binds "Client" and runs.
#include <iostream>
#include <memory>

#include "../shell/gtk/gtk_shell.h"
#include "../update/bundle_updater.h"
#include "../update/release_source.h"
#include "../update/swap.h"
#include "../update/update_manager.h"
#include "front_end.h"
#include "startup.h"

int main() {
  namespace update = tervala::update;
  const auto updater_options = update::default_updater_options();
  // Before anything reads the bundle: finish or undo a swap that a crash interrupted.
  if (auto bundle = update::bundle_of(updater_options.executable)) update::recover(*bundle);

  tervala::gtk_shell shell(tervala::gtk_shell_config{TERVALA_APP_NAME, TERVALA_BUNDLE_ID});
  shell.set_updater(std::make_unique<update::bundle_updater>(updater_options));
  // One update manager for the life of the process. The shell owns the updater and outlives it.
  update::update_manager updates(
      std::shared_ptr<tervala::updater>(std::shared_ptr<void>(), &shell.updater()),
      [] { return update::release_source::new_source(update::default_release_settings()); },
      [&shell] { (void)shell.relaunch(); });
  const auto run =
      tervala::start(shell, tervala::embedded_front_end(), [&updates](const std::string& command) {
        return update::state_json(updates.command(command));
      });
  if (!run) {
    std::cerr << TERVALA_APP_NAME << ": " << run.error().message << '\n';
    return 1;
  }
  return 0;
}
