// Serves the page root under the shell's own scheme: "tervala://localhost/<path>".
#pragma once

#include <webkit2/webkit2.h>

#include "gtk_shell.h"

namespace tervala {

/// Registers the page scheme on `context` as a secure, CORS-enabled origin answered from the
/// page root of `shell`: "/" is "index.html", other paths their file, anything else 404.
void register_page_scheme(WebKitWebContext* context, gtk_shell& shell);

}  // namespace tervala
