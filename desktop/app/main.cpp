// The Tervala desktop host: hands the embedded front end to the shell, binds "Client" and runs.
#include <iostream>

#include "../shell/gtk/gtk_shell.h"
#include "front_end.h"
#include "startup.h"

int main() {
  tervala::gtk_shell shell(tervala::gtk_shell_config{TERVALA_APP_NAME, TERVALA_BUNDLE_ID});
  const auto run = tervala::start(shell, tervala::embedded_front_end(), nullptr);
  if (!run) {
    std::cerr << TERVALA_APP_NAME << ": " << run.error().message << '\n';
    return 1;
  }
  return 0;
}
