/*
 * Builds the "Client" service, whose handlers check the page's arguments and pass them on to the
 * shell, the calling page or the update function. The handlers keep a reference to the shell, so
 * the shell must outlive the service, while the update function is moved into its own handler.
 */
#include "client_service.h"

namespace tervala {

namespace {

// The request from the page's object: every field text, a missing one empty.
result<notification_request> read_notification(const nlohmann::json& value) {
  if (!value.is_object()) return make_error(shell_errors::bad_arguments, "expected an object");
  notification_request request;
  // Pairing names with pointers to the fields lets one loop fill all four. Null counts as missing,
  // but a number is refused, for example with "tag must be text".
  for (auto [name, field] : {std::pair{"title", &request.title}, std::pair{"body", &request.body},
                             std::pair{"tag", &request.tag}, std::pair{"path", &request.path}}) {
    auto it = value.find(name);
    if (it == value.end() || it->is_null()) continue;
    if (!it->is_string()) {
      return make_error(shell_errors::bad_arguments, std::string(name) + " must be text");
    }
    *field = it->get<std::string>();
  }
  return request;
}

}  // namespace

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
    // The call may come without a page, so the pointer is tested before use.
    if (!page || percent < min_zoom_percent || percent > max_zoom_percent) return;
    // The page takes a factor, so 125 percent becomes 1.25.
    page->set_zoom(static_cast<double>(percent) / 100.0);
  });
  client.method("Update", [update = std::move(update)](const call_context&, std::string command) {
    return update ? update(command) : initial_update_state();
  });
  client.method("Notify", [&s](const call_context&, nlohmann::json options) -> result<std::string> {
    auto request = read_notification(options);
    // Bad arguments end the call before the shell is asked to show anything.
    if (!request) return request.error();
    auto outcome = s.notify(*request);
    if (!outcome) return outcome.error();
    return std::string(to_string(*outcome));
  });
  client.method("CanNotify", [&s](const call_context&) { return s.notifications_available(); });
  return client;
}

}  // namespace tervala
