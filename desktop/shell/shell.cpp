/*
 * Holds the parts of the shell that do not depend on a display: it checks what the host passes in,
 * keeps the callbacks and services, and then hands over to the backend's *_impl methods. The host
 * registers a page root before run(), and the backend calls fire_ready() once it is up, which
 * opens the gate for new_window(). A bridge message enters through handle_message(), which checks
 * its form and token before call() finds the handler. Bad input comes back as an error value, and
 * exceptions from handlers are turned into errors too.
 */
#include "shell.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

namespace tervala {

namespace {

// Gives -1 for anything that is not a hex digit, which the callers test for.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strict: a '%' without two hex digits after it fails the whole text. '+' stays a plus, as it
// should in a path.
std::optional<std::string> percent_decode(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '%') {
      out.push_back(in[i]);
      continue;
    }
    // The last index needed is i + 2. "%4" has size 2 and fails, since 0 + 2 >= 2; "%41" has size
    // 3 and gives 4 * 16 + 1 = 65, "A".
    if (i + 2 >= in.size()) return std::nullopt;
    const int hi = hex_value(in[i + 1]);
    const int lo = hex_value(in[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

std::optional<rgb_colour> parse_hex_colour(std::string_view s) {
  // Checked first because s[0] needs a character and digits has room for six.
  if (s.size() != 4 && s.size() != 7) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  int digits[6];
  for (std::size_t i = 1; i < s.size(); ++i) {
    digits[i - 1] = hex_value(s[i]);
    if (digits[i - 1] < 0) return std::nullopt;
  }
  auto byte = [](int hi, int lo) { return static_cast<std::uint8_t>(hi * 16 + lo); };
  // In the short form each digit stands for a doubled one: "#f80" gives 15 * 16 + 15 = 255, then
  // 136, then 0.
  if (s.size() == 4) {
    return rgb_colour{byte(digits[0], digits[0]), byte(digits[1], digits[1]),
                      byte(digits[2], digits[2])};
  }
  return rgb_colour{byte(digits[0], digits[1]), byte(digits[2], digits[3]),
                    byte(digits[4], digits[5])};
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Plain ASCII ranges, so the answer does not change with the locale as std::isalpha() can.
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Comparing the whole token regardless of where the first difference is keeps its bytes from
// leaking through timing to a frame that guesses.
bool same_token(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  }
  return diff == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Page root

const embedded_file* find_page_file(const page_root& root, std::string_view request_path) {
  // Decoding happens once, and the result is compared with the table as plain text. A ".." has no
  // special meaning here; it simply matches no ordinary entry.
  auto decoded = percent_decode(request_path);
  if (!decoded || decoded->empty() || decoded->front() != '/') return nullptr;
  std::string_view path = std::string_view(*decoded).substr(1);
  // Only the root stands for an index page; a path such as "/docs/" is refused by the next check.
  if (path.empty()) path = "index.html";
  if (path.back() == '/' || path.find('\0') != std::string_view::npos) return nullptr;
  // The binary search needs root.files sorted by path, which set_page_root() checks. It finds the
  // first entry not less than the path, so equality must still be tested.
  auto it = std::lower_bound(
      root.files.begin(), root.files.end(), path,
      [](const embedded_file& file, std::string_view key) { return file.path < key; });
  if (it == root.files.end() || it->path != path) return nullptr;
  return &*it;
}

// ---------------------------------------------------------------------------------------------
// Windows

result<appearance_colour> parse_appearance_colour(std::string_view css) {
  css = trim(css);
  constexpr std::string_view prefix = "light-dark(";
  // For "light-dark(#fff, #101010)" the prefix takes 11 characters and the closing bracket one,
  // leaving "#fff, #101010", which is split at the comma. If either half is no colour, the whole
  // value is refused.
  if (css.starts_with(prefix) && css.ends_with(")")) {
    std::string_view inner = css.substr(prefix.size(), css.size() - prefix.size() - 1);
    const auto comma = inner.find(',');
    if (comma != std::string_view::npos) {
      auto light = parse_hex_colour(trim(inner.substr(0, comma)));
      auto dark = parse_hex_colour(trim(inner.substr(comma + 1)));
      if (light && dark) return appearance_colour{*light, *dark};
    }
  } else if (auto one = parse_hex_colour(css)) {
    // A single colour serves both the light and the dark appearance.
    return appearance_colour{*one, *one};
  }
  return make_error(shell_errors::invalid_argument,
                    "background colour must be #rrggbb or light-dark(#rrggbb, #rrggbb)");
}

// Stops at the first rule broken and reports that one. new_window() relies on it having parsed the
// colour successfully.
status validate_window_options(const window_options& options) {
  auto invalid = [](std::string message) {
    return make_error(shell_errors::invalid_argument, std::move(message));
  };
  if (options.url.empty()) return invalid("window page address is empty");
  if (options.size.width <= 0 || options.size.height <= 0)
    return invalid("window size must be positive");
  // Zero passes here, unlike for the window size itself.
  if (options.minimum_size.width < 0 || options.minimum_size.height < 0) {
    return invalid("minimum window size must not be negative");
  }
  if (options.title_bar_style != "default" && options.title_bar_style != "hidden") {
    return invalid("title bar style must be \"default\" or \"hidden\"");
  }
  if (options.title_bar_height < 0 || options.title_bar_height > 200) {
    return invalid("title bar height must be between 0 and 200");
  }
  if (auto colour = parse_appearance_colour(options.background_colour); !colour) {
    return colour.error();
  }
  const auto& key = options.state_key;
  // The key names a file, so path separators are not among its characters and a leading dot is
  // refused, which also rules out "." and "..". An empty key is accepted.
  const bool key_ok = key.size() <= 64 && (key.empty() || key.front() != '.') &&
                      std::all_of(key.begin(), key.end(), [](char c) {
                        return is_letter(c) || is_digit(c) || c == '.' || c == '-' || c == '_';
                      });
  if (!key_ok) return invalid("state key may hold only letters, digits, '.', '-' and '_'");
  return ok();
}

void page::set_zoom(double factor) {
  // A factor that is zero, negative, infinite or not a number is dropped without an error, and the
  // zoom stays as it was.
  if (!std::isfinite(factor) || factor <= 0) return;
  set_zoom_impl(factor);
}

void page::on_will_navigate(will_navigate_fn listener) {
  m_will_navigate = std::move(listener);
}

bool page::ask_will_navigate(const navigation_request& request) const {
  // Without a listener every navigation is allowed.
  return m_will_navigate ? m_will_navigate(request) : true;
}

// ---------------------------------------------------------------------------------------------
// Services

namespace detail {

template <>
result<bool> from_argument<bool>(const nlohmann::json& value) {
  // No conversion takes place: 0, 1 and "true" are refused.
  if (!value.is_boolean()) return make_error(shell_errors::bad_arguments, "expected a boolean");
  return value.get<bool>();
}

template <>
result<std::int64_t> from_argument<std::int64_t>(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    // The JSON library stores non-negative integers as unsigned, so a value can exceed the signed
    // range. 9223372036854775808 is refused here; get<std::int64_t>() would turn it into a
    // negative number. A number written as 3.0 is a float and fails the outer test.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return make_error(shell_errors::bad_arguments, "integer out of range");
    }
    return value.get<std::int64_t>();
  }
  return make_error(shell_errors::bad_arguments, "expected an integer");
}

template <>
result<int> from_argument<int>(const nlohmann::json& value) {
  // Read at full width first, so the range is tested before narrowing: 2147483648 is refused, not
  // wrapped.
  auto wide = from_argument<std::int64_t>(value);
  if (!wide) return wide.error();
  if (*wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) {
    return make_error(shell_errors::bad_arguments, "integer out of range");
  }
  return static_cast<int>(*wide);
}

template <>
result<double> from_argument<double>(const nlohmann::json& value) {
  // Integers are accepted as well as floats; very large ones are rounded to the nearest double.
  if (!value.is_number()) return make_error(shell_errors::bad_arguments, "expected a number");
  return value.get<double>();
}

template <>
result<std::string> from_argument<std::string>(const nlohmann::json& value) {
  if (!value.is_string()) return make_error(shell_errors::bad_arguments, "expected a string");
  return value.get<std::string>();
}

template <>
result<nlohmann::json> from_argument<nlohmann::json>(const nlohmann::json& value) {
  return value;
}

result<nlohmann::json> to_reply(status s) {
  if (!s) return s.error();
  // Success without a value reaches the page as JSON null.
  return nlohmann::json(nullptr);
}

}  // namespace detail

service& service::raw_method(std::string name, handler fn) {
  // A second handler under the same name replaces the first. Names and empty handlers are not
  // checked until service_registry::add().
  m_methods[std::move(name)] = std::move(fn);
  return *this;
}

// Allows no dot, which is what lets call() split "Service.Method" at the first one.
bool is_valid_service_name(std::string_view name) {
  if (name.empty() || name.size() > 64 || !is_letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return is_letter(c) || is_digit(c) || c == '_'; });
}

status service_registry::add(service s) {
  const std::string& name = s.name();
  // A leading '_' marks a backend's own service; is_valid_service_name() refuses it for hosts.
  const bool internal = name.size() > 1 && name.front() == '_' &&
                        is_valid_service_name(std::string_view(name).substr(1));
  if (!internal && !is_valid_service_name(name)) {
    return make_error(shell_errors::invalid_argument, "invalid service name: " + name);
  }
  if (s.methods().empty()) {
    return make_error(shell_errors::invalid_argument, "service has no methods: " + name);
  }
  // All checks come before the insertion, so a refused service leaves the registry unchanged.
  for (const auto& [method, fn] : s.methods()) {
    if (!is_valid_service_name(method) || !fn) {
      return make_error(shell_errors::invalid_argument, "invalid method name: " + method);
    }
  }
  if (m_services.contains(name)) {
    return make_error(shell_errors::invalid_argument, "service already bound: " + name);
  }
  // name still refers into s here. The map's pair builds its key before its value, so the name is
  // copied before the service is moved away.
  m_services.emplace(name, std::move(s));
  return ok();
}

result<nlohmann::json> service_registry::call(std::string_view method, const nlohmann::json& args,
                                              const call_context& context) const {
  // "Files.Read" splits at 5 into "Files" and "Read". In "Files.Read.x" the method part is
  // "Read.x", which no registered method can be called.
  const auto dot = method.find('.');
  if (dot == std::string_view::npos) {
    return make_error(shell_errors::unknown_method, "unknown method: " + std::string(method));
  }
  auto svc = m_services.find(method.substr(0, dot));
  if (svc == m_services.end()) {
    return make_error(shell_errors::unknown_method, "unknown method: " + std::string(method));
  }
  const auto& methods = svc->second.methods();
  auto fn = methods.find(std::string(method.substr(dot + 1)));
  if (fn == methods.end()) {
    return make_error(shell_errors::unknown_method, "unknown method: " + std::string(method));
  }
  // Handlers are the host's code; whatever they throw becomes a method_failed error and does not
  // unwind into the code that delivered the message.
  try {
    return fn->second(context, args);
  } catch (const std::exception& e) {
    return make_error(shell_errors::method_failed, std::string(method) + " failed: " + e.what());
  } catch (...) {
    return make_error(shell_errors::method_failed, std::string(method) + " failed");
  }
}

result<nlohmann::json> service_registry::handle_message(std::string_view message,
                                                        std::string_view token,
                                                        const call_context& context) const {
  // With exceptions off, a syntax error gives a discarded value, which is tested next.
  auto parsed = nlohmann::json::parse(message, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    return make_error(shell_errors::malformed_call, "malformed call: not a JSON object");
  }
  auto t = parsed.find("token");
  // An empty expected token refuses every call; without that test same_token() would find two
  // empty strings equal. The token is checked before the method, so a caller without it is told
  // nothing about the rest of its message.
  if (token.empty() || t == parsed.end() || !t->is_string() ||
      !same_token(t->get_ref<const std::string&>(), token)) {
    return make_error(shell_errors::refused_call, "call refused");
  }
  auto m = parsed.find("method");
  if (m == parsed.end() || !m->is_string()) {
    return make_error(shell_errors::malformed_call, "malformed call: no method");
  }
  auto a = parsed.find("args");
  // A missing "args" counts as an empty list, but an explicit null is refused like any other
  // non-array.
  const nlohmann::json args = a == parsed.end() ? nlohmann::json::array() : *a;
  if (!args.is_array()) {
    return make_error(shell_errors::malformed_call, "malformed call: args is not an array");
  }
  return call(m->get_ref<const std::string&>(), args, context);
}

// ---------------------------------------------------------------------------------------------
// Updater placeholder

result<update_info> disabled_updater::check(const context_ptr&) {
  return make_error(update_errors::not_enabled, "updates are not enabled");
}

status disabled_updater::install(const context_ptr&, const update_info&, const progress_fn&) {
  return make_error(update_errors::not_enabled, "updates are not enabled");
}

std::string disabled_updater::apply_staged() {
  // Nothing can be staged here, so a relaunch starts the running program again.
  return current_executable();
}

std::string current_executable() {
  std::error_code ec;
  // This link names the running executable on Linux. If it cannot be read the result is "".
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

// ---------------------------------------------------------------------------------------------
// Shell

shell::shell() : m_updater(std::make_unique<disabled_updater>()) {}
shell::~shell() = default;

status shell::set_page_root(page_root root) {
  if (root.files.empty()) return make_error(shell_errors::invalid_argument, "page root is empty");
  // Must come before the index.html lookup below, which searches by bisection. A root that fails
  // any of these checks leaves the earlier one in place.
  if (!std::is_sorted(
          root.files.begin(), root.files.end(),
          [](const embedded_file& a, const embedded_file& b) { return a.path < b.path; })) {
    return make_error(shell_errors::invalid_argument, "page root is not sorted by path");
  }
  if (!find_page_file(root, "/")) {
    return make_error(shell_errors::invalid_argument, "page root has no index.html");
  }
  m_root = root;
  return ok();
}

status shell::bind(service s) {
  // Stricter than add(), which also takes names with a leading '_': hosts come through here and
  // backends through bind_internal(), so a host cannot occupy an internal name.
  if (!is_valid_service_name(s.name())) {
    return make_error(shell_errors::invalid_argument, "invalid service name: " + s.name());
  }
  return m_services.add(std::move(s));
}

status shell::bind_internal(service s) {
  if (s.name().empty() || s.name().front() != '_') {
    return make_error(shell_errors::invalid_argument, "internal service names start with '_'");
  }
  return m_services.add(std::move(s));
}

void shell::when_ready(std::function<void()> action) {
  // Empty functions are dropped at registration, here and in the two methods below, so the fire_*
  // loops can call each entry unchecked.
  if (action) m_ready.push_back(std::move(action));
}

void shell::on_last_window_closed(std::function<void()> listener) {
  if (listener) m_last_window_closed.push_back(std::move(listener));
}

void shell::on_activate(std::function<void(bool)> listener) {
  if (listener) m_activate.push_back(std::move(listener));
}

status shell::run() {
  // Checked before the backend starts, so a missing page root is reported without any ready action
  // having run.
  if (m_root.files.empty()) {
    return make_error(shell_errors::invalid_argument, "no page root registered");
  }
  return run_impl();
}

void shell::quit() {
  quit_impl();
}

void shell::quit_with_error(error_info error) {
  // The first error is kept, as later ones often follow from it; each call still asks the backend
  // to quit. The backend collects the error with take_quit_error().
  if (!m_quit_error) m_quit_error = std::move(error);
  quit_impl();
}

status shell::relaunch() {
  return relaunch_impl();
}

result<std::shared_ptr<window>> shell::new_window(const window_options& options) {
  if (!m_ready_fired) {
    return make_error(shell_errors::not_running, "windows open only once the shell is ready");
  }
  if (auto valid = validate_window_options(options); !valid) return valid.error();
  // value() cannot fail: the validation above has already parsed the same string.
  return new_window_impl(options, parse_appearance_colour(options.background_colour).value());
}

status shell::set_theme_source(std::string_view source) {
  if (source != "dark" && source != "light" && source != "system") {
    return make_error(shell_errors::invalid_argument,
                      "theme source must be \"dark\", \"light\" or \"system\"");
  }
  return set_theme_source_impl(source);
}

status shell::open_in_browser(const std::string& address) {
  // Judges the form only: a letter, then letters, digits, '+', '-' or '.', up to the first colon.
  // "mailto:x" has its colon at 6 and passes; ":x" and a text without a colon do not.
  const auto colon = address.find(':');
  const bool has_scheme =
      colon != std::string::npos && colon > 0 && is_letter(address.front()) &&
      std::all_of(
          address.begin(), address.begin() + static_cast<std::ptrdiff_t>(colon),
          [](char c) { return is_letter(c) || is_digit(c) || c == '+' || c == '-' || c == '.'; });
  const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
    // Refuses spaces, control characters and DEL. The cast keeps UTF-8 bytes from 0x80 up from
    // comparing as negative where char is signed.
    return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
  });
  if (!has_scheme || !clean) {
    return make_error(shell_errors::invalid_argument, "not an absolute address");
  }
  return open_in_browser_impl(address);
}

void shell::set_updater(std::unique_ptr<tervala::updater> u) {
  // A null updater is ignored, so the one set by the constructor or an earlier call stays in use.
  if (u) m_updater = std::move(u);
}

void shell::fire_ready() {
  if (m_ready_fired) return;
  // Set before the actions run, because they are where the host opens its first windows and
  // new_window() tests this flag. It also makes a repeated call do nothing.
  m_ready_fired = true;
  for (auto& action : m_ready) action();
}

void shell::fire_activate(bool any_window_visible) {
  for (auto& listener : m_activate) listener(any_window_visible);
}

bool shell::fire_last_window_closed() {
  for (auto& listener : m_last_window_closed) listener();
  // Tells the backend whether anyone was listening, not what they decided; the headless shell
  // quits by itself on false.
  return !m_last_window_closed.empty();
}

std::optional<error_info> shell::take_quit_error() {
  auto e = std::move(m_quit_error);
  // Moving from an optional leaves it holding a moved-from value, so without the reset a later
  // call would report an empty error.
  m_quit_error.reset();
  return e;
}

}  // namespace tervala
