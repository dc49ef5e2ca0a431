/*
 * Paints the logo in fixed coordinates on a 48 by 48 grid and lets cairo scale them to the
 * requested size, in the order tile, ring, spokes, centre, so later shapes cover earlier ones.
 */
#include "app_icon.h"

#include <cmath>
#include <numbers>

namespace tervala {

// Drawn rather than loaded: an SVG loader would cost a library and several megabytes in a
// process that draws nothing else as SVG.
cairo_surface_t* draw_app_icon(int size) {
  constexpr double pi = std::numbers::pi;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  // At size 96 the factor is 2, so line widths and radii double too.
  cairo_scale(cr, size / 48.0, size / 48.0);
  constexpr double radius = 13;
  cairo_new_sub_path(cr);
  // Cairo joins the four corner arcs with straight lines, which form the sides.
  cairo_arc(cr, 48 - radius, radius, radius, -pi / 2, 0);
  cairo_arc(cr, 48 - radius, 48 - radius, radius, 0, pi / 2);
  cairo_arc(cr, radius, 48 - radius, radius, pi / 2, pi);
  cairo_arc(cr, radius, radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0x1d / 255.0, 0x1e / 255.0, 0x21 / 255.0);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 2.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 24, 24, 10.5, 0, 2 * pi);
  cairo_stroke(cr);
  // Eight spokes, 45 degrees apart, run from radius 8 to 15 and so cross the ring at 10.5.
  for (int i = 0; i < 8; ++i) {
    const double angle = i * pi / 4;
    cairo_move_to(cr, 24 + 8 * std::cos(angle), 24 + 8 * std::sin(angle));
    cairo_line_to(cr, 24 + 15 * std::cos(angle), 24 + 15 * std::sin(angle));
  }
  cairo_stroke(cr);
  cairo_arc(cr, 24, 24, 3.5, 0, 2 * pi);
  cairo_set_source_rgb(cr, 0xe8 / 255.0, 0x9c / 255.0, 0x59 / 255.0);
  cairo_fill(cr);
  cairo_destroy(cr);
  return surface;
}

}  // namespace tervala
