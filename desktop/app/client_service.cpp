#include "client_service.h"

namespace tervala {

nlohmann::json initial_update_state() {
  return {{"phase", ""}, {"version", ""}, {"notes", ""}, {"received", 0}, {"total", 0}};
}

service client_service(shell& s, update_command_fn update) {
  service client("Client");
  client.method("SetDark", [&s](const call_context&, bool dark) {
    return s.set_theme_source(dark ? "dark" : "light");
  });
  client.method("SetZoom", [](const call_context& context, std::int64_t percent) {
    auto page = context.page();
    if (!page || percent < min_zoom_percent || percent > max_zoom_percent) return;
    page->set_zoom(static_cast<double>(percent) / 100.0);
  });
  client.method("Update", [update = std::move(update)](const call_context&, std::string command) {
    return update ? update(command) : initial_update_state();
  });
  return client;
}

}  // namespace tervala
