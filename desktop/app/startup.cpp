#include "startup.h"

#include "navigation_policy.h"
#include "window_options.h"

namespace tervala {

status open_main_window(shell& s) {
  auto w = s.new_window(main_window_options());
  if (!w) return w.error();
  w.value()->page()->on_will_navigate([&s](const navigation_request& request) {
    const auto decision = decide_navigation(request);
    // The shell opens the browser as a task of its own, so this returns at once; an address
    // without a browser to take it is simply not opened.
    if (decision.open_in_browser) (void)s.open_in_browser(*decision.open_in_browser);
    return decision.allow;
  });
  return ok();
}

status start(shell& s, page_root front_end, update_command_fn update) {
  if (auto st = s.set_page_root(front_end); !st) return st;
  if (auto st = s.bind(client_service(s, std::move(update))); !st) return st;
  auto open_or_quit = [&s] {
    if (auto st = open_main_window(s); !st) s.quit_with_error(st.error());
  };
  s.when_ready(open_or_quit);
  // Its presence alone keeps the application running once the last window has closed.
  s.on_last_window_closed([] {});
  s.on_activate([open_or_quit](bool any_window_visible) {
    if (!any_window_visible) open_or_quit();
  });
  return s.run();
}

}  // namespace tervala
