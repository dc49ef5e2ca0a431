// Internals of the GTK backend, shared by its source files and its test hooks only.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge_script.h"
#include "gtk_shell.h"
#include "hang_clock.h"
#include "host_gl.h"
#include "window_state.h"

namespace tervala {

class gtk_window;

/// The name of the script message handler behind `window.__tervala`.
inline constexpr const char* bridge_handler_name = "tervala";

struct gtk_shell::internals {
  gtk_shell_config config;
  GtkApplication* app = nullptr;
  WebKitWebContext* context = nullptr;
  GtkCssProvider* controls_css = nullptr;
  /// Known only to the top-frame bridge script: messages without it are refused.
  std::string token;
  bool started = false;  // this process is the running instance
  bool activated = false;
  bool quitting = false;
  bool relaunch = false;
  bool system_dark = false;
  bool dark = false;
  bool hardware_acceleration = true;
  host_without_gl without_gl;
  std::vector<std::shared_ptr<gtk_window>> windows;
  /// Timeouts of run_later_impl() still waiting, removed when the shell goes.
  std::vector<guint> timers;
};

/// The web page of a gtk_window.
class gtk_page final : public page, public std::enable_shared_from_this<gtk_page> {
 public:
  gtk_page(gtk_shell& shell, gtk_window& window, WebKitWebView* view);
  ~gtk_page() override;

  WebKitWebView* view() const { return m_view; }
  gtk_window* owner() const { return m_window; }
  double zoom() const { return m_zoom; }
  /// Forgets the view and window once the window is destroyed.
  void detach();
  void connect();
  /// The user chose to wait for a page that stopped answering.
  void wait_for_answer();
  /// Ends the web process and loads the page again with code widgets paused for that load.
  void reload_with_widgets_paused();

 protected:
  void set_zoom_impl(double factor) override;
  void show_route_impl(const std::string& route) override;

 private:
  /// Opens the pending route once a document of the page origin has loaded.
  void apply_pending_route();
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision*, WebKitPolicyDecisionType,
                                   gpointer);
  static gboolean on_script_message(WebKitUserContentManager*, JSCValue*, WebKitScriptMessageReply*,
                                    gpointer);
  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                  WebKitHitTestResult*, gpointer);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                        gpointer);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent, gpointer);
  static void on_responsive_changed(GObject*, GParamSpec*, gpointer);
  static gboolean on_watch_tick(gpointer);
  /// Pings the page when no ping is out, and offers a way out when it is overdue.
  void watch();
  /// Ignores the answers to pings already sent and starts the hang clock afresh.
  void forget_pings();
  /// Asks the page whether the user's navigation is its own or a frame's, then decides it.
  void decide_user_navigation(WebKitPolicyDecision* decision, navigation_request request);

  gtk_shell* m_shell;
  gtk_window* m_window;
  WebKitWebView* m_view;
  double m_zoom = 1.0;
  int m_crash_reloads = 0;
  // Watching for a page that stopped answering (a widget's code in an endless loop stops the
  // whole web process, and the engine's own report may never trip).
  hang_clock m_hang;
  guint m_watch_timer = 0;
  unsigned m_ping_generation = 0;  // answers to pings of an earlier web process are ignored
  bool m_paused_load = false;      // the load in progress runs with code widgets paused
  bool m_committed = false;        // a document is there to answer (not a process starting)
  bool m_loading = true;
  std::string m_pending_route;  // to open once the document in progress has loaded
};

class gtk_window final : public window, public std::enable_shared_from_this<gtk_window> {
 public:
  gtk_window(gtk_shell& shell, const window_options& options, const appearance_colour& background);
  ~gtk_window() override;

  /// Builds and shows the window and starts loading its page.
  void open();

  std::shared_ptr<tervala::page> page() const override { return m_page; }
  std::shared_ptr<gtk_page> gtk() const { return m_page; }
  bool visible() const override;
  void close() override;

  GtkWindow* widget() const { return m_window; }
  bool destroyed() const { return m_window == nullptr; }
  /// Follows the appearance: background before paint.
  void apply_appearance(bool dark);
  /// Pushes the title-bar custom properties to the page (after zoom or state changes).
  void update_title_bar_properties();
  /// Starts a move (clicks == 1) or toggles maximise (clicks >= 2) for the press in progress.
  void begin_drag(int clicks);
  void toggle_maximize();
  const std::string& start_url() const { return m_start_url; }
  /// (Re)installs the bridge script for the loads that follow; with `widgets_paused` the page
  /// learns that its code widgets are paused.
  void install_bridge(bool widgets_paused);
  /// Asks the user what to do about the page that stopped answering (once; no-op when shown).
  void offer_reload();
  /// Takes the offer away (the page answered after all).
  void withdraw_offer();
  /// The dialog of the offer, while it is shown.
  GtkWidget* offer() const { return m_offer; }

 private:
  static gboolean on_configure(GtkWidget*, GdkEventConfigure*, gpointer);
  static gboolean on_window_state(GtkWidget*, GdkEventWindowState*, gpointer);
  static void on_destroy(GtkWidget*, gpointer);
  static gboolean on_button_press(GtkWidget*, GdkEventButton*, gpointer);
  static gboolean on_button_release(GtkWidget*, GdkEventButton*, gpointer);
  static gboolean on_save_timer(gpointer);
  static void on_offer_response(GtkDialog*, gint, gpointer);
  static void on_active_changed(GObject*, GParamSpec*, gpointer);

  GtkWidget* build_controls();
  void restore_state();
  void remember_geometry();
  void schedule_save();
  void save_now();
  title_bar_metrics metrics() const;

  gtk_shell* m_shell;
  window_options m_options;
  appearance_colour m_background;
  std::string m_start_url;
  GtkWindow* m_window = nullptr;
  GtkWidget* m_controls = nullptr;
  GtkWidget* m_maximize_button = nullptr;
  GtkCssProvider* m_background_css = nullptr;
  WebKitUserContentManager* m_content = nullptr;
  GtkWidget* m_offer = nullptr;
  std::shared_ptr<gtk_page> m_page;
  std::filesystem::path m_state_file;
  window_state m_state;
  guint m_save_timer = 0;
  bool m_dirty = false;
  bool m_iconified = false;
  // The press that a drag region asks to turn into a window move.
  guint m_press_button = 0;
  guint32 m_press_time = 0;
  double m_press_x = 0, m_press_y = 0;
  bool m_pressed = false;
};

/// Runs `fn` on the main thread: at once when already there, otherwise as soon as it is idle.
void run_on_main(std::function<void()> fn);
/// Runs `fn` on the main thread as a separate task, after the current one returns.
void post_to_main(std::function<void()> fn);

}  // namespace tervala
