// The Linux shell: GTK 3 windows with a WebKitGTK 4.1 web view. The page root is served under
// "tervala://localhost/", pages reach bound services through `window.__tervala`, and the
// web view's storage lives in the user's XDG data and cache folders under the app name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "../shell.h"

namespace tervala {

struct gtk_shell_config {
  /// Folder name under the XDG data, cache and state folders.
  std::string app_name;
  /// Application identifier: one instance runs per user; launching again activates it.
  std::string app_id;
};

class gtk_shell final : public shell {
 public:
  explicit gtk_shell(gtk_shell_config config);
  ~gtk_shell() override;

  /// The backend's GTK-side state (gtk_internal.h).
  struct internals;
  internals& backend() { return *m_internals; }
  /// A bridge message from one of this shell's pages.
  result<nlohmann::json> dispatch(std::string_view message, std::weak_ptr<page> caller) const;
  /// The registered page root.
  const page_root& page_files() const { return root(); }
  /// Called by a window as it goes away.
  void window_destroyed();

 protected:
  status run_impl() override;
  void quit_impl() override;
  status relaunch_impl() override;
  result<std::shared_ptr<window>> new_window_impl(const window_options& options,
                                                  const appearance_colour& background) override;
  status set_theme_source_impl(std::string_view source) override;
  status open_in_browser_impl(const std::string& address) override;
  bool notifications_available_impl() override;
  void show_notification_impl(const desktop_notification& n) override;
  void request_attention_impl() override;
  void run_later_impl(std::chrono::milliseconds delay, std::function<void()> fn) override;

 private:
  /// A click on one of the application's notifications: the window comes forward on `route`.
  void open_notification(const std::string& route);
  void on_startup();
  void on_activate();
  void on_shutdown();

  std::unique_ptr<internals> m_internals;
};

}  // namespace tervala
