// The host's start-up sequence, apart from the entry point so that it runs on any shell.
#pragma once

#include "../shell/shell.h"
#include "client_service.h"

namespace tervala {

/// Opens a main window on `s` and makes the navigation policy its will-navigate listener.
status open_main_window(shell& s);

/// Registers `front_end` as the page root, binds "Client", opens the main window once the shell
/// is ready, keeps the application running after the last window closes, reopens the window on
/// activation when none is visible, and runs the event loop. Returns the loop's result.
status start(shell& s, page_root front_end, update_command_fn update);

}  // namespace tervala
