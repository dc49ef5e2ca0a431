// The shell: page root, services, listeners and the checks in front of every backend call.
#include "shell.h"

#include <algorithm>

#include "text.h"

namespace tervala {

// `m_updater` is never null: it starts with this one and set_updater() ignores null, so updater()
// can dereference it unchecked.
shell::shell() : m_updater(std::make_unique<disabled_updater>()) {}
shell::~shell() = default;

// The order is verified before find_page_file() is used, because its binary search depends on it.
status shell::set_page_root(page_root root) {
  if (root.files.empty()) return make_error(shell_errors::invalid_argument, "page root is empty");
  if (!std::is_sorted(
          root.files.begin(), root.files.end(),
          [](const embedded_file& a, const embedded_file& b) { return a.path < b.path; })) {
    return make_error(shell_errors::invalid_argument, "page root is not sorted by path");
  }
  if (!find_page_file(root, "/")) {
    return make_error(shell_errors::invalid_argument, "page root has no index.html");
  }
  // Copies only the span, so the embedded files must outlive the shell.
  m_root = root;
  return ok();
}

// The registry itself accepts names with a leading '_', so hosts are kept off the reserved ones
// here.
status shell::bind(service s) {
  if (!is_valid_service_name(s.name())) {
    return make_error(shell_errors::invalid_argument, "invalid service name: " + s.name());
  }
  return m_services.add(std::move(s));
}

status shell::bind_internal(service s) {
  if (s.name().empty() || s.name().front() != '_') {
    return make_error(shell_errors::invalid_argument, "internal service names start with '_'");
  }
  return m_services.add(std::move(s));
}

// Has to be called before the shell is ready: fire_ready() goes through the list once and an
// action added later does not run.
void shell::when_ready(std::function<void()> action) {
  if (action) m_ready.push_back(std::move(action));
}

void shell::on_last_window_closed(std::function<void()> listener) {
  if (listener) m_last_window_closed.push_back(std::move(listener));
}

void shell::on_activate(std::function<void(bool)> listener) {
  if (listener) m_activate.push_back(std::move(listener));
}

status shell::run() {
  if (m_root.files.empty()) {
    return make_error(shell_errors::invalid_argument, "no page root registered");
  }
  return run_impl();
}

void shell::quit() {
  quit_impl();
}

// The first error is kept. A later call only asks to quit again, so run() can report what went
// wrong first.
void shell::quit_with_error(error_info error) {
  if (!m_quit_error) m_quit_error = std::move(error);
  quit_impl();
}

status shell::relaunch() {
  return relaunch_impl();
}

result<std::shared_ptr<window>> shell::new_window(const window_options& options) {
  if (!m_ready_fired) {
    return make_error(shell_errors::not_running, "windows open only once the shell is ready");
  }
  if (auto valid = validate_window_options(options); !valid) return valid.error();
  // Taking value() unchecked relies on the validation above having refused a colour that does not
  // parse.
  return new_window_impl(options, parse_appearance_colour(options.background_colour).value());
}

status shell::set_theme_source(std::string_view source) {
  if (source != "dark" && source != "light" && source != "system") {
    return make_error(shell_errors::invalid_argument,
                      "theme source must be \"dark\", \"light\" or \"system\"");
  }
  return set_theme_source_impl(source);
}

// Needs a letter first and only scheme characters up to the first colon, so "/alerts" and ":x" are
// refused.
status shell::open_in_browser(const std::string& address) {
  const auto colon = address.find(':');
  const bool has_scheme =
      colon != std::string::npos && colon > 0 && text::is_letter(address.front()) &&
      std::all_of(
          address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
            return text::is_letter(c) || text::is_digit(c) || c == '+' || c == '-' || c == '.';
          });
  const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // blanks.
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
  });
  if (!has_scheme || !clean) {
    return make_error(shell_errors::invalid_argument, "not an absolute address");
  }
  return open_in_browser_impl(address);
}

// Attention is asked for first because it is due whatever the outcome. Availability is tested
// before admit(), so a desktop without a notification service uses up no places in the rate.
result<notify_outcome> shell::notify(const notification_request& request) {
  request_attention_impl();
  if (!notifications_available_impl()) return notify_outcome::unavailable;
  if (!m_notification_limiter.admit(now_impl())) {
    schedule_summary();
    return notify_outcome::folded;
  }
  // The counter makes each untagged notification distinct ("n1", "n2"), so none replaces another.
  const std::string fresh = "n" + std::to_string(++m_notification_count);
  show_notification_impl(
      desktop_notification{notification_id(request.tag, fresh),
                           plain_notification_text(request.title, notification_title_limit, false),
                           plain_notification_text(request.body, notification_body_limit, true),
                           notification_route(request.path)});
  return notify_outcome::shown;
}

bool shell::notifications_available() {
  return notifications_available_impl();
}

// Keeps at most one wake-up pending; further folded notifications only raise the count that it
// will report.
void shell::schedule_summary() {
  if (m_summary_scheduled) return;
  const auto wait = m_notification_limiter.summary_wait(now_impl());
  if (!wait) return;
  m_summary_scheduled = true;
  // Rounded up: a wake-up a little early would only have to wait again.
  const auto delay = std::chrono::ceil<std::chrono::milliseconds>(*wait);
  run_later_impl(delay, [this] {
    // Cleared first, or the call at the end of this function would return without scheduling
    // anything.
    m_summary_scheduled = false;
    const int folded = m_notification_limiter.take_summary(now_impl());
    // The count has already been taken, so if the service has gone by now these notifications are
    // dropped, not tried again.
    if (folded > 0 && notifications_available_impl())
      show_notification_impl(folded_summary(folded));
    schedule_summary();  // still waiting (woken early), or nothing left
  });
}

void shell::set_updater(std::unique_ptr<tervala::updater> u) {
  if (u) m_updater = std::move(u);
}

void shell::fire_ready() {
  if (m_ready_fired) return;
  // Set before the actions run, since new_window() refuses until it is true and the actions are
  // where windows get opened.
  m_ready_fired = true;
  for (auto& action : m_ready) action();
}

void shell::fire_activate(bool any_window_visible) {
  for (auto& listener : m_activate) listener(any_window_visible);
}

// The answer depends only on whether a listener is registered, not on what it did.
bool shell::fire_last_window_closed() {
  for (auto& listener : m_last_window_closed) listener();
  return !m_last_window_closed.empty();
}

std::optional<error_info> shell::take_quit_error() {
  auto e = std::move(m_quit_error);
  // A moved-from optional still holds a value, so without the reset a second call would return an
  // emptied error.
  m_quit_error.reset();
  return e;
}

}  // namespace tervala
