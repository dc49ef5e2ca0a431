/*
 * Splits an address into scheme and host and decides from them whether a navigation may go ahead.
 * parse_address refuses malformed text first, then cuts out the authority and gives its host and
 * port to parse_host_port. decide_navigation compares the result with the client's own origins,
 * and a text that does not parse is prevented without going to the browser.
 */
#include "navigation_policy.h"

#include <algorithm>
#include <cctype>

namespace tervala {

namespace {

bool is_alpha(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_hex(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string lower(std::string_view s) {
  std::string out(s);
  // The parameter is unsigned because std::tolower is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool escapes_are_valid(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    // Both digits must lie inside the text: "%41" passes, while "%4" at the end fails the length
    // test before anything is read past it.
    if (i + 2 >= s.size() || !is_hex(s[i + 1]) || !is_hex(s[i + 2])) return false;
    i += 2;
  }
  return true;
}

bool is_host_char(char c) {
  // A percent sign is accepted because parse_address has already checked the escapes. A colon is
  // not, so "a:b:80" fails once ":80" is split off.
  static constexpr std::string_view extra = "-._~!$&'()*+,;=%";
  return is_alpha(c) || is_digit(c) || extra.find(c) != std::string_view::npos;
}

// host [":" port], or "[" IPv6 "]" [":" port]; nullopt when malformed.
std::optional<std::string> parse_host_port(std::string_view hostport) {
  std::string_view host = hostport;
  std::string_view port;
  bool has_port = false;
  // Brackets are handled first, as the colons inside an IPv6 address would otherwise be taken for
  // the start of a port.
  if (host.starts_with('[')) {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const auto inside = host.substr(1, close - 1);
    if (inside.empty() || !std::all_of(inside.begin(), inside.end(),
                                       [](char c) { return is_hex(c) || c == ':' || c == '.'; })) {
      return std::nullopt;
    }
    const auto rest = host.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return std::nullopt;
      port = rest.substr(1);
      has_port = true;
    }
    host = host.substr(0, close + 1);
  } else {
    const auto colon = host.rfind(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon + 1);
      host = host.substr(0, colon);
      has_port = true;
    }
    if (!std::all_of(host.begin(), host.end(), is_host_char)) return std::nullopt;
  }
  if (has_port) {
    // The length limit keeps the number small enough for std::stoul, and the next line refuses
    // 65536 and above. An empty port, as in "host:", is accepted.
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), is_digit)) return std::nullopt;
    if (!port.empty() && std::stoul(std::string(port)) > 65535) return std::nullopt;
  }
  // The port stays in the result, so "localhost:80" is not equal to "localhost".
  return lower(hostport);
}

}  // namespace

std::optional<parsed_address> parse_address(std::string_view address) {
  if (address.empty()) return std::nullopt;
  // Control characters, spaces and backslashes never reach us in an address the engine has
  // normalised; refusing them also removes every parser difference they could cause.
  if (std::any_of(address.begin(), address.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\';
      })) {
    return std::nullopt;
  }
  if (!escapes_are_valid(address)) return std::nullopt;

  const auto colon = address.find(':');
  if (colon == std::string_view::npos || colon == 0 || !is_alpha(address.front())) {
    return std::nullopt;
  }
  const auto scheme_text = address.substr(0, colon);
  if (!std::all_of(scheme_text.begin(), scheme_text.end(), [](char c) {
        return is_alpha(c) || is_digit(c) || c == '+' || c == '-' || c == '.';
      })) {
    return std::nullopt;
  }
  parsed_address parsed{lower(scheme_text), {}};
  const auto rest = address.substr(colon + 1);
  const bool needs_host =
      parsed.scheme == "http" || parsed.scheme == "https" || parsed.scheme == page_scheme;

  if (!rest.starts_with("//")) {
    // "https:example.com" is refused here, since these schemes need "//" and a host.
    if (needs_host) return std::nullopt;
    return parsed;  // an opaque address: "mailto:…", "about:blank"
  }
  auto authority = rest.substr(2);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  const auto at = authority.rfind('@');
  const auto hostport = at == std::string_view::npos ? authority : authority.substr(at + 1);
  auto host = parse_host_port(hostport);
  if (!host) return std::nullopt;
  if (needs_host && (host->empty() || host->front() == ':')) return std::nullopt;
  parsed.host = std::move(*host);
  return parsed;
}

navigation_decision decide_navigation(const navigation_request& request) {
  const navigation_decision allowed{true, std::nullopt};
  const auto address = parse_address(request.url);
  if (!address) return {};
  if (address->scheme == page_scheme && address->host == page_host) return allowed;
  if (address->scheme == "http" && address->host == loopback_page_host) return allowed;
  if (request.frame != frame_kind::main &&
      (request.url == "about:srcdoc" || request.url == "about:blank")) {
    return allowed;
  }
  // The default disallows the load, so the test below decides only whether the browser gets the
  // address.
  navigation_decision prevented;
  // Only the page itself hands addresses to the browser: a frame (a widget's code) never does,
  // and neither does a navigation whose frame is not known.
  if (request.user_gesture && request.frame == frame_kind::main &&
      (address->scheme == "https" || address->scheme == "http")) {
    prevented.open_in_browser = request.url;
  }
  return prevented;
}

}  // namespace tervala
