/*
 * Drives the GTK backend from a test by reaching through the public window type to its web view,
 * widget and dialog. Page loads, script results and window events arrive through the main loop, so
 * a test acts first, then turns the loop with the waiting helpers, then reads. Helpers that find
 * no view, widget or dialog answer false, zero or empty or do nothing, while those that return a
 * result or status give an error.
 */
#include "gtk_testing.h"

#include "../gtk_internal.h"
// After the shell's headers: Xlib defines macros with common names.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace tervala::gtk_testing {

namespace {

const gtk_window& as_gtk(const window& w) {
  // A reference cast: a window of another backend throws std::bad_cast instead of giving null.
  return dynamic_cast<const gtk_window&>(w);
}

WebKitWebView* view_of(const window& w) {
  auto page = as_gtk(w).gtk();
  // Borrowed, with no reference taken here: use it before the main loop turns again.
  return page ? page->view() : nullptr;
}

}  // namespace

void after_ready(gtk_shell& shell, std::function<void()> fn) {
  // The ready action only queues fn, so fn runs in a later turn of the loop and not in the middle
  // of the ready actions.
  shell.when_ready([fn = std::move(fn)] { post_to_main(fn); });
}

// The condition is tested before the deadline, so one that already holds succeeds even with a zero
// timeout. A callback that runs long can carry the wait past the deadline, since time is only
// looked at between iterations.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Does not block, because a blocking iteration could sleep beyond the deadline. The 2 ms
    // pause, taken only when nothing was dispatched, keeps an idle wait from spinning.
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
  }
  return true;
}

void pump(std::chrono::milliseconds duration) {
  // A condition that never holds makes the wait last the whole duration; its false result means
  // nothing here.
  wait_until([] { return false; }, duration);
}

std::vector<std::shared_ptr<window>> windows(gtk_shell& shell) {
  std::vector<std::shared_ptr<window>> out;
  for (auto& w : shell.backend().windows) {
    // The backend's list can still hold destroyed windows, so they are filtered out. The copies
    // share ownership with the caller.
    if (!w->destroyed()) out.push_back(w);
  }
  return out;
}

bool page_loaded(const window& w) {
  WebKitWebView* view = view_of(w);
  // A view that was never given an address is not loading either; the null address tells it from a
  // finished page.
  return view && !webkit_web_view_is_loading(view) && webkit_web_view_get_uri(view);
}

std::string page_address(const window& w) {
  WebKitWebView* view = view_of(w);
  const char* uri = view ? webkit_web_view_get_uri(view) : nullptr;
  return uri ? uri : "";
}

double zoom_level(const window& w) {
  WebKitWebView* view = view_of(w);
  // Zero stands for a missing page; an untouched view is at 1.0.
  return view ? webkit_web_view_get_zoom_level(view) : 0;
}

bool engine_setting(const window& w, const char* name) {
  WebKitWebView* view = view_of(w);
  if (!view) return false;
  // Must be a gboolean, not a bool: g_object_get writes a whole int through the pointer. For the
  // same reason only boolean properties may be named.
  gboolean value = FALSE;
  g_object_get(webkit_web_view_get_settings(view), name, &value, nullptr);
  return value;
}

bool window_active(const window& w) {
  auto* widget = as_gtk(w).widget();
  return widget && gtk_window_is_active(widget);
}

bool urgency_hint(const window& w) {
  auto* widget = as_gtk(w).widget();
  return widget && gtk_window_get_urgency_hint(widget);
}

void unfocus(const window& w) {
  auto* widget = as_gtk(w).widget();
  if (!widget) return;
  // No window manager under a virtual display: the focus goes nowhere, as to another program.
  GdkDisplay* display = gdk_display_get_default();
  if (GDK_IS_X11_DISPLAY(display)) {
    XSetInputFocus(GDK_DISPLAY_XDISPLAY(display), None, RevertToNone, CurrentTime);
    // Xlib buffers requests, so without the flush this one could stay unsent. GTK learns of the
    // change from an event, so window_active() follows only once the loop has turned.
    XFlush(GDK_DISPLAY_XDISPLAY(display));
  }
}

geometry window_geometry(const window& w) {
  geometry g;
  if (GtkWindow* win = as_gtk(w).widget()) {
    gtk_window_get_position(win, &g.x, &g.y);
    gtk_window_get_size(win, &g.width, &g.height);
  }
  return g;
}

// Both calls are requests that the window system may carry out later or adjust, so turn the loop
// before relying on window_geometry().
void move_resize(const window& w, int x, int y, int width, int height) {
  if (GtkWindow* win = as_gtk(w).widget()) {
    gtk_window_move(win, x, y);
    gtk_window_resize(win, width, height);
  }
}

void click(const window& w, int x, int y) {
  WebKitWebView* view = view_of(w);
  if (!view) return;
  GtkAllocation allocation;
  gtk_widget_get_allocation(GTK_WIDGET(view), &allocation);
  GdkWindow* target = gtk_widget_get_window(GTK_WIDGET(view));
  GdkDevice* pointer =
      gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  // Handed straight to the widget, press then release, without passing through the window system.
  // The view must be realised, as its GdkWindow is the event's target.
  for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* event = gdk_event_new(type);
    // gdk_event_free drops a reference to the event's window, so each event needs one of its own.
    event->button.window = GDK_WINDOW(g_object_ref(target));
    event->button.time = GDK_CURRENT_TIME;
    // Shifted by the view's place: with the view allocated at (0, 40), a click at (10, 5) carries
    // (10, 45).
    event->button.x = allocation.x + x;
    event->button.y = allocation.y + y;
    event->button.button = GDK_BUTTON_PRIMARY;
    gdk_event_set_device(event, pointer);
    gtk_widget_event(GTK_WIDGET(view), event);
    gdk_event_free(event);
  }
}

std::string offer_text(const window& w) {
  GtkWidget* dialog = as_gtk(w).offer();
  if (!dialog) return "";
  gchar* text = nullptr;
  // g_object_get hands over a newly allocated copy of the string, hence the g_free below.
  g_object_get(dialog, "text", &text, nullptr);
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

bool press_offer_button(const window& w, const std::string& label) {
  GtkWidget* dialog = as_gtk(w).offer();
  if (!dialog) return false;
  GtkWidget* found = nullptr;
  // A std::function, so that the lambda can call itself and its address can travel through the C
  // callback's data pointer. The first visible button with exactly this label wins.
  std::function<void(GtkWidget*)> visit = [&](GtkWidget* widget) {
    // The container walk cannot be stopped early, so after a match the remaining visits return at
    // once. A hidden widget hides its whole subtree from the search.
    if (found || !gtk_widget_get_visible(widget)) return;
    if (GTK_IS_BUTTON(widget)) {
      const char* text = gtk_button_get_label(GTK_BUTTON(widget));
      if (text && label == text) found = widget;
      return;
    }
    if (GTK_IS_CONTAINER(widget)) {
      gtk_container_forall(
          GTK_CONTAINER(widget),
          [](GtkWidget* child, gpointer data) {
            (*static_cast<std::function<void(GtkWidget*)>*>(data))(child);
          },
          &visit);
    }
  };
  visit(dialog);
  // Clicked only after the walk has ended, since the handler may destroy the dialog and its
  // children.
  if (found) gtk_button_clicked(GTK_BUTTON(found));
  return found != nullptr;
}

void activate(gtk_shell& shell) {
  g_application_activate(G_APPLICATION(shell.backend().app));
}

bool quitting(gtk_shell& shell) {
  // A missing application counts as quitting too, so the answer stays true after it is gone.
  return shell.backend().quitting || !shell.backend().app;
}

std::string bridge_token(gtk_shell& shell) {
  return shell.backend().token;
}

// Turns the asynchronous call into a synchronous one by running the main loop until the callback
// has filled in the outcome. Other callbacks can therefore run before this returns.
result<nlohmann::json> run_script(const window& w, const std::string& body,
                                  std::chrono::milliseconds timeout) {
  WebKitWebView* view = view_of(w);
  if (!view) return make_error("testing", "the window has no page");
  struct outcome {
    bool done = false;
    std::string json;
    std::string error;
  };
  auto state = std::make_shared<outcome>();
  // The callback gets its own share of the outcome: after a timeout this function has returned,
  // yet a late callback still writes to live memory.
  auto* holder = new std::shared_ptr<outcome>(state);
  webkit_web_view_call_async_javascript_function(
      view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* res, gpointer data) {
        // Takes the holder back, so it is freed however the callback ends.
        std::unique_ptr<std::shared_ptr<outcome>> st(static_cast<std::shared_ptr<outcome>*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), res, &error);
        auto& o = **st;
        if (!value) {
          o.error = error ? error->message : "script failed";
          g_clear_error(&error);
        } else {
          // Undefined has no JSON form, so a script without a return value answers null.
          if (jsc_value_is_undefined(value)) {
            o.json = "null";
          } else {
            gchar* text = jsc_value_to_json(value, 0);
            o.json = text ? text : "null";
            g_free(text);
          }
          g_object_unref(value);
        }
        o.done = true;
      },
      holder);
  if (!wait_until([&] { return state->done; }, timeout)) {
    return make_error("testing", "the script did not finish in time");
  }
  if (!state->error.empty()) return make_error("testing", state->error);
  // With exceptions turned off, bad JSON gives a discarded value, tested next.
  auto parsed = nlohmann::json::parse(state->json, nullptr, false);
  if (parsed.is_discarded()) return make_error("testing", "the script answered no JSON");
  return parsed;
}

namespace {

status save_png(GtkWidget* widget, const std::string& path) {
  GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
  // A null widget, such as a dialog that is not up, and an unrealised one both end here.
  if (!gdk) return make_error("testing", "the window is not shown");
  GdkPixbuf* pixbuf =
      gdk_pixbuf_get_from_window(gdk, 0, 0, gdk_window_get_width(gdk), gdk_window_get_height(gdk));
  if (!pixbuf) return make_error("testing", "cannot read the window's pixels");
  GError* error = nullptr;
  const bool saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", &error, nullptr);
  g_object_unref(pixbuf);
  if (!saved) {
    std::string message = error ? error->message : "cannot save";
    g_clear_error(&error);
    return make_error("testing", message);
  }
  return ok();
}

}  // namespace

status save_screenshot(const window& w, const std::string& path) {
  return save_png(GTK_WIDGET(as_gtk(w).widget()), path);
}

status save_offer_screenshot(const window& w, const std::string& path) {
  return save_png(as_gtk(w).offer(), path);
}

navigation_recording::navigation_recording(std::vector<std::string>& into)
    : m_signal(g_signal_lookup("decide-policy", WEBKIT_TYPE_WEB_VIEW)) {
  // An emission hook sees the signal from every web view, including those created later, with no
  // connection to each. The vector is kept by address and must outlive this object.
  m_hook = g_signal_add_emission_hook(
      m_signal, 0,
      [](GSignalInvocationHint*, guint count, const GValue* values, gpointer data) -> gboolean {
        if (count < 3) return TRUE;
        auto type = static_cast<WebKitPolicyDecisionType>(g_value_get_enum(&values[2]));
        // Response decisions are of another type and would fail the cast below. Both navigation
        // and new-window decisions pass.
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return TRUE;
        auto* decision = WEBKIT_NAVIGATION_POLICY_DECISION(g_value_get_object(&values[1]));
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(decision);
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        static_cast<std::vector<std::string>*>(data)->push_back(uri ? uri : "");
        // TRUE keeps the hook installed; FALSE would remove it after one emission.
        return TRUE;
      },
      &into, nullptr);
}

navigation_recording::~navigation_recording() {
  g_signal_remove_emission_hook(m_signal, m_hook);
}

}  // namespace tervala::gtk_testing
