// The application's logo drawn with cairo, for the window icon and the installed icon files.
#pragma once

#include <cairo.h>

namespace tervala {

// A square ARGB image of `size` pixels, drawn as favicon.svg draws the logo; the caller
// destroys it.
cairo_surface_t* draw_app_icon(int size);

}  // namespace tervala
