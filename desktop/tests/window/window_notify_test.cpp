// Desktop notifications from the real window, with a notification service of the test's own on
// the session bus: without one the page is told so; with one the notification arrives with
// the application's identity and icon, the window asks for attention while it is not focused,
// and the notification's default action brings the window forward on the alert's route.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "front_end.h"
#include "gtk/gtk_shell.h"
#include "gtk/testing/gtk_testing.h"
#include "page_script.h"
#include "scratch_home.h"
#include "startup.h"

namespace tervala {
namespace {

using namespace std::chrono_literals;
namespace gt = gtk_testing;
using testing::script;

constexpr const char* app_id = "dev.tervala.client.notifytest";

// A stand-in for the desktop's notification service: records every Notify call and can invoke
// a notification's action as a click on it would. A program of its own on the bus, as the real
// one is: its own connection, answering on its own thread while the window's thread waits.
class notification_service {
 public:
  struct call {
    std::string app_name, app_icon, summary, body;
    std::vector<std::string> actions;
    std::string desktop_entry, image_path;
    unsigned id = 0;
  };

  notification_service() : m_context(g_main_context_new()) {
    m_thread = std::thread([this] { serve(); });
  }
  ~notification_service() {
    // A source of the service's own context: it runs on that thread once its loop turns.
    GSource* stop = g_idle_source_new();
    g_source_set_callback(
        stop,
        [](gpointer self) -> gboolean {
          g_main_loop_quit(static_cast<notification_service*>(self)->m_loop.load());
          return G_SOURCE_REMOVE;
        },
        this, nullptr);
    g_source_attach(stop, m_context);
    g_source_unref(stop);
    m_thread.join();
    g_main_context_unref(m_context);
  }

  bool owned() const { return m_owned; }
  /// Whether the service says it reads markup in bodies (as most do).
  void set_markup(bool markup) { m_markup = markup; }
  std::vector<call> calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
  }

  /// Invokes the default action of notification `id`, as a click on it does.
  void click(unsigned id) {
    g_dbus_connection_emit_signal(m_bus, nullptr, "/org/freedesktop/Notifications",
                                  "org.freedesktop.Notifications", "ActionInvoked",
                                  g_variant_new("(us)", id, "default"), nullptr);
    g_dbus_connection_flush_sync(m_bus, nullptr, nullptr);
  }

 private:
  void serve() {
    g_main_context_push_thread_default(m_context);
    GMainLoop* loop = g_main_loop_new(m_context, FALSE);
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    m_bus = g_dbus_connection_new_for_address_sync(
        address,
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    g_free(address);
    static const char* xml =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' "
        "direction='in'/><arg type='as' direction='in'/><arg type='a{sv}' direction='in'/>"
        "<arg type='i' direction='in'/><arg type='u' direction='out'/></method>"
        "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' "
        "direction='out'/><arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
        "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
        "</interface></node>";
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(xml, nullptr);
    static const GDBusInterfaceVTable vtable = {on_method, nullptr, nullptr, {}};
    const guint object =
        g_dbus_connection_register_object(m_bus, "/org/freedesktop/Notifications",
                                          info->interfaces[0], &vtable, this, nullptr, nullptr);
    const guint name = g_bus_own_name_on_connection(
        m_bus, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
        [](GDBusConnection*, const gchar*, gpointer self) {
          static_cast<notification_service*>(self)->m_owned = true;
        },
        nullptr, this, nullptr);
    m_loop = loop;
    g_main_loop_run(loop);
    g_bus_unown_name(name);
    g_dbus_connection_unregister_object(m_bus, object);
    g_dbus_node_info_unref(info);
    g_dbus_connection_close_sync(m_bus, nullptr, nullptr);
    g_object_unref(m_bus);
    g_main_loop_unref(loop);
    g_main_context_pop_thread_default(m_context);
  }

 private:
  static void on_method(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                        const gchar* method, GVariant* args, GDBusMethodInvocation* invocation,
                        gpointer data) {
    auto* self = static_cast<notification_service*>(data);
    if (g_str_equal(method, "GetCapabilities")) {
      const gchar* caps[] = {"actions", "body", self->m_markup ? "body-markup" : nullptr, nullptr};
      g_dbus_method_invocation_return_value(invocation,
                                            g_variant_new("(^as)", const_cast<gchar**>(caps)));
    } else if (g_str_equal(method, "GetServerInformation")) {
      g_dbus_method_invocation_return_value(
          invocation, g_variant_new("(ssss)", "stand-in", "tervala", "1", "1.2"));
    } else if (g_str_equal(method, "Notify")) {
      call c;
      const gchar *app_name, *app_icon, *summary, *body;
      guint32 replaces = 0;
      GVariantIter *actions, *hints;
      gint32 timeout = 0;
      g_variant_get(args, "(&su&s&s&sasa{sv}i)", &app_name, &replaces, &app_icon, &summary, &body,
                    &actions, &hints, &timeout);
      c.app_name = app_name, c.app_icon = app_icon, c.summary = summary, c.body = body;
      const gchar* action;
      while (g_variant_iter_loop(actions, "&s", &action)) c.actions.push_back(action);
      const gchar* key;
      GVariant* value;
      while (g_variant_iter_loop(hints, "{&sv}", &key, &value)) {
        if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
          if (g_str_equal(key, "desktop-entry")) c.desktop_entry = g_variant_get_string(value, 0);
          if (g_str_equal(key, "image-path")) c.image_path = g_variant_get_string(value, 0);
        }
      }
      g_variant_iter_free(actions);
      g_variant_iter_free(hints);
      c.id = replaces ? replaces : static_cast<unsigned>(self->calls().size() + 1);
      std::lock_guard lock(self->m_mutex);
      self->m_calls.push_back(c);
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", c.id));
    } else {
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }

  GMainContext* m_context;
  std::thread m_thread;
  std::atomic<GMainLoop*> m_loop{nullptr};
  GDBusConnection* m_bus = nullptr;
  std::atomic<bool> m_owned{false};
  std::atomic<bool> m_markup{true};
  mutable std::mutex m_mutex;
  std::vector<call> m_calls;
};

// Activates one of the application's actions over the session bus, as any other program of
// the session can.
void activate_over_bus(const char* action, const char* parameter) {
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  std::string path = std::string("/") + app_id;
  for (char& c : path) c = c == '.' ? '/' : c;
  GVariantBuilder params;
  g_variant_builder_init(&params, G_VARIANT_TYPE("av"));
  g_variant_builder_add(&params, "v", g_variant_new_string(parameter));
  // Not waiting for the answer: the application answers on the main loop this test runs on.
  g_dbus_connection_call(bus, app_id, path.c_str(), "org.gtk.Actions", "Activate",
                         g_variant_new("(sava{sv})", action, &params, nullptr), nullptr,
                         G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr, nullptr);
  g_object_unref(bus);
}

void check_notifications(gtk_shell& shell) {
  ASSERT_TRUE(gt::wait_until([&] { return gt::windows(shell).size() == 1; }, 20s));
  auto w = gt::windows(shell).front();
  ASSERT_TRUE(gt::wait_until([&] { return gt::page_loaded(*w); }, 30s));
  // Signed in to the demo, so the page's routes are open.
  script(*w, "localStorage.setItem('tv.active', 'demo'); setTimeout(() => location.reload())");
  ASSERT_TRUE(gt::wait_until(
      [&] {
        return gt::page_loaded(*w) &&
               script(*w,
                      "return document.querySelector('.env-link') !== null && "
                      "location.pathname") == "/";
      },
      30s));
  const std::string notify =
      "return await window.__tervala.call('Client.Notify', {title: '告警：<b>CPU</b>\\u0007 过高', "
      "body: '支付网关 & <i>x</i>', tag: 'al_1', path: '/projects/p%2F1/alerts'})";

  // No notification service: the page learns it, and nothing else happens.
  EXPECT_EQ(script(*w, "return await window.__tervala.call('Client.CanNotify')"), false);
  EXPECT_EQ(script(*w, notify), "unavailable");

  notification_service service;
  ASSERT_TRUE(gt::wait_until([&] { return service.owned(); }, 10s));
  EXPECT_EQ(script(*w, "return await window.__tervala.call('Client.CanNotify')"), true);

  gt::unfocus(*w);
  ASSERT_TRUE(gt::wait_until([&] { return !gt::window_active(*w); }, 10s));
  EXPECT_EQ(script(*w, notify), "shown");
  EXPECT_TRUE(gt::urgency_hint(*w));
  ASSERT_TRUE(gt::wait_until([&] { return service.calls().size() == 1; }, 10s));
  const auto c = service.calls().front();
  EXPECT_EQ(c.summary, "告警：<b>CPU</b>  过高");
  EXPECT_EQ(c.body, "支付网关 &amp; &lt;i&gt;x&lt;/i&gt;");  // the server reads markup
  EXPECT_EQ(c.desktop_entry, app_id);
  EXPECT_EQ(c.app_name, "Tervala");
  EXPECT_EQ(c.image_path, app_id);  // the icon the desktop entry names
  EXPECT_EQ(c.actions, (std::vector<std::string>{"default", ""}));

  // A click: the window comes forward, focused, on the alert's route, and stops asking.
  service.click(c.id);
  ASSERT_TRUE(gt::wait_until([&] { return gt::window_active(*w); }, 10s)) << "never focused";
  ASSERT_TRUE(gt::wait_until(
      [&] { return script(*w, "return location.pathname") == "/projects/p%2F1/alerts"; }, 10s));
  EXPECT_FALSE(gt::urgency_hint(*w));
  EXPECT_EQ(script(*w, "return location.origin"), "tervala://localhost");

  // A service that shows bodies as text gets them as they are.
  service.set_markup(false);
  EXPECT_EQ(script(*w,
                   "return await window.__tervala.call('Client.Notify', {title: 't', body: "
                   "'a & <i>b</i>', tag: 'al_2', path: '/alerts'})"),
            "shown");
  ASSERT_TRUE(gt::wait_until([&] { return service.calls().size() == 2; }, 10s));
  EXPECT_EQ(service.calls().back().body, "a & <i>b</i>");

  // Another program of the session activating the action with a way out of the page root.
  activate_over_bus("open-notification", "//evil.example/x");
  ASSERT_TRUE(gt::wait_until(
      [&] { return script(*w, "return location.href") == "tervala://localhost/alerts"; }, 10s));
}

TEST(window_notify, notifications_carry_the_app_and_lead_back_to_the_window) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus";
  gtk_shell shell(gtk_shell_config{"Tervala", app_id});
  gt::after_ready(shell, [&] {
    check_notifications(shell);
    shell.quit();
  });
  auto run = start(shell, embedded_front_end(), nullptr);
  EXPECT_TRUE(run) << run.error().message;
}

}  // namespace
}  // namespace tervala

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  tervala::testing::scratch_home scratch;
  scratch.apply();
  return RUN_ALL_TESTS();
}
