/*
 * Fills a record with fixed values and returns it by value, so changing one window's copy does not
 * affect later windows.
 */
#include "window_options.h"

namespace tervala {

window_options main_window_options() {
  window_options o;
  o.title = "Tervala";
  o.url = "/";
  o.size = {1360, 880};
  o.minimum_size = {780, 540};
  o.title_bar_style = "hidden";
  o.title_bar_height = 32;
  o.background_colour = "light-dark(#f9f9fa, #121212)";
  o.state_key = "workspace";
  o.web_inspector = false;
  return o;
}

}  // namespace tervala
