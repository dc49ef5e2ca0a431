// The main window may load only the client's own pages; a user's click on an http(s) link goes
// to the system browser, anything else is simply blocked.
#include "navigation_policy.h"

#include <gtest/gtest.h>

namespace tervala {
namespace {

// One navigation and its expected outcome. No row both allows the load and names an address for
// the browser.
struct policy_case {
  const char* name;
  const char* url;
  // True for a user's click, false for a navigation started by script. The same address can end
  // differently: the loopback host with a port is just blocked by script but handed to the browser
  // by click.
  bool gesture;
  // Whether the load is for the main frame, a sub frame, or one that could not be told. The
  // unknown kind is treated like a sub frame in these rows: about:srcdoc loads, and a click on a
  // site opens nothing.
  frame_kind frame;
  bool allow;
  const char* opened;  // what the system browser is given, or null
};

constexpr auto main_frame = frame_kind::main;
constexpr auto sub_frame = frame_kind::sub;
constexpr auto unknown_frame = frame_kind::unknown;

// Columns follow the field order of policy_case. Every row that expects the browser to open has
// both a gesture and the main frame; dropping either one turns the result into a plain block. When
// adding a rule, add its near misses too, as the rows for ports, https and upper case do here.
const policy_case cases[] = {
    // The page origin.
    {"own root", "tervala://localhost/", false, main_frame, true, nullptr},
    {"own route with query and fragment", "tervala://localhost/projects/a/alerts?x=1#top", true,
     main_frame, true, nullptr},
    {"own scheme, upper case as typed", "TERVALA://LOCALHOST/", false, main_frame, true, nullptr},
    {"own scheme with a port", "tervala://localhost:8080/", true, main_frame, false, nullptr},
    {"own scheme, another host", "tervala://evil.example/", true, main_frame, false, nullptr},
    // The loopback page host: exactly, without a port.
    {"loopback page host", "http://tervala.localhost/", false, main_frame, true, nullptr},
    {"loopback page host with a path", "http://tervala.localhost/connect", false, main_frame, true,
     nullptr},
    {"loopback page host with a port, by script", "http://tervala.localhost:34115/", false,
     main_frame, false, nullptr},
    {"loopback page host with a port, by click", "http://tervala.localhost:34115/", true,
     main_frame, false, "http://tervala.localhost:34115/"},
    {"loopback page host over https", "https://tervala.localhost/", true, main_frame, false,
     "https://tervala.localhost/"},
    {"plain localhost", "http://localhost/", false, main_frame, false, nullptr},
    // Other sites.
    {"https by click", "https://example.com/docs", true, main_frame, false,
     "https://example.com/docs"},
    {"https by script", "https://example.com/docs", false, main_frame, false, nullptr},
    {"http by click", "http://192.168.1.20:6200/", true, main_frame, false,
     "http://192.168.1.20:6200/"},
    {"opened exactly as given", "HTTPS://Example.com/A?b=1#c", true, main_frame, false,
     "HTTPS://Example.com/A?b=1#c"},
    {"mail link by click", "mailto:ops@example.com", true, main_frame, false, nullptr},
    {"custom scheme by click", "vscode://file/etc/hosts", true, main_frame, false, nullptr},
    {"javascript address by click", "javascript:alert(1)", true, main_frame, false, nullptr},
    {"local file by click", "file:///etc/passwd", true, main_frame, false, nullptr},
    // Addresses that do not parse are blocked and never opened.
    {"empty", "", true, main_frame, false, nullptr},
    {"no scheme", "example.com/docs", true, main_frame, false, nullptr},
    {"space in the host", "https://exa mple.com/", true, main_frame, false, nullptr},
    {"port out of range", "https://example.com:99999/", true, main_frame, false, nullptr},
    {"port not a number", "https://example.com:https/", true, main_frame, false, nullptr},
    {"unclosed IPv6 literal", "http://[::1/", true, main_frame, false, nullptr},
    {"bad escape", "https://example.com/%zz", true, main_frame, false, nullptr},
    {"https without a host", "https:example.com", true, main_frame, false, nullptr},
    {"empty host", "http:///x", true, main_frame, false, nullptr},
    {"control character", "https://example.com/\n", true, main_frame, false, nullptr},
    {"backslash before the loopback host", "http://evil.example\\@tervala.localhost/", true,
     main_frame, false, nullptr},
    // Frames: the client's own sandboxes load inline documents; nothing else.
    {"srcdoc frame", "about:srcdoc", false, sub_frame, true, nullptr},
    {"blank frame", "about:blank", false, sub_frame, true, nullptr},
    {"srcdoc, frame unknown", "about:srcdoc", false, unknown_frame, true, nullptr},
    {"srcdoc in the main frame", "about:srcdoc", false, main_frame, false, nullptr},
    {"blank in the main frame", "about:blank", false, main_frame, false, nullptr},
    {"frame to another site by script", "https://example.com/", false, sub_frame, false, nullptr},
    {"frame to another site, frame unknown", "https://example.com/", false, unknown_frame, false,
     nullptr},
    // A user's click in a frame (a widget's link) opens nothing, in the frame or the browser.
    {"frame to another site by click", "https://example.com/", true, sub_frame, false, nullptr},
    {"click, frame unknown", "https://example.com/", true, unknown_frame, false, nullptr},
    {"frame to a data address", "data:text/html,<p>x</p>", false, sub_frame, false, nullptr},
    {"frame to the page origin", "tervala://localhost/status", false, sub_frame, true, nullptr},
};

// Runs each row through decide_navigation and checks both halves of the decision, the load and the
// hand-over to the browser. The trace puts the row's name into a failure message.
TEST(navigation_policy, decides_every_case) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decision = decide_navigation({c.url, c.gesture, c.frame});
    EXPECT_EQ(decision.allow, c.allow);
    if (c.opened) {
      // Has to be fatal, because the next line dereferences the optional. A failure here ends the
      // test, so later rows are not run.
      ASSERT_TRUE(decision.open_in_browser.has_value());
      EXPECT_EQ(*decision.open_in_browser, c.opened);
    } else {
      // The streamed value is evaluated only when the expectation fails, which is exactly when the
      // optional holds something, so the dereference is valid.
      EXPECT_FALSE(decision.open_in_browser.has_value()) << *decision.open_in_browser;
    }
  }
}

TEST(navigation_policy, keeps_the_port_in_the_host) {
  struct row {
    const char* url;
    const char* host;
  };
  // The mailto row shows that an address without a host still parses, with an empty host, so
  // callers cannot take a successful parse as proof that there is one.
  for (const auto& r :
       {row{"http://tervala.localhost:80/", "tervala.localhost:80"},
        row{"https://user:pw@Example.COM:8443/x", "example.com:8443"},
        row{"http://[::1]:6200/", "[::1]:6200"}, row{"mailto:ops@example.com", ""}}) {
    SCOPED_TRACE(r.url);
    auto parsed = parse_address(r.url);
    // Fatal for the same reason as in the test above: parsed is dereferenced next.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->host, r.host);
  }
}

}  // namespace
}  // namespace tervala
