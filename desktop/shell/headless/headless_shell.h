// An in-process shell without a display, driven by tests: they open and close windows, make
// pages navigate and call bound services, activate the application, and read back what the host
// asked of the shell (theme, zoom, system browser, quit, relaunch).
#pragma once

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

  /// The last zoom factor applied (1.0 until set).
  double zoom() const { return m_zoom; }
  /// Every zoom factor applied, in order.
  const std::vector<double>& zoom_history() const { return m_zoom_history; }
  void detach() { m_shell = nullptr; }

 protected:
  void set_zoom_impl(double factor) override;

 private:
  headless_shell* m_shell;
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
  bool open() const { return m_open; }
  const window_options& options() const { return m_options; }
  const appearance_colour& background() const { return m_background; }

 private:
  headless_shell* m_shell;
  window_options m_options;
  appearance_colour m_background;
  std::shared_ptr<headless_page> m_page;
  bool m_open = true;
  bool m_visible = true;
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

 protected:
  status run_impl() override;
  void quit_impl() override;
  status relaunch_impl() override;
  result<std::shared_ptr<window>> new_window_impl(const window_options& options,
                                                  const appearance_colour& background) override;
  status set_theme_source_impl(std::string_view source) override;
  status open_in_browser_impl(const std::string& address) override;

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
};

}  // namespace tervala
