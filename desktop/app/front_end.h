// The built front end, compiled into the executable (the generated embedded_front_end.cpp).
#pragma once

#include "../shell/shell.h"

namespace tervala {

/// Every file and folder of the front end, sorted by path.
page_root embedded_front_end();

}  // namespace tervala
