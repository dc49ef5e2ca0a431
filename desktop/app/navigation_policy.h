// Which addresses the main window may load: only the client's own pages. Everything else is
// prevented; a user-initiated http or https one of the main frame opens in the system browser
// instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "../shell/shell.h"

namespace tervala {

/// The parts of an absolute address that the policy compares. `host` keeps its port
/// ("example.com:8080"); scheme and host are lower-case.
struct parsed_address {
  std::string scheme;
  std::string host;
};

/// Parses an absolute address; nullopt for anything malformed (relative references, control
/// characters, bad escapes, bad ports, http(s) without a host).
std::optional<parsed_address> parse_address(std::string_view address);

struct navigation_decision {
  bool allow = false;
  /// The address to open in the system browser, exactly as the navigation gave it.
  std::optional<std::string> open_in_browser;
  bool operator==(const navigation_decision&) const = default;
};

/// The decision for one navigation. The page origin (own scheme, host exactly "localhost") and
/// the loopback page host over http (exactly, so any port is foreign) may load; so may
/// "about:srcdoc" and "about:blank" in a frame that is not known to be the main frame (the
/// client's own sandboxed frames load inline documents). Everything else is prevented, and a
/// user's http or https navigation of the main frame goes to the system browser.
navigation_decision decide_navigation(const navigation_request& request);

}  // namespace tervala
