// A private runtime folder for when the session has none (XDG_RUNTIME_DIR unset): the web
// process sandbox needs one, and without it sandboxed launches leave folders in the cache.
#pragma once

#include <string>

#include "../result.h"

namespace tervala {

/// "<base>/<name>-<uid>" when it is (or can be made) a directory of ours with mode 0700 and no
/// link in the way; otherwise a fresh "<base>/<name>-XXXXXX" made with mkdtemp.
result<std::string> private_runtime_dir(const std::string& base, const std::string& name);

/// Points XDG_RUNTIME_DIR at a private folder in the temporary directory when it is unset.
void ensure_runtime_dir(const std::string& name);

}  // namespace tervala
