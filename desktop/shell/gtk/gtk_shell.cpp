#include "gtk_shell.h"

#include <dirent.h>
#include <glib-unix.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "app_icon.h"
#include "gtk_internal.h"
#include "page_scheme.h"
#include "runtime_dir.h"

namespace tervala {

namespace {

// Window buttons drawn over a page with a hidden title bar.
constexpr const char* controls_css = R"CSS(
.tervala-window-controls button {
  min-width: 24px;
  min-height: 24px;
  padding: 0;
  margin: 0;
  border: none;
  border-radius: 999px;
  background: alpha(currentColor, 0.08);
  box-shadow: none;
}
.tervala-window-controls button:hover { background: alpha(currentColor, 0.16); }
.tervala-window-controls button:active { background: alpha(currentColor, 0.26); }
)CSS";

std::string random_token() {
  unsigned char bytes[32];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const auto n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n <= 0) continue;  // EINTR; getrandom only fails before the pool is seeded
    got += static_cast<std::size_t>(n);
  }
  static constexpr char hex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token.push_back(hex[b >> 4]);
    token.push_back(hex[b & 15]);
  }
  return token;
}

bool gpu_present() {
  DIR* dir = ::opendir("/dev/dri");
  if (!dir) return false;
  bool found = false;
  while (auto* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, "renderD", 7) == 0) {
      found = true;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

bool theme_is_dark() {
  gboolean prefer_dark = FALSE;
  gchar* theme = nullptr;
  g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &prefer_dark,
               "gtk-theme-name", &theme, nullptr);
  const bool dark_theme = theme && g_str_has_suffix(theme, "-dark");
  g_free(theme);
  return prefer_dark || dark_theme;
}

// The application icon for the window list and the window switcher.
void set_window_icon() {
  constexpr int size = 128;
  cairo_surface_t* surface = draw_app_icon(size);
  if (GdkPixbuf* pixbuf = gdk_pixbuf_get_from_surface(surface, 0, 0, size, size)) {
    gtk_window_set_default_icon(pixbuf);
    g_object_unref(pixbuf);
  }
  cairo_surface_destroy(surface);
}

// Releases the bus name before a relaunch, so the new process becomes the running instance
// instead of handing its activation to this one as it goes.
void leave_session_bus() {
  if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
    g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
  }
}

}  // namespace

void run_on_main(std::function<void()> fn) {
  if (g_main_context_is_owner(g_main_context_default())) {
    fn();
    return;
  }
  post_to_main(std::move(fn));
}

void post_to_main(std::function<void()> fn) {
  auto* task = new std::function<void()>(std::move(fn));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<std::function<void()>*>(data))();
        return G_SOURCE_REMOVE;
      },
      task, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

gtk_shell::gtk_shell(gtk_shell_config config) : m_internals(std::make_unique<internals>()) {
  m_internals->config = std::move(config);
  m_internals->token = random_token();
  // The bridge script uses this for window moves in drag regions.
  service internal("_shell");
  internal.method("BeginDrag", [](const call_context& context, int clicks) {
    auto page = std::dynamic_pointer_cast<gtk_page>(context.page());
    if (page && page->owner()) page->owner()->begin_drag(clicks);
  });
  (void)bind_internal(std::move(internal));
}

gtk_shell::~gtk_shell() {
  for (guint id : m_internals->timers) g_source_remove(id);
  m_internals->windows.clear();
  if (m_internals->controls_css) g_object_unref(m_internals->controls_css);
  if (m_internals->context) g_object_unref(m_internals->context);
  if (m_internals->app) g_object_unref(m_internals->app);
}

result<nlohmann::json> gtk_shell::dispatch(std::string_view message,
                                           std::weak_ptr<page> caller) const {
  return services().handle_message(message, m_internals->token, call_context(std::move(caller)));
}

status gtk_shell::run_impl() {
  auto& in = *m_internals;
  if (in.app) return make_error(shell_errors::platform, "the shell is already running");
  in.started = in.activated = in.quitting = in.relaunch = false;
  ensure_runtime_dir(in.config.app_name + "-runtime");
  g_set_prgname(in.config.app_id.c_str());
  // Once per process: GLib warns when it is set again (a second run of the loop).
  if (g_strcmp0(g_get_application_name(), in.config.app_name.c_str()) != 0)
    g_set_application_name(in.config.app_name.c_str());
  // Decided before GTK and WebKit initialise: without a GPU they are kept from setting up GL.
  in.hardware_acceleration = gpu_present();
  if (!in.hardware_acceleration && !in.context) in.without_gl.apply();
  if (!gtk_init_check(nullptr, nullptr)) {
    in.without_gl.restore();
    return make_error(shell_errors::platform, "cannot open the display");
  }
  // Both halves of the window class are the application id, as the desktop entry's
  // StartupWMClass and file name are, so desktops group the window with its entry (set after
  // GTK's start, which sets the class from the program name).
  gdk_set_program_class(in.config.app_id.c_str());
  if (!g_application_id_is_valid(in.config.app_id.c_str())) {
    return make_error(shell_errors::invalid_argument,
                      "invalid application id: " + in.config.app_id);
  }
  in.app = gtk_application_new(in.config.app_id.c_str(), G_APPLICATION_DEFAULT_FLAGS);
  auto on = [this](const char* signal, void (*fn)(GApplication*, gpointer)) {
    g_signal_connect(m_internals->app, signal, G_CALLBACK(fn), this);
  };
  on("startup", [](GApplication*, gpointer self) { static_cast<gtk_shell*>(self)->on_startup(); });
  on("activate",
     [](GApplication*, gpointer self) { static_cast<gtk_shell*>(self)->on_activate(); });
  on("shutdown",
     [](GApplication*, gpointer self) { static_cast<gtk_shell*>(self)->on_shutdown(); });

  // A termination request from the session ends the application like any other quit, so window
  // state is saved and a staged update is put in place.
  std::vector<guint> signal_sources;
  for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
    signal_sources.push_back(g_unix_signal_add(
        signo,
        [](gpointer self) -> gboolean {
          static_cast<gtk_shell*>(self)->quit();
          return G_SOURCE_CONTINUE;
        },
        this));
  }
  const int code = g_application_run(G_APPLICATION(in.app), 0, nullptr);
  for (guint id : signal_sources) g_source_remove(id);
  in.without_gl.restore();  // another instance was running, or the start-up failed

  const bool primary = in.started;
  const bool relaunch = in.relaunch;
  in.windows.clear();
  g_object_unref(in.app);
  in.app = nullptr;

  auto quit_error = take_quit_error();
  if (!primary) {
    // Another instance runs and was activated instead; its staged update is its own.
    if (quit_error) return *quit_error;
    if (code != 0) return make_error(shell_errors::platform, "the application failed to start");
    return ok();
  }
  // As the process ends, whatever ended it: a staged update goes in place now.
  const std::string next = updater().apply_staged();
  if (quit_error) return *quit_error;
  if (relaunch) {
    if (next.empty())
      return make_error(shell_errors::platform, "cannot find the executable to relaunch");
    leave_session_bus();
    char* argv[] = {const_cast<char*>(next.c_str()), nullptr};
    ::execv(next.c_str(), argv);
    return make_error(shell_errors::platform,
                      "cannot relaunch " + next + ": " + std::string(std::strerror(errno)));
  }
  return ok();
}

void gtk_shell::on_startup() {
  auto& in = *m_internals;
  in.started = true;
  // Windows come and go; the application lives until it is told to quit.
  g_application_hold(G_APPLICATION(in.app));

  in.system_dark = theme_is_dark();
  in.dark = in.system_dark;

  // Made once per process: a second run of the loop keeps the same web context and styles.
  if (!in.context) {
    const auto& name = in.config.app_name;
    gchar* data = g_build_filename(g_get_user_data_dir(), name.c_str(), nullptr);
    gchar* cache = g_build_filename(g_get_user_cache_dir(), name.c_str(), nullptr);
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data, "base-cache-directory", cache, nullptr);
    g_free(data);
    g_free(cache);
    in.context = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    // WebKit has made (or, without a GPU, failed to make) its display: the network and web
    // processes, started from here on, get the environment as it was.
    in.without_gl.restore();
    webkit_web_context_set_sandbox_enabled(in.context, TRUE);
    // A single-page client: a moderate resource cache, not a web browser's large one.
    webkit_web_context_set_cache_model(in.context, WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
    register_page_scheme(in.context, *this);

    in.controls_css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(in.controls_css, controls_css, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(in.controls_css),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  set_window_icon();

  static const GActionEntry actions[] = {
      {"quit",
       [](GSimpleAction*, GVariant*, gpointer self) { static_cast<gtk_shell*>(self)->quit(); },
       nullptr,
       nullptr,
       nullptr,
       {}},
      // The default action of every notification, with the route it leads to. Anyone on the
      // session bus can activate an application's actions: the page checks the route again.
      {"open-notification",
       [](GSimpleAction*, GVariant* route, gpointer self) {
         static_cast<gtk_shell*>(self)->open_notification(
             route ? g_variant_get_string(route, nullptr) : "");
       },
       "s",
       nullptr,
       nullptr,
       {}},
  };
  g_action_map_add_action_entries(G_ACTION_MAP(in.app), actions, G_N_ELEMENTS(actions), this);
  const char* quit_keys[] = {"<Primary>q", nullptr};
  gtk_application_set_accels_for_action(in.app, "app.quit", quit_keys);
}

void gtk_shell::on_activate() {
  auto& in = *m_internals;
  if (!in.activated) {
    in.activated = true;
    fire_ready();
    return;
  }
  std::shared_ptr<gtk_window> shown;
  for (auto& w : in.windows) {
    if (w->visible()) shown = w;
  }
  // Being activated brings the application forward, as the system does elsewhere.
  if (shown) gtk_window_present(shown->widget());
  fire_activate(shown != nullptr);
}

void gtk_shell::on_shutdown() {
  auto& in = *m_internals;
  in.quitting = true;
  for (auto& w : std::vector(in.windows)) w->close();
}

void gtk_shell::quit_impl() {
  run_on_main([this] {
    auto& in = *m_internals;
    if (!in.app || in.quitting) return;
    in.quitting = true;
    for (auto& w : std::vector(in.windows)) w->close();
    g_application_quit(G_APPLICATION(in.app));
  });
}

status gtk_shell::relaunch_impl() {
  if (!m_internals->app) return make_error(shell_errors::not_running, "the shell is not running");
  // A task of its own even on the main thread: a page's call that asks for the relaunch is
  // answered first, and its web view is not destroyed under its own message handler.
  post_to_main([this] {
    m_internals->relaunch = true;
    quit_impl();
  });
  return ok();
}

result<std::shared_ptr<window>> gtk_shell::new_window_impl(const window_options& options,
                                                           const appearance_colour& background) {
  auto& in = *m_internals;
  if (!in.app || !in.context)
    return make_error(shell_errors::not_running, "the shell is not running");
  auto w = std::make_shared<gtk_window>(*this, options, background);
  in.windows.push_back(w);
  w->open();
  return std::static_pointer_cast<window>(w);
}

void gtk_shell::window_destroyed() {
  auto& in = *m_internals;
  // Keep the destroyed window alive until its signal handlers have returned.
  std::vector<std::shared_ptr<gtk_window>> gone;
  std::erase_if(in.windows, [&](const auto& w) {
    if (!w->destroyed()) return false;
    gone.push_back(w);
    return true;
  });
  post_to_main([gone = std::move(gone)] {});
  if (in.quitting || !in.windows.empty()) return;
  if (!fire_last_window_closed()) quit();
}

status gtk_shell::set_theme_source_impl(std::string_view source) {
  run_on_main([this, source = std::string(source)] {
    auto& in = *m_internals;
    in.dark = source == "dark" || (source == "system" && in.system_dark);
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme",
                 in.dark ? TRUE : FALSE, nullptr);
    for (auto& w : in.windows) w->apply_appearance(in.dark);
  });
  return ok();
}

namespace {

// A call to the session bus or a service on it, with a short wait: a page call waits for it.
GVariant* ask_bus(GDBusConnection* bus, const char* name, const char* path, const char* interface,
                  const char* method, GVariant* args) {
  return g_dbus_connection_call_sync(bus, name, path, interface, method, args, nullptr,
                                     G_DBUS_CALL_FLAGS_NONE, 1000, nullptr, nullptr);
}

bool name_owned(GDBusConnection* bus, const char* name) {
  GVariant* reply = ask_bus(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                            "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name));
  if (!reply) return false;
  gboolean owned = FALSE;
  g_variant_get(reply, "(b)", &owned);
  g_variant_unref(reply);
  return owned;
}

// The services GNotification sends through outside a sandbox, in the order it prefers them.
constexpr const char* gtk_notifications = "org.gtk.Notifications";
constexpr const char* fdo_notifications = "org.freedesktop.Notifications";

// GNotification hands the body to the freedesktop service as it is, and such a service may
// read it as markup; the GTK one shows it as text.
bool body_read_as_markup(GDBusConnection* bus) {
  if (name_owned(bus, gtk_notifications)) return false;
  GVariant* reply = ask_bus(bus, fdo_notifications, "/org/freedesktop/Notifications",
                            fdo_notifications, "GetCapabilities", nullptr);
  if (!reply) return false;
  bool markup = false;
  GVariantIter* caps = nullptr;
  g_variant_get(reply, "(as)", &caps);
  const gchar* cap = nullptr;
  while (caps && g_variant_iter_loop(caps, "&s", &cap))
    markup = markup || g_str_equal(cap, "body-markup");
  if (caps) g_variant_iter_free(caps);
  g_variant_unref(reply);
  return markup;
}

}  // namespace

bool gtk_shell::notifications_available_impl() {
  auto& in = *m_internals;
  GDBusConnection* bus =
      in.app ? g_application_get_dbus_connection(G_APPLICATION(in.app)) : nullptr;
  if (!bus) return false;
  if (name_owned(bus, gtk_notifications) || name_owned(bus, fdo_notifications)) return true;
  // Not running, but started by the bus on demand.
  bool activatable = false;
  if (GVariant* reply = ask_bus(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus", "ListActivatableNames", nullptr)) {
    GVariantIter* names = nullptr;
    g_variant_get(reply, "(as)", &names);
    const gchar* name = nullptr;
    while (names && g_variant_iter_loop(names, "&s", &name)) {
      activatable = activatable || g_str_equal(name, gtk_notifications) ||
                    g_str_equal(name, fdo_notifications);
    }
    if (names) g_variant_iter_free(names);
    g_variant_unref(reply);
  }
  return activatable;
}

void gtk_shell::show_notification_impl(const desktop_notification& n) {
  auto& in = *m_internals;
  if (!in.app) return;
  GNotification* notification = g_notification_new(n.title.c_str());
  if (!n.body.empty()) {
    // Plain text: escaped for a service that would read it as markup.
    GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(in.app));
    gchar* body = bus && body_read_as_markup(bus) ? g_markup_escape_text(n.body.c_str(), -1)
                                                  : g_strdup(n.body.c_str());
    g_notification_set_body(notification, body);
    g_free(body);
  }
  // The icon the desktop entry names, which the icon theme finds under the application id.
  GIcon* icon = g_themed_icon_new(in.config.app_id.c_str());
  g_notification_set_icon(notification, icon);
  g_object_unref(icon);
  g_notification_set_priority(notification, G_NOTIFICATION_PRIORITY_HIGH);
  g_notification_set_default_action_and_target_value(notification, "app.open-notification",
                                                     g_variant_new_string(n.route.c_str()));
  g_application_send_notification(G_APPLICATION(in.app), n.id.c_str(), notification);
  g_object_unref(notification);
}

void gtk_shell::open_notification(const std::string& route) {
  auto& in = *m_internals;
  // No window left: the host opens its main window as it does when activated.
  if (in.windows.empty()) fire_activate(false);
  if (in.windows.empty()) return;
  std::shared_ptr<gtk_window> target = in.windows.back();
  for (auto& w : in.windows) {
    if (w->visible()) target = w;
  }
  if (target->widget()) gtk_window_present_with_time(target->widget(), GDK_CURRENT_TIME);
  target->gtk()->show_route(route);
}

void gtk_shell::request_attention_impl() {
  for (auto& w : m_internals->windows) {
    if (w->widget() && !gtk_window_is_active(w->widget()))
      gtk_window_set_urgency_hint(w->widget(), TRUE);
  }
}

void gtk_shell::run_later_impl(std::chrono::milliseconds delay, std::function<void()> fn) {
  struct task {
    gtk_shell* shell;
    guint id = 0;
    std::function<void()> fn;
  };
  auto* t = new task{this, 0, std::move(fn)};
  t->id = g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(std::max<std::int64_t>(0, delay.count())),
      [](gpointer data) -> gboolean {
        auto* t = static_cast<task*>(data);
        std::erase(t->shell->m_internals->timers, t->id);
        t->fn();
        return G_SOURCE_REMOVE;
      },
      t, [](gpointer data) { delete static_cast<task*>(data); });
  m_internals->timers.push_back(t->id);
}

status gtk_shell::open_in_browser_impl(const std::string& address) {
  post_to_main([address] {
    // Asynchronous, so a slow browser start never holds up the window. No browser configured
    // is not an error the page can act on: the address is then simply not opened.
    g_app_info_launch_default_for_uri_async(
        address.c_str(), nullptr, nullptr,
        [](GObject*, GAsyncResult* result, gpointer) {
          GError* error = nullptr;
          if (!g_app_info_launch_default_for_uri_finish(result, &error)) g_clear_error(&error);
        },
        nullptr);
  });
  return ok();
}

}  // namespace tervala
