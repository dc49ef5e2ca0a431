// Checks of the window options record, and what every backend's page shares.
#include <algorithm>
#include <cmath>

#include "shell.h"
#include "text.h"

namespace tervala {

namespace {

// Accepts #rgb and #rrggbb with digits in either case. Any other length, an empty string included,
// is turned away before s[0] is read.
std::optional<rgb_colour> parse_hex_colour(std::string_view s) {
  if (s.size() != 4 && s.size() != 7) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  // Six entries are enough: the length check leaves at most seven characters, and the first is the
  // '#'.
  int digits[6];
  for (std::size_t i = 1; i < s.size(); ++i) {
    digits[i - 1] = text::hex_value(s[i]);
    if (digits[i - 1] < 0) return std::nullopt;
  }
  auto byte = [](int hi, int lo) { return static_cast<std::uint8_t>(hi * 16 + lo); };
  // The short form doubles each digit: #f80 gives 255, 136, 0, the same as #ff8800.
  if (s.size() == 4) {
    return rgb_colour{byte(digits[0], digits[0]), byte(digits[1], digits[1]),
                      byte(digits[2], digits[2])};
  }
  return rgb_colour{byte(digits[0], digits[1]), byte(digits[2], digits[3]),
                    byte(digits[4], digits[5])};
}

}  // namespace

// A single colour fills both the light and the dark slot. Spaces and tabs are trimmed around the
// whole value and around each half of a pair.
result<appearance_colour> parse_appearance_colour(std::string_view css) {
  css = text::trim(css);
  constexpr std::string_view prefix = "light-dark(";
  // The prefix ends in "(", so a value that also ends in ")" is at least one character longer and
  // the length subtraction below cannot wrap. A pair with a missing comma or a bad half falls
  // through to the error.
  if (css.starts_with(prefix) && css.ends_with(")")) {
    std::string_view inner = css.substr(prefix.size(), css.size() - prefix.size() - 1);
    const auto comma = inner.find(',');
    if (comma != std::string_view::npos) {
      auto light = parse_hex_colour(text::trim(inner.substr(0, comma)));
      auto dark = parse_hex_colour(text::trim(inner.substr(comma + 1)));
      if (light && dark) return appearance_colour{*light, *dark};
    }
  } else if (auto one = parse_hex_colour(css)) {
    return appearance_colour{*one, *one};
  }
  return make_error(shell_errors::invalid_argument,
                    "background colour must be #rrggbb or light-dark(#rrggbb, #rrggbb)");
}

// Checks run in order and the first failure is returned, so a record with several bad fields
// reports only one.
status validate_window_options(const window_options& options) {
  auto invalid = [](std::string message) {
    return make_error(shell_errors::invalid_argument, std::move(message));
  };
  if (options.url.empty()) return invalid("window page address is empty");
  if (options.size.width <= 0 || options.size.height <= 0)
    return invalid("window size must be positive");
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
  // An empty key passes, and the empty() test has to come before front(), which is undefined on an
  // empty string.
  const bool key_ok =
      key.size() <= 64 && (key.empty() || key.front() != '.') &&
      std::all_of(key.begin(), key.end(), [](char c) {
        return text::is_letter(c) || text::is_digit(c) || c == '.' || c == '-' || c == '_';
      });
  if (!key_ok) return invalid("state key may hold only letters, digits, '.', '-' and '_'");
  return ok();
}

void page::set_zoom(double factor) {
  // NaN compares false with everything, so `factor <= 0` alone would let it through. A rejected
  // factor leaves the current zoom as it is.
  if (!std::isfinite(factor) || factor <= 0) return;
  set_zoom_impl(factor);
}

// Holds one listener: a second call replaces the first, and an empty function brings back the
// default answer of ask_will_navigate.
void page::on_will_navigate(will_navigate_fn listener) {
  m_will_navigate = std::move(listener);
}

// The backend receives what notification_route returns, not the caller's text.
void page::show_route(std::string_view route) {
  show_route_impl(notification_route(route));
}

// The scheme is matched without regard to ASCII case, the host exactly as written in page_host.
bool is_page_address(std::string_view address) {
  const std::size_t scheme_end = page_scheme.size();
  // This bound also keeps address[i] in range in the loop below.
  if (address.size() < scheme_end + 3 + page_host.size()) return false;
  for (std::size_t i = 0; i < scheme_end; ++i) {
    const char c = address[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != page_scheme[i]) return false;
  }
  if (address.substr(scheme_end, 3) != "://") return false;
  const auto rest = address.substr(scheme_end + 3);
  if (!rest.starts_with(page_host)) return false;
  const auto after = rest.substr(page_host.size());
  // The host must end here. A port, or a longer name that merely begins with page_host, leaves
  // another character in front and is refused.
  return after.empty() || after.front() == '/' || after.front() == '?' || after.front() == '#';
}

// With no listener set, the answer is true and the navigation goes ahead.
bool page::ask_will_navigate(const navigation_request& request) const {
  return m_will_navigate ? m_will_navigate(request) : true;
}

}  // namespace tervala
