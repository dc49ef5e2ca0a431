// The scripts the shell puts into every page before the page's own: the bridge global and, on
// windows with a hidden title bar, the title-bar metrics and the drag regions.
#pragma once

#include <string>
#include <string_view>

namespace tervala {

/// Geometry of the title-bar strip, in window pixels (CSS pixels at zoom 1).
struct title_bar_metrics {
  int height = 0;
  int inset_left = 0;
  int inset_right = 0;
  int buttons_bottom = 0;
};

/// Defines `window.__tervala.call(method, ...args)` over the script message handler `handler`;
/// every message carries `token`, which only this script knows. `extra` runs inside the same
/// closure, with `send(method, args)` in scope. `window.__tervala.codeWidgetsPaused` is
/// `widgets_paused`: true for the one load after the user reloaded a page that stopped answering.
std::string bridge_script(std::string_view handler, std::string_view token,
                          std::string_view extra = {}, bool widgets_paused = false);

/// The script world of link_record_script(): page scripts cannot reach or change it.
inline constexpr const char* link_record_world = "tervala-links";

/// Notes the last link of the document that the user activated (a trusted click), so that the
/// shell can tell a navigation of the page itself from one of a frame inside it (whose clicks
/// the document never sees). `__tervalaTakeLink(url)` answers whether that link led to `url`,
/// and forgets it.
std::string link_record_script();

/// Sets the title-bar custom properties on the root element, in CSS pixels at `zoom`.
std::string title_bar_properties_script(const title_bar_metrics& metrics, double zoom);

/// Starts a window move (or toggles maximise on a double press) when the page is pressed on an
/// element whose `--app-region` is "drag"; "no-drag", links and form controls are exempt. Runs
/// inside bridge_script(), where `send` is in scope.
std::string drag_region_script();

}  // namespace tervala
