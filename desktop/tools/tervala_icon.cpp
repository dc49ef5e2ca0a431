// tervala-icon SIZE FILE: writes the application icon as a SIZE × SIZE PNG, for the icon
// files a desktop entry names.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app_icon.h"

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[1]) : 0;
  if (size < 16 || size > 1024) {
    std::cerr << "usage: tervala-icon SIZE FILE (SIZE from 16 to 1024)\n";
    return 2;
  }
  cairo_surface_t* surface = tervala::draw_app_icon(size);
  const bool written = cairo_surface_write_to_png(surface, argv[2]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) std::cerr << "tervala-icon: cannot write " << argv[2] << "\n";
  return written ? 0 : 1;
}
