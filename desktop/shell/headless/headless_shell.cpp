/*
 * Stands in for a desktop by keeping what the host asks for in plain members, while a test plays
 * the user. A bridge call goes from the page, through its origin check, to the shell's dispatch
 * and on to the services. Pages and windows hold plain pointers to the shell, and a page loses its
 * pointer when its window closes. Delayed tasks run only inside advance(), on a clock that nothing
 * else moves.
 */
#include "headless_shell.h"

#include <algorithm>

namespace tervala {

bool headless_page::navigate(const std::string& url, bool user_gesture, frame_kind frame) {
  return ask_will_navigate(navigation_request{url, user_gesture, frame});
}

result<nlohmann::json> headless_page::call(const std::string& method, nlohmann::json args) {
  if (!m_shell) return make_error(shell_errors::not_running, "page is closed");
  // Goes through message text like a raw post, so it meets the same token and origin checks.
  const nlohmann::json message = {
      {"token", m_shell->bridge_token()}, {"method", method}, {"args", std::move(args)}};
  return post_message(message.dump());
}

result<nlohmann::json> headless_page::post_message(const std::string& message) {
  if (!m_shell) return make_error(shell_errors::not_running, "page is closed");
  // As in the real window: a document elsewhere has no bridge, whatever its message carries.
  if (!is_page_address(m_document)) {
    return make_error(shell_errors::refused_call, "call refused: not the page origin");
  }
  // The weak reference is only usable when a shared_ptr owns the page, as the window's constructor
  // arranges.
  return m_shell->dispatch(message, weak_from_this());
}

void headless_page::set_zoom_impl(double factor) {
  m_zoom = factor;
  m_zoom_history.push_back(factor);
}

headless_window::headless_window(headless_shell& owner, window_options options,
                                 appearance_colour background)
    : m_shell(&owner),
      m_options(std::move(options)),
      m_background(background),
      m_page(std::make_shared<headless_page>(owner)) {}

void headless_window::set_focused(bool focused) {
  m_focused = focused;
  // Losing the focus leaves a call for attention as it is.
  if (focused) m_urgent = false;
}

void headless_window::present() {
  ++m_presented;
  m_visible = true;
  set_focused(true);
}

void headless_window::close() {
  // A second close must not report the last window closed again.
  if (!m_open) return;
  // Cleared before window_closed(), which counts the open windows and must not find this one.
  m_open = false;
  m_page->detach();
  m_shell->window_closed();
}

headless_shell::headless_shell() = default;
headless_shell::~headless_shell() = default;

status headless_shell::run_impl() {
  if (m_run_failure) {
    auto e = std::move(*m_run_failure);
    // Used up by this run, so the next one succeeds.
    m_run_failure.reset();
    return e;
  }
  m_running = true;
  // There is no loop: the ready actions run here and the run ends straight after them.
  fire_ready();
  if (auto e = take_quit_error()) return *e;
  return ok();
}

void headless_shell::quit_impl() {
  m_quit = true;
}

status headless_shell::relaunch_impl() {
  m_relaunched_with = updater().apply_staged();
  m_quit = true;
  return ok();
}

result<std::shared_ptr<window>> headless_shell::new_window_impl(
    const window_options& options, const appearance_colour& background) {
  auto w = std::make_shared<headless_window>(*this, options, background);
  m_all.push_back(w);
  return std::static_pointer_cast<window>(w);
}

status headless_shell::set_theme_source_impl(std::string_view source) {
  m_theme_source = std::string(source);
  return ok();
}

status headless_shell::open_in_browser_impl(const std::string& address) {
  m_browser.push_back(address);
  return ok();
}

void headless_shell::show_notification_impl(const desktop_notification& n) {
  m_notifications.push_back(n);
}

void headless_shell::request_attention_impl() {
  for (auto& w : windows()) {
    if (!w->focused()) w->m_urgent = true;
  }
}

void headless_shell::run_later_impl(std::chrono::milliseconds delay, std::function<void()> fn) {
  m_tasks.push_back(task{m_now + delay, std::move(fn)});
}

void headless_shell::advance(std::chrono::milliseconds duration) {
  const auto end = m_now + duration;
  for (;;) {
    // Among equal due times the first in the list wins, so such tasks run in the order they were
    // queued.
    auto next = std::min_element(m_tasks.begin(), m_tasks.end(),
                                 [](const task& a, const task& b) { return a.due < b.due; });
    // A task due exactly at the end still runs.
    if (next == m_tasks.end() || next->due > end) break;
    // Never moves time back, even for a task queued with a negative delay.
    m_now = std::max(m_now, next->due);
    // Moved out and erased before the call, because the task may queue others and so reallocate
    // the list. Those run in the same advance if due in time: in advance(10 ms), a task at 4 ms
    // that queues one 5 ms later sees it run at 9 ms.
    auto fn = std::move(next->fn);
    m_tasks.erase(next);
    fn();
  }
  m_now = end;
}

bool headless_shell::click_notification(const std::string& id) {
  auto n = std::find_if(m_notifications.rbegin(), m_notifications.rend(),
                        [&](const desktop_notification& x) { return x.id == id; });
  if (n == m_notifications.rend()) return false;
  // Copied, since activating may show more notifications and invalidate the iterator.
  const std::string route = n->route;
  if (windows().empty()) activate();
  const auto open = windows();
  // The id was found, so this is still true even when activation opened no window.
  if (open.empty()) return true;
  open.back()->present();
  open.back()->headless()->show_route(route);
  return true;
}

void headless_shell::activate() {
  const auto open = windows();
  // Minimised windows are open but not visible, so with only those the listener hears false.
  fire_activate(std::any_of(open.begin(), open.end(), [](const auto& w) { return w->visible(); }));
}

std::vector<std::shared_ptr<headless_window>> headless_shell::windows() const {
  std::vector<std::shared_ptr<headless_window>> open;
  std::copy_if(m_all.begin(), m_all.end(), std::back_inserter(open),
               [](const auto& w) { return w->open(); });
  return open;
}

void headless_shell::window_closed() {
  if (!windows().empty()) return;
  // The shell quits unless the listener answers true.
  if (!fire_last_window_closed()) quit();
}

result<nlohmann::json> headless_shell::dispatch(const std::string& message,
                                                std::weak_ptr<page> caller) const {
  return services().handle_message(message, m_token, call_context(std::move(caller)));
}

}  // namespace tervala
