// An in-process shell without a display, driven by tests: they open and close windows, make
// pages navigate and call bound services, activate the application, and read back what the host
// asked of the shell (theme, zoom, system browser, quit, relaunch, notifications and the
// windows' calls for attention). Time stands still until a test moves it on.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../shell.h"

namespace tervala {

class headless_shell;

class headless_page final : public page, public std::enable_shared_from_this<headless_page> {
 public:
  explicit headless_page(headless_shell& owner) : m_shell(&owner) {}

  /// Asks the will-navigate listener as the engine would; true when the page may go there.
  bool navigate(const std::string& url, bool user_gesture, frame_kind frame = frame_kind::main);
  /// Calls "Service.Method" as the page's bridge script does (with the bridge token).
  result<nlohmann::json> call(const std::string& method, nlohmann::json args);
  /// Posts a raw bridge message, as any frame of the page could.
  result<nlohmann::json> post_message(const std::string& message);
  /// The address of the document the page shows ("tervala://localhost/" until set). Calls
  /// from a document that is not of the page origin are refused.
  void set_document(std::string address) { m_document = std::move(address); }
  const std::string& document() const { return m_document; }

  /// The last zoom factor applied (1.0 until set).
  double zoom() const { return m_zoom; }
  /// Every zoom factor applied, in order.
  const std::vector<double>& zoom_history() const { return m_zoom_history; }
  /// Every route opened inside the page, in order.
  const std::vector<std::string>& routes() const { return m_routes; }
  void detach() { m_shell = nullptr; }

 protected:
  void set_zoom_impl(double factor) override;
  void show_route_impl(const std::string& route) override { m_routes.push_back(route); }

 private:
  headless_shell* m_shell;
  std::string m_document = "tervala://localhost/";
  std::vector<std::string> m_routes;
  double m_zoom = 1.0;
  std::vector<double> m_zoom_history;
};

class headless_window final : public window {
 public:
  headless_window(headless_shell& owner, window_options options, appearance_colour background);

  std::shared_ptr<tervala::page> page() const override { return m_page; }
  std::shared_ptr<headless_page> headless() const { return m_page; }
  bool visible() const override { return m_open && m_visible; }
  void close() override;

  /// Simulates minimising (false) and restoring (true) the window.
  void set_visible(bool visible) { m_visible = visible; }
  /// Simulates the window gaining (true) or losing the focus; gaining it ends a call for
  /// attention. Windows open focused.
  void set_focused(bool focused);
  bool focused() const { return m_focused; }
  /// True while the window asks for attention.
  bool urgent() const { return m_urgent; }
  /// Brings the window forward and focuses it, as a click on a notification does.
  void present();
  int presented() const { return m_presented; }
  bool open() const { return m_open; }
  const window_options& options() const { return m_options; }
  const appearance_colour& background() const { return m_background; }

 private:
  friend class headless_shell;
  headless_shell* m_shell;
  window_options m_options;
  appearance_colour m_background;
  std::shared_ptr<headless_page> m_page;
  bool m_open = true;
  bool m_visible = true;
  bool m_focused = true;
  bool m_urgent = false;
  int m_presented = 0;
};

class headless_shell final : public shell {
 public:
  headless_shell();
  ~headless_shell() override;

  /// Makes the next run() fail with `error` before anything is ready.
  void fail_next_run(error_info error) { m_run_failure = std::move(error); }
  /// Simulates the user activating the application again.
  void activate();

  /// Windows still open, oldest first.
  std::vector<std::shared_ptr<headless_window>> windows() const;
  /// Every window ever opened, oldest first.
  const std::vector<std::shared_ptr<headless_window>>& opened_windows() const { return m_all; }
  const std::string& theme_source() const { return m_theme_source; }
  const std::vector<std::string>& browser_opened() const { return m_browser; }
  bool running() const { return m_running; }
  bool quit_requested() const { return m_quit; }
  const std::optional<std::string>& relaunched_with() const { return m_relaunched_with; }
  const std::string& bridge_token() const { return m_token; }

  /// Makes the desktop have a notification service (true until set) or none.
  void set_notification_service(bool present) { m_notification_service = present; }
  /// Every notification shown, in order (a repeat of an id shows again, as a replacement).
  const std::vector<desktop_notification>& notifications() const { return m_notifications; }
  /// Clicks the last notification shown with `id`: the newest open window comes forward on its
  /// route; with none open the application is activated first. False when there is no such id.
  bool click_notification(const std::string& id);
  /// Moves time on by `duration`, running the tasks that fall due on the way.
  void advance(std::chrono::milliseconds duration);
  /// Tasks waiting to run.
  std::size_t pending_tasks() const { return m_tasks.size(); }

 protected:
  status run_impl() override;
  void quit_impl() override;
  status relaunch_impl() override;
  result<std::shared_ptr<window>> new_window_impl(const window_options& options,
                                                  const appearance_colour& background) override;
  status set_theme_source_impl(std::string_view source) override;
  status open_in_browser_impl(const std::string& address) override;
  bool notifications_available_impl() override { return m_notification_service; }
  void show_notification_impl(const desktop_notification& n) override;
  void request_attention_impl() override;
  void run_later_impl(std::chrono::milliseconds delay, std::function<void()> fn) override;
  std::chrono::steady_clock::time_point now_impl() const override { return m_now; }

 private:
  friend class headless_page;
  friend class headless_window;
  void window_closed();
  result<nlohmann::json> dispatch(const std::string& message, std::weak_ptr<page> caller) const;

  std::optional<error_info> m_run_failure;
  std::vector<std::shared_ptr<headless_window>> m_all;
  std::string m_theme_source = "system";
  std::vector<std::string> m_browser;
  std::optional<std::string> m_relaunched_with;
  std::string m_token = "headless-bridge-token";
  bool m_running = false;
  bool m_quit = false;
  bool m_notification_service = true;
  std::vector<desktop_notification> m_notifications;
  struct task {
    std::chrono::steady_clock::time_point due;
    std::function<void()> fn;
  };
  std::vector<task> m_tasks;
  // Any fixed start: only differences count.
  std::chrono::steady_clock::time_point m_now{std::chrono::hours(1000)};
};

}  // namespace tervala
