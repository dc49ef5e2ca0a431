// The desktop shell: everything the host asks of the platform. The application object and its
// event loop, windows with a web view, the embedded page root, services bound to the page,
// theme, zoom, the system browser, relaunch and the updater primitives.
//
// Public methods check their input and call a protected `*_impl()` that each backend
// (gtk/, headless/) implements. No platform type appears in this header.
//
// Page conventions offered by every backend:
// - `window.__tervala.call("Service.Method", ...args)` returns a Promise of the JSON result; it is
//   defined in the top frame of documents of the page origin before any page script runs. A
//   document elsewhere (even one the navigation policy lets in) has no bridge and no call.
// - An element whose computed `--app-region` is "drag" moves the window when pressed; "no-drag"
//   (and any button, link or form control) is exempt. A double press toggles maximise.
// - On windows with the "hidden" title bar the root element carries, in CSS pixels:
//   `--titlebar-height` (the strip that the page should keep free for dragging),
//   `--titlebar-inset-left` and `--titlebar-inset-right` (room taken by window buttons drawn over
//   the page) and `--titlebar-buttons-bottom` (the bottom edge of those buttons).
// - A page that stops answering (a widget's code in an endless loop holds the whole page) is met
//   with a native offer to wait or to reload; the reloaded page finds
//   `window.__tervala.codeWidgetsPaused` true for that one load, false otherwise.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "notification.h"
#include "result.h"
#include "updater.h"

namespace tervala {

// The page origin. Storage of the web view is keyed by origin, so these never change.
inline constexpr std::string_view page_scheme = "tervala";
inline constexpr std::string_view page_host = "localhost";
// The plain-http loopback host that a backend may serve the page root from instead.
inline constexpr std::string_view loopback_page_host = "tervala.localhost";

/// True for an address of the page origin: its scheme, its host, no port and no user.
bool is_page_address(std::string_view address);

/// Error codes of the shell and its page bridge.
namespace shell_errors {
inline constexpr const char* invalid_argument = "shell.invalid-argument";
inline constexpr const char* platform = "shell.platform";
inline constexpr const char* not_running = "shell.not-running";
inline constexpr const char* malformed_call = "bridge.malformed";
inline constexpr const char* refused_call = "bridge.refused";
inline constexpr const char* unknown_method = "bridge.unknown-method";
inline constexpr const char* bad_arguments = "bridge.bad-arguments";
inline constexpr const char* method_failed = "bridge.failed";
}  // namespace shell_errors

// ---------------------------------------------------------------------------------------------
// Page root

/// One entry of an embedded directory tree. `path` is relative to the root, "/"-separated, with
/// no leading "/"; folders end in "/" and have no data.
struct embedded_file {
  std::string_view path;
  std::string_view data;
};

/// An embedded directory tree served as the page origin. `files` is sorted by path.
struct page_root {
  std::span<const embedded_file> files;
};

/// The file that answers a request path of the page origin ("/" is "index.html"), or null.
/// `request_path` is the path part of the address, percent-encoded as it arrived.
const embedded_file* find_page_file(const page_root& root, std::string_view request_path);

// ---------------------------------------------------------------------------------------------
// Windows and pages

struct window_size {
  int width = 0;
  int height = 0;
};

/// How a new window looks and where it remembers its place.
struct window_options {
  std::string title;
  /// Address of the page; a relative one ("/") resolves against the page origin.
  std::string url = "/";
  window_size size{800, 600};
  window_size minimum_size{0, 0};
  /// "default" (a normal title bar) or "hidden" (the page fills the window up to its top edge).
  std::string title_bar_style = "default";
  /// Height in pixels of the title-bar strip of a "hidden" title bar.
  int title_bar_height = 0;
  /// Shown before the page paints: "#rrggbb", or "light-dark(#rrggbb, #rrggbb)" to follow the
  /// appearance.
  std::string background_colour = "#ffffff";
  /// Where position, size, maximised and full-screen state are saved and restored; empty for
  /// none. Letters, digits, '.', '-' and '_' only.
  std::string state_key;
  bool web_inspector = false;
};

struct rgb_colour {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const rgb_colour&) const = default;
};

/// A colour for the light and for the dark appearance.
struct appearance_colour {
  rgb_colour light;
  rgb_colour dark;
};

/// Parses "#rgb", "#rrggbb" or "light-dark(<colour>, <colour>)".
result<appearance_colour> parse_appearance_colour(std::string_view css);

/// Checks an options record: positive sizes, a known title bar style, a parsable colour, a
/// well-formed state key.
status validate_window_options(const window_options& options);

/// Which frame a navigation belongs to. Some engines cannot tell (`unknown`); the user's own
/// navigations are always told apart.
enum class frame_kind { main, sub, unknown };

struct navigation_request {
  std::string url;
  bool user_gesture = false;
  frame_kind frame = frame_kind::main;
};

/// Asked before a page navigates; answers true to let the navigation proceed.
using will_navigate_fn = std::function<bool(const navigation_request&)>;

/// The web page of a window.
class page {
 public:
  virtual ~page() = default;

  /// Sets the page zoom factor (1.0 is 100 %). Values ≤ 0 and non-finite ones are ignored.
  /// May be called from any thread; applied on the shell's main thread.
  void set_zoom(double factor);
  /// Replaces the will-navigate listener. Without one every navigation proceeds.
  void on_will_navigate(will_navigate_fn listener);
  /// Opens a route of the page root inside the page, as the page's own navigation would (no
  /// reload); anything that is not such a route (see notification_route) opens "/alerts".
  void show_route(std::string_view route);

 protected:
  virtual void set_zoom_impl(double factor) = 0;
  virtual void show_route_impl(const std::string& route) = 0;
  /// Runs the listener; true when the navigation may proceed.
  bool ask_will_navigate(const navigation_request& request) const;

 private:
  will_navigate_fn m_will_navigate;
};

class window {
 public:
  virtual ~window() = default;

  virtual std::shared_ptr<tervala::page> page() const = 0;
  virtual bool visible() const = 0;
  /// Closes the window as the user would; state is saved first.
  virtual void close() = 0;
};

// ---------------------------------------------------------------------------------------------
// Bound services

/// What a bound method knows about its call: the page that made it, if it still exists.
class call_context {
 public:
  call_context() = default;
  explicit call_context(std::weak_ptr<tervala::page> page) : m_page(std::move(page)) {}
  std::shared_ptr<tervala::page> page() const { return m_page.lock(); }

 private:
  std::weak_ptr<tervala::page> m_page;
};

namespace detail {

/// Converts one page argument, refusing values of another JSON type (no silent coercion).
template <typename T>
result<T> from_argument(const nlohmann::json& value);
template <>
result<bool> from_argument<bool>(const nlohmann::json& value);
template <>
result<int> from_argument<int>(const nlohmann::json& value);
template <>
result<std::int64_t> from_argument<std::int64_t>(const nlohmann::json& value);
template <>
result<double> from_argument<double>(const nlohmann::json& value);
template <>
result<std::string> from_argument<std::string>(const nlohmann::json& value);
template <>
result<nlohmann::json> from_argument<nlohmann::json>(const nlohmann::json& value);

template <typename T>
struct callable_traits : callable_traits<decltype(&T::operator())> {};
template <typename C, typename R, typename... A>
struct callable_traits<R (C::*)(const call_context&, A...) const> {
  using return_type = R;
  using arguments = std::tuple<std::decay_t<A>...>;
};
template <typename C, typename R, typename... A>
struct callable_traits<R (C::*)(const call_context&, A...)> {
  using return_type = R;
  using arguments = std::tuple<std::decay_t<A>...>;
};

/// Converts argument `index` into `out`, unless an earlier one already failed.
template <typename T>
void convert_argument(const nlohmann::json& value, std::size_t index, T& out,
                      std::optional<error_info>& failure) {
  if (failure) return;
  auto converted = from_argument<T>(value);
  if (!converted) {
    failure = error_info{shell_errors::bad_arguments, "argument " + std::to_string(index + 1) +
                                                          ": " + converted.error().message};
    return;
  }
  out = std::move(converted).value();
}

result<nlohmann::json> to_reply(status s);
template <typename T>
result<nlohmann::json> to_reply(result<T> r) {
  if (!r) return r.error();
  return nlohmann::json(std::move(r).value());
}
template <typename T>
result<nlohmann::json> to_reply(T value) {
  return nlohmann::json(std::move(value));
}

}  // namespace detail

/// A named object whose methods the page calls as "Name.Method" with JSON arguments.
class service {
 public:
  /// Raw form of a method: the JSON array of arguments in, a JSON result or an error out.
  using handler =
      std::function<result<nlohmann::json>(const call_context&, const nlohmann::json& args)>;

  explicit service(std::string name) : m_name(std::move(name)) {}

  /// Adds a method from a callable taking `(const call_context&, A...)`, where each A is bool,
  /// an integer type, double, std::string or nlohmann::json. The page must pass exactly that
  /// many arguments of those JSON types. The callable returns void, status, result<T> or T.
  template <typename F>
  service& method(std::string name, F fn);
  service& raw_method(std::string name, handler fn);

  const std::string& name() const { return m_name; }
  const std::map<std::string, handler>& methods() const { return m_methods; }

 private:
  std::string m_name;
  std::map<std::string, handler> m_methods;
};

/// True for names made of a letter then letters, digits and '_'.
bool is_valid_service_name(std::string_view name);

/// Every bound service by name, with the dispatch of page calls.
class service_registry {
 public:
  status add(service s);
  /// Calls "Service.Method" with a JSON array of arguments. Never throws.
  result<nlohmann::json> call(std::string_view method, const nlohmann::json& args,
                              const call_context& context) const;
  /// Handles one page message `{"token": …, "method": "Service.Method", "args": [...]}`: refuses
  /// it unless it carries `token`, then dispatches it. Never throws.
  result<nlohmann::json> handle_message(std::string_view message, std::string_view token,
                                        const call_context& context) const;

 private:
  std::map<std::string, service, std::less<>> m_services;
};

// ---------------------------------------------------------------------------------------------
// The application

/// The updater used until a real one is plugged in: checks answer update_errors::not_enabled,
/// installs fail, apply_staged() answers the running executable.
class disabled_updater final : public updater {
 public:
  void set_source(std::shared_ptr<update_source>) override {}
  result<update_info> check(const context_ptr&) override;
  status install(const context_ptr&, const update_info&, const progress_fn&) override;
  std::string apply_staged() override;
};

/// The path of the running executable (empty when it cannot be found).
std::string current_executable();

class shell {
 public:
  shell();
  virtual ~shell();
  shell(const shell&) = delete;
  shell& operator=(const shell&) = delete;

  /// Serves `root` as the page origin. Must contain "index.html".
  status set_page_root(page_root root);
  /// Makes a service callable from every page. Names must be unique and well formed.
  status bind(service s);

  /// Runs once the application is ready to open windows.
  void when_ready(std::function<void()> action);
  /// Runs when the last window has closed. With at least one registered the application keeps
  /// running; without any it quits.
  void on_last_window_closed(std::function<void()> listener);
  /// Runs when the user activates the application again (launching it while it runs), given
  /// whether any of its windows is visible.
  void on_activate(std::function<void(bool any_window_visible)> listener);

  /// Runs the event loop until the application quits. An error when it cannot start or when
  /// quit_with_error() ended it. Puts a staged update in place as it ends.
  status run();
  /// Ends the event loop through the normal quit path.
  void quit();
  /// Ends the event loop; run() then returns `error`.
  void quit_with_error(error_info error);
  /// Quits, puts a staged update in place and starts the (new) executable again. Only queues
  /// this on the main loop, so a page's call that asks for it is answered first.
  status relaunch();

  /// Opens a window from `options` (see validate_window_options). Only after ready.
  result<std::shared_ptr<window>> new_window(const window_options& options);
  /// "dark", "light" or "system": sets the native appearance.
  status set_theme_source(std::string_view source);
  /// Opens an absolute address in the system's default browser. Returns at once; the opening
  /// happens as a separate task on the main thread.
  status open_in_browser(const std::string& address);

  /// Shows a desktop notification (cleaned, cut and rate-limited as notification.h says) and,
  /// whatever its outcome, has every unfocused window ask for attention until it is focused.
  /// On the main thread, where page calls arrive.
  result<notify_outcome> notify(const notification_request& request);
  /// True when a notification service answers on this desktop.
  bool notifications_available();

  tervala::updater& updater() { return *m_updater; }
  /// Replaces the updater (the real one is plugged in by the host at start-up).
  void set_updater(std::unique_ptr<tervala::updater> u);

 protected:
  virtual status run_impl() = 0;
  virtual void quit_impl() = 0;
  virtual status relaunch_impl() = 0;
  virtual result<std::shared_ptr<window>> new_window_impl(const window_options& options,
                                                          const appearance_colour& background) = 0;
  virtual status set_theme_source_impl(std::string_view source) = 0;
  virtual status open_in_browser_impl(const std::string& address) = 0;
  virtual bool notifications_available_impl() = 0;
  /// Shows `n`, replacing one shown before with the same id; a click on it leads to its route.
  virtual void show_notification_impl(const desktop_notification& n) = 0;
  /// Has every window that is not focused ask for attention until it is.
  virtual void request_attention_impl() = 0;
  /// Runs `fn` on the main thread after `delay`, unless the shell goes first.
  virtual void run_later_impl(std::chrono::milliseconds delay, std::function<void()> fn) = 0;
  virtual std::chrono::steady_clock::time_point now_impl() const {
    return std::chrono::steady_clock::now();
  }

  /// For backends: the registered page root, services and listeners.
  const page_root& root() const { return m_root; }
  const service_registry& services() const { return m_services; }
  /// Binds a backend's own service (names starting with '_' are reserved for these).
  status bind_internal(service s);
  void fire_ready();
  void fire_activate(bool any_window_visible);
  /// Runs the listeners; true when the application keeps running.
  bool fire_last_window_closed();
  /// The error passed to quit_with_error(), if any, taken once.
  std::optional<error_info> take_quit_error();

 private:
  /// Sends the summary of folded notifications once the rate allows, waiting until then.
  void schedule_summary();

  page_root m_root;
  service_registry m_services;
  std::vector<std::function<void()>> m_ready;
  std::vector<std::function<void()>> m_last_window_closed;
  std::vector<std::function<void(bool)>> m_activate;
  std::unique_ptr<tervala::updater> m_updater;
  std::optional<error_info> m_quit_error;
  bool m_ready_fired = false;
  notification_limiter m_notification_limiter;
  bool m_summary_scheduled = false;
  std::uint64_t m_notification_count = 0;
};

// ---------------------------------------------------------------------------------------------
// Template definitions

template <typename F>
service& service::method(std::string name, F fn) {
  using traits = detail::callable_traits<F>;
  using arguments = typename traits::arguments;
  constexpr std::size_t arity = std::tuple_size_v<arguments>;
  return raw_method(std::move(name),
                    [fn = std::move(fn)](const call_context& context,
                                         const nlohmann::json& args) -> result<nlohmann::json> {
                      if (!args.is_array() || args.size() != arity) {
                        return make_error(shell_errors::bad_arguments,
                                          "expects " + std::to_string(arity) + " argument(s)");
                      }
                      std::optional<error_info> failure;
                      arguments values{};
                      [&]<std::size_t... I>(std::index_sequence<I...>) {
                        (detail::convert_argument(args[I], I, std::get<I>(values), failure), ...);
                      }
                      (std::make_index_sequence<arity>{});
                      if (failure) return *failure;
                      auto invoke = [&](auto&&... a) { return fn(context, std::move(a)...); };
                      if constexpr (std::is_void_v<typename traits::return_type>) {
                        std::apply(invoke, std::move(values));
                        return nlohmann::json(nullptr);
                      } else {
                        return detail::to_reply(std::apply(invoke, std::move(values)));
                      }
                    });
}

}  // namespace tervala
