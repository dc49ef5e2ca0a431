#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "gtk_internal.h"

namespace tervala {

namespace {

// The floating-point divisor matters, since GDK wants channels from 0 to 1: 51 becomes 0.2 and 255
// becomes 1.0. Alpha is fixed at opaque.
GdkRGBA to_rgba(const rgb_colour& c) {
  return GdkRGBA{c.r / 255.0, c.g / 255.0, c.b / 255.0, 1.0};
}

std::string to_css(const rgb_colour& c) {
  // Room for '#', six hex digits and the terminating null, so channels must stay within 0 to 255:
  // 255, 128, 0 gives "#ff8000".
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.r, c.g, c.b);
  return buffer;
}

// "/" and other relative addresses resolve against the page origin.
std::string resolve_start_url(const std::string& url) {
  // With no base address given, g_uri_is_valid() accepts absolute addresses only. So "/inbox" and
  // "inbox" both end up as "/inbox" under the origin, an empty string gives the origin's root, and
  // an address with a scheme of its own is returned unchanged.
  const std::string origin = std::string(page_scheme) + "://" + std::string(page_host);
  if (url.starts_with("/")) return origin + url;
  if (g_uri_is_valid(url.c_str(), G_URI_FLAGS_NONE, nullptr)) return url;
  return origin + "/" + url;
}

// True for an address of the page origin: the shell's scheme, its host, no port, no user.
bool on_page_origin(const char* address) {
  // A view that has loaded nothing yet may have no address; that counts as foreign, as does one
  // that does not parse.
  if (!address) return false;
  GUri* uri = g_uri_parse(address, G_URI_FLAGS_ENCODED, nullptr);
  if (!uri) return false;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  // GLib reports a missing port as -1, so even an explicit port fails the test. The scheme is
  // compared without regard to case, the host exactly.
  const bool ours = scheme && g_ascii_strcasecmp(scheme, std::string(page_scheme).c_str()) == 0 &&
                    host && std::string_view(host) == page_host && g_uri_get_port(uri) == -1 &&
                    !g_uri_get_userinfo(uri);
  // scheme and host point into uri, so the verdict has to be computed before this releases it.
  g_uri_unref(uri);
  return ours;
}

// A saved position counts only if enough of the window would land on a monitor that is still
// connected; otherwise the window is centred.
bool lands_on_a_monitor(int x, int y, int width, int height) {
  // Tests the overlap with each monitor in turn; a window spread over two monitors needs 48 pixels
  // in both directions on one of them.
  GdkDisplay* display = gdk_display_get_default();
  constexpr int needed = 48;
  for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i) {
    GdkRectangle area;
    gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
    // The overlap runs from the larger left edge to the smaller right edge. On a monitor spanning
    // 0 to 1920, a window at x = 1900 that is 800 wide gives 1920 - 1900 = 20, which is too
    // little; a window wholly outside gives a negative number.
    const int w = std::min(x + width, area.x + area.width) - std::max(x, area.x);
    const int h = std::min(y + height, area.y + area.height) - std::max(y, area.y);
    if (w >= needed && h >= needed) return true;
  }
  return false;
}

// The default size shrinks to a small screen's work area, never below the minimum.
window_size fit_to_screen(window_size size, window_size minimum) {
  // A display need not name a primary monitor, so the first one stands in; with no monitor at all
  // the requested size is returned as it is.
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor && gdk_display_get_n_monitors(display) > 0)
    monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return size;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  // The minimum is applied last and so wins over the screen: a width of 1200 on a 1000 wide work
  // area becomes 1000, but with a minimum of 1100 it becomes 1100.
  return {std::max(minimum.width, std::min(size.width, area.width)),
          std::max(minimum.height, std::min(size.height, area.height))};
}

GtkWidget* window_button(const char* icon, const char* label) {
  GtkWidget* button = gtk_button_new_from_icon_name(icon, GTK_ICON_SIZE_MENU);
  // Clicking a window button leaves the keyboard focus in the page. The button shows an icon and
  // no text, so the label is set both as tooltip and as the name screen readers use.
  gtk_widget_set_can_focus(button, FALSE);
  gtk_widget_set_valign(button, GTK_ALIGN_CENTER);
  gtk_widget_set_tooltip_text(button, label);
  atk_object_set_name(gtk_widget_get_accessible(button), label);
  return button;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Page

gtk_page::gtk_page(gtk_shell& shell, gtk_window& window, WebKitWebView* view)
    : m_shell(&shell), m_window(&window), m_view(view) {
  // A reference of the page's own, besides the one the container takes later. It keeps m_view
  // valid while the widget tree is torn down, until detach() gives it back.
  g_object_ref(m_view);
}

gtk_page::~gtk_page() {
  // Does nothing if the window's destruction has already detached the page.
  detach();
}

void gtk_page::connect() {
  g_signal_connect(m_view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(m_view, "context-menu", G_CALLBACK(on_context_menu), this);
  g_signal_connect(m_view, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  g_signal_connect(m_view, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(m_view, "notify::is-web-process-responsive", G_CALLBACK(on_responsive_changed),
                   this);
  m_watch_timer = g_timeout_add_seconds(1, on_watch_tick, this);
  // Pages never get windows of their own (target=_blank, window.open).
  g_signal_connect(m_view, "create",
                   G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*, gpointer) -> GtkWidget* {
                     return nullptr;
                   }),
                   this);
  const std::string signal =
      std::string("script-message-with-reply-received::") + bridge_handler_name;
  g_signal_connect(webkit_web_view_get_user_content_manager(m_view), signal.c_str(),
                   G_CALLBACK(on_script_message), this);
}

void gtk_page::detach() {
  if (m_watch_timer) g_source_remove(std::exchange(m_watch_timer, 0));
  if (!m_view) return;
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(m_view), this);
  g_signal_handlers_disconnect_by_data(m_view, this);
  g_object_unref(m_view);
  m_view = nullptr;
  m_window = nullptr;
}

void gtk_page::set_zoom_impl(double factor) {
  // The task may run after the caller has returned, so it holds a weak pointer and drops the
  // change if the page or its view has gone. m_zoom is set before the title-bar update, which
  // reads it back through zoom().
  run_on_main([weak = weak_from_this(), factor] {
    auto self = weak.lock();
    if (!self || !self->m_view) return;
    self->m_zoom = factor;
    webkit_web_view_set_zoom_level(self->m_view, factor);
    if (self->m_window) self->m_window->update_title_bar_properties();
  });
}

gboolean gtk_page::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer data) {
  auto* self = static_cast<gtk_page*>(data);
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;  // responses: the engine's own handling
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  navigation_request request;
  request.url = uri ? uri : "";
  request.user_gesture = webkit_navigation_action_is_user_gesture(action);
  // This engine asks for frame navigations too and does not say which frame is navigating.
  const bool new_window = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
  request.frame = new_window ? frame_kind::main : frame_kind::unknown;
  if (!new_window && request.user_gesture && self->m_view) {
    self->decide_user_navigation(decision, std::move(request));
    return TRUE;
  }
  auto keep = self->shared_from_this();
  const bool allow = self->ask_will_navigate(request);
  if (allow && !new_window) {
    webkit_policy_decision_use(decision);
  } else {
    webkit_policy_decision_ignore(decision);
  }
  return TRUE;
}

void gtk_page::decide_user_navigation(WebKitPolicyDecision* decision, navigation_request request) {
  // The page's own record of the link the user activated in it; a click inside a frame never
  // reaches that record, so its navigation counts as a frame's.
  const std::string script =
      "globalThis.__tervalaTakeLink?.(" +
      nlohmann::json(request.url).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
      ") === true";
  struct pending {
    std::weak_ptr<gtk_page> page;
    WebKitPolicyDecision* decision;
    navigation_request request;
  };
  webkit_web_view_evaluate_javascript(
      m_view, script.c_str(), -1, link_record_world, nullptr, nullptr,
      [](GObject* source, GAsyncResult* res, gpointer data) {
        std::unique_ptr<pending> p(static_cast<pending*>(data));
        GError* error = nullptr;
        bool own = false;
        if (JSCValue* value =
                webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), res, &error)) {
          own = jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
          g_object_unref(value);
        }
        g_clear_error(&error);
        p->request.frame = own ? frame_kind::main : frame_kind::sub;
        auto self = p->page.lock();
        if (self && self->m_view && self->ask_will_navigate(p->request)) {
          webkit_policy_decision_use(p->decision);
        } else {
          webkit_policy_decision_ignore(p->decision);
        }
        g_object_unref(p->decision);
      },
      new pending{weak_from_this(), WEBKIT_POLICY_DECISION(g_object_ref(decision)),
                  std::move(request)});
}

gboolean gtk_page::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                     WebKitScriptMessageReply* reply, gpointer data) {
  auto* self = static_cast<gtk_page*>(data);
  // A bound method may close the window during the call; this reference keeps the page alive until
  // the reply is sent.
  auto keep = self->shared_from_this();
  // This answer stands when the origin is right but the message is not a string. The origin is
  // tested first, so a foreign document gets the refusal whatever it sends.
  result<nlohmann::json> answer =
      make_error(shell_errors::malformed_call, "malformed call: not a string");
  // The message handler is there for every document the view shows; only the page origin may
  // call, whatever the message carries. The engine does not say which frame sent it, so the
  // page the view shows now stands for it (frames of the page have the token check).
  if (!self->m_view || !on_page_origin(webkit_web_view_get_uri(self->m_view))) {
    answer = make_error(shell_errors::refused_call, "call refused: not the page origin");
  } else if (jsc_value_is_string(value)) {
    // The converted text is a copy owned here and must outlive dispatch(), which receives it as a
    // view. The page is passed weakly, so a call does not extend its life.
    gchar* text = jsc_value_to_string(value);
    answer = self->m_shell->dispatch(text ? text : "", self->weak_from_this());
    g_free(text);
  }
  if (!answer) {
    // Reaches the script as a rejected promise. TRUE is returned for errors too, because the reply
    // has been given.
    webkit_script_message_reply_return_error_message(reply, answer.error().message.c_str());
    return TRUE;
  }
  // Text from elsewhere (release notes) may hold invalid UTF-8: replace it, never throw.
  const std::string json = answer->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The reply value must belong to the same script context as the message. If the JSON yields no
  // value the script receives null, so its promise still settles.
  JSCValue* result = jsc_value_new_from_json(jsc_value_get_context(value), json.c_str());
  if (!result) result = jsc_value_new_null(jsc_value_get_context(value));
  webkit_script_message_reply_return_value(reply, result);
  g_object_unref(result);
  return TRUE;
}

gboolean gtk_page::on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*,
                                   WebKitHitTestResult*, gpointer) {
  // Page navigation and new windows have no place in a single-page client; editing stays.
  static constexpr WebKitContextMenuAction removed[] = {
      WEBKIT_CONTEXT_MENU_ACTION_GO_BACK,
      WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
      WEBKIT_CONTEXT_MENU_ACTION_STOP,
      WEBKIT_CONTEXT_MENU_ACTION_RELOAD,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW,
      WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK,
      WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK,
      WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT,
  };
  // Collected first and removed afterwards, because removing an item changes the list being
  // walked.
  std::vector<WebKitContextMenuItem*> drop;
  for (GList* l = webkit_context_menu_get_items(menu); l; l = l->next) {
    auto* item = static_cast<WebKitContextMenuItem*>(l->data);
    const auto action = webkit_context_menu_item_get_stock_action(item);
    if (std::find(std::begin(removed), std::end(removed), action) != std::end(removed)) {
      drop.push_back(item);
    }
  }
  for (auto* item : drop) webkit_context_menu_remove(menu, item);
  // Drop separators left at the ends.
  for (bool changed = true; changed;) {
    // Each pass removes at most one separator and then fetches the list again, since the removal
    // makes the old ends stale. Separator, Copy, separator takes two removing passes and a third
    // that finds nothing. When one separator is all that is left, first and last are the same
    // item, and the break keeps it from being removed twice.
    changed = false;
    GList* items = webkit_context_menu_get_items(menu);
    if (!items) break;
    auto* first = static_cast<WebKitContextMenuItem*>(items->data);
    auto* last = static_cast<WebKitContextMenuItem*>(g_list_last(items)->data);
    for (auto* item : {first, last}) {
      if (webkit_context_menu_item_is_separator(item)) {
        webkit_context_menu_remove(menu, item);
        changed = true;
        break;
      }
    }
  }
  return webkit_context_menu_get_n_items(menu) == 0;  // nothing left: show no menu
}

gboolean gtk_page::on_watch_tick(gpointer data) {
  static_cast<gtk_page*>(data)->watch();
  return G_SOURCE_CONTINUE;
}

void gtk_page::watch() {
  if (!m_view || !m_window || !m_committed) return;
  const auto now = hang_clock::clock::now();
  if (m_hang.hung(now)) {
    m_window->offer_reload();
    return;
  }
  if (!m_hang.ping_due()) return;
  m_hang.ping_sent(now);
  // Any script the web process runs at all answers: it runs on the thread a busy page holds.
  struct ping {
    std::weak_ptr<gtk_page> page;
    unsigned generation;
  };
  webkit_web_view_evaluate_javascript(
      m_view, "0", -1, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* res, gpointer data) {
        std::unique_ptr<ping> p(static_cast<ping*>(data));
        // An error is an answer too: the process is gone, and its end is handled elsewhere.
        GError* error = nullptr;
        if (JSCValue* value =
                webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), res, &error)) {
          g_object_unref(value);
        }
        g_clear_error(&error);
        auto self = p->page.lock();
        if (!self || p->generation != self->m_ping_generation) return;
        self->m_hang.answered();
        if (self->m_window) self->m_window->withdraw_offer();
      },
      new ping{weak_from_this(), m_ping_generation});
}

void gtk_page::forget_pings() {
  ++m_ping_generation;
  m_hang.reset();
}

void gtk_page::on_responsive_changed(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<gtk_page*>(data);
  if (!self->m_view) return;
  const bool responsive = webkit_web_view_get_is_web_process_responsive(self->m_view);
  self->m_hang.engine_report(responsive);
  if (!responsive) self->watch();
}

void gtk_page::wait_for_answer() {
  m_hang.wait(hang_clock::clock::now());
}

void gtk_page::reload_with_widgets_paused() {
  if (!m_view || !m_window) return;
  // The start page, as after a crash: the page origin serves the one document there, and the
  // routes inside it are the page's own.
  const std::string address = m_window->start_url();
  forget_pings();
  m_committed = false;
  m_paused_load = true;
  m_window->install_bridge(true);
  webkit_web_view_terminate_web_process(m_view);
  webkit_web_view_load_uri(m_view, address.c_str());
}

void gtk_page::show_route_impl(const std::string& route) {
  m_pending_route = route;
  apply_pending_route();
}

void gtk_page::apply_pending_route() {
  if (!m_view || m_pending_route.empty() || m_loading) return;
  if (!on_page_origin(webkit_web_view_get_uri(m_view))) {
    // A document elsewhere: the start page of the origin, and the route once it has loaded.
    if (m_window) webkit_web_view_load_uri(m_view, m_window->start_url().c_str());
    return;
  }
  // The page's router follows history changes it did not make itself when told by popstate.
  const std::string script = "history.pushState(null, '', " +
                             nlohmann::json(std::exchange(m_pending_route, {})).dump() +
                             "); dispatchEvent(new PopStateEvent('popstate'));";
  webkit_web_view_evaluate_javascript(m_view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

void gtk_page::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  auto* self = static_cast<gtk_page*>(data);
  self->m_loading = event != WEBKIT_LOAD_FINISHED;
  if (event == WEBKIT_LOAD_FINISHED) self->apply_pending_route();
  if (event == WEBKIT_LOAD_COMMITTED) {
    // A new document, perhaps in a new process: a ping sent to the one before may never return.
    self->m_committed = true;
    self->forget_pings();
  }
  // The paused load has run the bridge script by now; the loads after it run widgets again.
  if (event == WEBKIT_LOAD_FINISHED && self->m_paused_load && self->m_window) {
    self->m_paused_load = false;
    self->m_window->install_bridge(false);
  }
}

void gtk_page::on_web_process_terminated(WebKitWebView* view,
                                         WebKitWebProcessTerminationReason reason, gpointer data) {
  auto* self = static_cast<gtk_page*>(data);
  // Whatever ended the process, its pings will never be answered: the next one starts afresh.
  self->forget_pings();
  self->m_committed = false;
  if (self->m_window) self->m_window->withdraw_offer();
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || !self->m_window) return;
  // A crashed page comes back by itself; its storage is intact. Not forever, though.
  if (self->m_crash_reloads++ < 3)
    webkit_web_view_load_uri(view, self->m_window->start_url().c_str());
}

// ---------------------------------------------------------------------------------------------
// Window

gtk_window::gtk_window(gtk_shell& shell, const window_options& options,
                       const appearance_colour& background)
    : m_shell(&shell),
      m_options(options),
      m_background(background),
      m_start_url(resolve_start_url(options.url)) {}

gtk_window::~gtk_window() {
  if (m_save_timer) g_source_remove(m_save_timer);
  withdraw_offer();
  if (m_window) {
    g_signal_handlers_disconnect_by_data(m_window, this);
    gtk_widget_destroy(GTK_WIDGET(m_window));
  }
  if (m_page) m_page->detach();
  if (m_background_css) g_object_unref(m_background_css);
  if (m_content) g_object_unref(m_content);
}

void gtk_window::open() {
  auto& in = m_shell->backend();
  const bool hidden = m_options.title_bar_style == "hidden";
  m_window = GTK_WINDOW(gtk_application_window_new(in.app));
  gtk_window_set_title(m_window, m_options.title.c_str());
  gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(m_window)), "tervala-window");
  if (hidden) {
    // An empty title bar: the page reaches the top edge; moving is done by its drag regions.
    // Kept hidden: a shown one gets the theme's title-bar height and background.
    GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0);
    gtk_widget_set_no_show_all(bar, TRUE);
    gtk_window_set_titlebar(m_window, bar);
    m_controls = build_controls();
  }

  m_content = webkit_user_content_manager_new();
  webkit_user_content_manager_register_script_message_handler_with_reply(
      m_content, bridge_handler_name, nullptr);
  install_bridge(false);

  WebKitSettings* settings = webkit_settings_new();
  webkit_settings_set_enable_developer_extras(settings, m_options.web_inspector);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  // Peer connections and capture devices are ways out of a widget's sandbox (a fresh frame's
  // RTCPeerConnection sends packets wherever its code says); the client uses neither.
  webkit_settings_set_enable_webrtc(settings, FALSE);
  webkit_settings_set_enable_media_stream(settings, FALSE);
  // Software rendering only where there is no GPU to render with.
  if (!in.hardware_acceleration) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", in.context,
                                            "user-content-manager", m_content, "settings", settings,
                                            nullptr));
  g_object_unref(settings);
  m_page = std::make_shared<gtk_page>(*m_shell, *this, view);
  m_page->connect();
  apply_appearance(in.dark);
  // Loading starts the web process at once, while the window is still being put together.
  webkit_web_view_load_uri(view, m_start_url.c_str());

  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(view));
  if (m_controls) gtk_overlay_add_overlay(GTK_OVERLAY(overlay), m_controls);
  // On the content, not as a geometry hint: the hint would also count the invisible borders
  // of a window without a title bar and allow a smaller page.
  gtk_widget_set_size_request(overlay, m_options.minimum_size.width, m_options.minimum_size.height);
  gtk_container_add(GTK_CONTAINER(m_window), overlay);

  restore_state();
  g_signal_connect(m_window, "configure-event", G_CALLBACK(on_configure), this);
  g_signal_connect(m_window, "window-state-event", G_CALLBACK(on_window_state), this);
  g_signal_connect(m_window, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(m_window, "notify::is-active", G_CALLBACK(on_active_changed), this);
  g_signal_connect(view, "button-press-event", G_CALLBACK(on_button_press), this);
  g_signal_connect(view, "button-release-event", G_CALLBACK(on_button_release), this);
  gtk_widget_show_all(GTK_WIDGET(m_window));
  gtk_widget_grab_focus(GTK_WIDGET(view));
}

void gtk_window::install_bridge(bool widgets_paused) {
  if (!m_content) return;
  const bool hidden = m_options.title_bar_style == "hidden";
  const std::string extra =
      hidden ? title_bar_properties_script(metrics(), 1.0) + drag_region_script() : std::string();
  const std::string script =
      bridge_script(bridge_handler_name, m_shell->backend().token, extra, widgets_paused);
  // Top frame only: frames of the page (widget sandboxes) never learn the token. Documents of
  // the page origin only: a page elsewhere that the window is taken to (the loopback page host
  // is allowed, and anything local may answer there) never gets the bridge.
  const std::string origin_pattern =
      std::string(page_scheme) + "://" + std::string(page_host) + "/*";
  const gchar* const allowed[] = {origin_pattern.c_str(), nullptr};
  WebKitUserScript* user_script =
      webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
  webkit_user_content_manager_remove_all_scripts(m_content);
  webkit_user_content_manager_add_script(m_content, user_script);
  webkit_user_script_unref(user_script);
  // In every top document, in a world of its own that no page script can reach.
  WebKitUserScript* links = webkit_user_script_new_for_world(
      link_record_script().c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, link_record_world, nullptr, nullptr);
  webkit_user_content_manager_add_script(m_content, links);
  webkit_user_script_unref(links);
}

void gtk_window::offer_reload() {
  if (m_offer || !m_window) return;
  m_offer = gtk_message_dialog_new(m_window, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_WARNING,
                                   GTK_BUTTONS_NONE, "%s", "页面无响应");
  gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(m_offer), "%s",
                                           "可能是某个自定义组件的代码一直在运行。重新加载后自定义"
                                           "组件暂停运行，可以打开编辑器修改代码。");
  gtk_window_set_title(GTK_WINDOW(m_offer), m_options.title.c_str());
  gtk_dialog_add_buttons(GTK_DIALOG(m_offer), "等待", GTK_RESPONSE_CANCEL,
                         "重新加载（暂停自定义组件）", GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(m_offer), GTK_RESPONSE_CANCEL);
  g_signal_connect(m_offer, "response", G_CALLBACK(on_offer_response), this);
  gtk_widget_show_all(m_offer);
}

void gtk_window::withdraw_offer() {
  if (!m_offer) return;
  GtkWidget* dialog = std::exchange(m_offer, nullptr);
  g_signal_handlers_disconnect_by_data(dialog, this);
  gtk_widget_destroy(dialog);
}

void gtk_window::on_offer_response(GtkDialog*, gint response, gpointer data) {
  auto* self = static_cast<gtk_window*>(data);
  auto keep = self->shared_from_this();
  self->withdraw_offer();
  if (!self->m_page) return;
  // Closing the dialog counts as waiting: only an explicit choice ends the page.
  if (response == GTK_RESPONSE_ACCEPT) {
    self->m_page->reload_with_widgets_paused();
  } else {
    self->m_page->wait_for_answer();
  }
}

GtkWidget* gtk_window::build_controls() {
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 8);
  gtk_style_context_add_class(gtk_widget_get_style_context(box), "tervala-window-controls");
  // Pins the box to the top corner at the end of the reading direction. Its height is the title
  // bar's, with -1 leaving the width to the content, and the buttons centre themselves vertically
  // within it.
  gtk_widget_set_halign(box, GTK_ALIGN_END);
  gtk_widget_set_valign(box, GTK_ALIGN_START);
  gtk_widget_set_margin_start(box, 8);
  gtk_widget_set_margin_end(box, 10);
  gtk_widget_set_size_request(box, -1, m_options.title_bar_height);

  GtkWidget* minimize = window_button("window-minimize-symbolic", "最小化");
  m_maximize_button = window_button("window-maximize-symbolic", "最大化");
  GtkWidget* close = window_button("window-close-symbolic", "关闭");
  // The swapped connection passes m_window as the first argument, which is what
  // gtk_window_iconify() and gtk_window_close() take. Maximising goes through this object instead,
  // because it depends on m_state.
  g_signal_connect_swapped(minimize, "clicked", G_CALLBACK(gtk_window_iconify), m_window);
  g_signal_connect(m_maximize_button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer data) {
                     static_cast<gtk_window*>(data)->toggle_maximize();
                   }),
                   this);
  g_signal_connect_swapped(close, "clicked", G_CALLBACK(gtk_window_close), m_window);
  for (GtkWidget* b : {minimize, m_maximize_button, close})
    gtk_box_pack_start(GTK_BOX(box), b, FALSE, FALSE, 0);
  return box;
}

title_bar_metrics gtk_window::metrics() const {
  title_bar_metrics m;
  m.height = m_options.title_bar_height;
  const bool fullscreen = m_state.fullscreen;
  // Without drawn buttons, or in full screen, the inset and the button edge keep their defaults
  // and only the height is reported.
  if (m_controls && !fullscreen) {
    gint width = 0;
    gtk_widget_get_preferred_width(m_controls, nullptr, &width);
    gint button = 0;
    gtk_widget_get_preferred_height(m_maximize_button, nullptr, &button);
    m.inset_right = width;
    // Lower edge of a vertically centred button: with a 40 pixel bar and a 24 pixel button there
    // are 8 pixels above it, so it ends at (40 + 24) / 2 = 32.
    m.buttons_bottom = (m.height + button) / 2;
  }
  return m;
}

void gtk_window::update_title_bar_properties() {
  // m_controls exists only with a hidden title bar, so other windows have nothing to push.
  if (!m_controls || !m_page || !m_page->view()) return;
  const std::string script = title_bar_properties_script(metrics(), m_page->zoom());
  webkit_web_view_evaluate_javascript(m_page->view(), script.c_str(), -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

// Colours two surfaces, the web view and the GTK window behind it. open() calls it before the
// first load, and the shell calls it again when the theme changes.
void gtk_window::apply_appearance(bool dark) {
  const rgb_colour& colour = dark ? m_background.dark : m_background.light;
  if (m_page && m_page->view()) {
    const GdkRGBA rgba = to_rgba(colour);
    webkit_web_view_set_background_color(m_page->view(), &rgba);
  }
  if (!m_window) return;
  // The provider is created once and kept; loading new data into it replaces the previous rule, so
  // repeated theme changes do not pile up styles.
  if (!m_background_css) {
    m_background_css = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(m_window)),
                                   GTK_STYLE_PROVIDER(m_background_css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  const std::string css = "window.tervala-window { background-color: " + to_css(colour) + "; }";
  gtk_css_provider_load_from_data(m_background_css, css.c_str(), -1, nullptr);
}

void gtk_window::restore_state() {
  const auto& in = m_shell->backend();
  std::optional<window_state> saved;
  // Without a key m_state_file stays empty, and that is what turns saving off in schedule_save()
  // and save_now().
  if (!m_options.state_key.empty()) {
    m_state_file =
        window_state_path(g_get_user_state_dir(), in.config.app_name, m_options.state_key);
    saved = load_window_state(m_state_file);
  }
  const auto minimum = m_options.minimum_size;
  window_size size = fit_to_screen(m_options.size, minimum);
  if (saved) {
    // A saved size is raised to the minimum but not cut to the screen: a saved width of 300 with a
    // minimum of 400 opens at 400.
    size = {std::max(saved->width, minimum.width), std::max(saved->height, minimum.height)};
  }
  gtk_window_set_default_size(m_window, size.width, size.height);
  // Recorded at once, so a window that opens maximised still has a normal size to save.
  m_state.width = size.width;
  m_state.height = size.height;
  if (saved && saved->x && saved->y &&
      lands_on_a_monitor(*saved->x, *saved->y, size.width, size.height)) {
    gtk_window_move(m_window, *saved->x, *saved->y);
    m_state.x = saved->x;
    m_state.y = saved->y;
  } else {
    gtk_window_set_position(m_window, GTK_WIN_POS_CENTER);
  }
  // m_state is left alone here; on_window_state() records both flags once the window system
  // reports them.
  if (saved && saved->maximized) gtk_window_maximize(m_window);
  if (saved && saved->fullscreen) gtk_window_fullscreen(m_window);
}

bool gtk_window::visible() const {
  // A minimised window counts as not visible, although GTK still regards its widget as shown.
  return m_window && gtk_widget_get_visible(GTK_WIDGET(m_window)) && !m_iconified;
}

void gtk_window::close() {
  if (!m_window) return;
  if (m_shell->backend().quitting) {
    // Destroying runs on_destroy() before this call returns, so pending state is written and the
    // shell has been told by then.
    gtk_widget_destroy(GTK_WIDGET(m_window));  // quitting: now, before the loop ends
  } else {
    // Takes the same route as a close request from the window manager; GTK handles it from the
    // main loop, so the window still exists when this returns.
    gtk_window_close(m_window);
  }
}

void gtk_window::begin_drag(int clicks) {
  // The page asks for the drag through a bridge message, so this runs after the press event itself
  // and relies on what on_button_press() stored.
  if (!m_window) return;
  if (clicks >= 2) {
    toggle_maximize();
    return;
  }
  // Only while the button of that press is still down; after a quick click there is no move.
  if (!m_pressed) return;
  // Once the window manager takes over the pointer, the release may not reach the view. Clearing
  // the flag here keeps a later call from starting a move with an old press.
  m_pressed = false;
  gtk_window_begin_move_drag(m_window, static_cast<gint>(m_press_button),
                             static_cast<gint>(m_press_x), static_cast<gint>(m_press_y),
                             m_press_time);
}

void gtk_window::toggle_maximize() {
  if (!m_window) return;
  // Goes by the last state reported to on_window_state(), which also updates the flag and the
  // button; nothing is changed here beyond the request.
  if (m_state.maximized) {
    gtk_window_unmaximize(m_window);
  } else {
    gtk_window_maximize(m_window);
  }
}

gboolean gtk_window::on_button_press(GtkWidget*, GdkEventButton* event, gpointer data) {
  auto* self = static_cast<gtk_window*>(data);
  // GDK sends separate event types for double and triple clicks; those are skipped, as the plain
  // press before them has been recorded.
  if (event->type == GDK_BUTTON_PRESS && event->button == GDK_BUTTON_PRIMARY) {
    self->m_pressed = true;
    self->m_press_button = event->button;
    self->m_press_time = event->time;
    // Screen coordinates, as gtk_window_begin_move_drag() expects, not positions within the view.
    self->m_press_x = event->x_root;
    self->m_press_y = event->y_root;
  }
  // FALSE lets the event travel on to WebKit, so the page still sees the click.
  return FALSE;
}

gboolean gtk_window::on_button_release(GtkWidget*, GdkEventButton* event, gpointer data) {
  if (event->button == GDK_BUTTON_PRIMARY) static_cast<gtk_window*>(data)->m_pressed = false;
  return FALSE;
}

void gtk_window::remember_geometry() {
  // In these states the geometry is not the normal one. Skipping them keeps the last normal size
  // and position in m_state for the next start.
  if (!m_window || m_state.maximized || m_state.fullscreen || m_iconified) return;
  int x = 0, y = 0, width = 0, height = 0;
  gtk_window_get_position(m_window, &x, &y);
  gtk_window_get_size(m_window, &width, &height);
  if (width <= 0 || height <= 0) return;
  // Configure events also arrive when nothing relevant has changed; comparing with the old state
  // avoids needless writes.
  const window_state before = m_state;
  m_state.x = x;
  m_state.y = y;
  m_state.width = width;
  m_state.height = height;
  if (!(m_state == before)) schedule_save();
}

gboolean gtk_window::on_configure(GtkWidget*, GdkEventConfigure*, gpointer data) {
  static_cast<gtk_window*>(data)->remember_geometry();
  return FALSE;
}

gboolean gtk_window::on_window_state(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto* self = static_cast<gtk_window*>(data);
  const auto state = event->new_window_state;
  // Kept apart from m_state, so being minimised is neither saved nor restored.
  self->m_iconified = state & GDK_WINDOW_STATE_ICONIFIED;
  const bool maximized = state & GDK_WINDOW_STATE_MAXIMIZED;
  const bool fullscreen = state & GDK_WINDOW_STATE_FULLSCREEN;
  // The event also reports changes such as focus, which need no work here.
  if (maximized != self->m_state.maximized || fullscreen != self->m_state.fullscreen) {
    // Updated before the calls below: metrics() reads the full-screen flag, and the save writes
    // m_state.
    self->m_state.maximized = maximized;
    self->m_state.fullscreen = fullscreen;
    self->schedule_save();
    if (self->m_maximize_button) {
      gtk_button_set_image(GTK_BUTTON(self->m_maximize_button),
                           gtk_image_new_from_icon_name(
                               maximized ? "window-restore-symbolic" : "window-maximize-symbolic",
                               GTK_ICON_SIZE_MENU));
      const char* label = maximized ? "还原" : "最大化";
      gtk_widget_set_tooltip_text(self->m_maximize_button, label);
      atk_object_set_name(gtk_widget_get_accessible(self->m_maximize_button), label);
    }
    // Full screen has no window buttons, so the page gets the whole strip back.
    if (self->m_controls) gtk_widget_set_visible(self->m_controls, !fullscreen);
    // Comes after the buttons have been shown or hidden, so that they are measured in their new
    // state.
    self->update_title_bar_properties();
  }
  return FALSE;
}

void gtk_window::on_active_changed(GObject*, GParamSpec*, gpointer data) {
  auto* self = static_cast<gtk_window*>(data);
  // Focused: whatever asked for attention has it now.
  if (self->m_window && gtk_window_is_active(self->m_window))
    gtk_window_set_urgency_hint(self->m_window, FALSE);
}

void gtk_window::schedule_save() {
  if (m_state_file.empty()) return;
  // A running timer is not restarted: changes at 0, 100 and 400 ms lead to one write at 500 ms
  // with the newest values, and a change at 600 ms starts another wait.
  m_dirty = true;
  // Moves and resizes come in bursts; write once they settle.
  if (!m_save_timer) m_save_timer = g_timeout_add(500, on_save_timer, this);
}

gboolean gtk_window::on_save_timer(gpointer data) {
  auto* self = static_cast<gtk_window*>(data);
  // Returning G_SOURCE_REMOVE ends this source, so its id must be forgotten or on_destroy() would
  // try to remove it again. Clearing it also lets the next change start a new timer.
  self->m_save_timer = 0;
  self->save_now();
  return G_SOURCE_REMOVE;
}

void gtk_window::save_now() {
  if (!m_dirty || m_state_file.empty()) return;
  // Cleared before the write, so a failed one is not retried until the state changes again.
  m_dirty = false;
  // A state folder that cannot be written only costs the remembered place.
  (void)save_window_state(m_state_file, m_state);
}

void gtk_window::on_destroy(GtkWidget*, gpointer data) {
  auto* self = static_cast<gtk_window*>(data);
  auto keep = self->shared_from_this();
  if (self->m_save_timer) {
    g_source_remove(self->m_save_timer);
    self->m_save_timer = 0;
  }
  self->save_now();
  self->withdraw_offer();
  g_signal_handlers_disconnect_by_data(self->m_window, self);
  if (self->m_page) {
    if (WebKitWebView* view = self->m_page->view())
      g_signal_handlers_disconnect_by_data(view, self);
    self->m_page->detach();
  }
  self->m_window = nullptr;
  self->m_controls = nullptr;
  self->m_maximize_button = nullptr;
  self->m_shell->window_destroyed();
}

}  // namespace tervala
