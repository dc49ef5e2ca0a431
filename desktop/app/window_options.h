// The one options record every main window is opened from.
#pragma once

#include "../shell/shell.h"

namespace tervala {

/// 1360 × 880 (at least 780 × 540), hidden 32-pixel title bar, light-dark background, state
/// saved under "workspace", no web inspector.
window_options main_window_options();

}  // namespace tervala
