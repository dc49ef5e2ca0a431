// The shell's HTTP transport: libcurl with the system's proxy settings (resolved per address
// through GIO, which follows the desktop's settings and the usual proxy variables). Bodies are
// streamed: a response's body is read as it arrives, never buffered whole, and every wait notices
// the request's context within a fraction of a second.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "context.h"
#include "result.h"
#include "updater.h"

namespace tervala::http {

namespace errors {
inline constexpr const char* transport = "http.transport";  // connect, TLS, protocol, reset
inline constexpr const char* timeout = "http.timeout";      // header wait or request limit
inline constexpr const char* cancelled = "http.cancelled";  // the request's context ended
inline constexpr const char* redirect = "http.redirect";    // refused by the redirect policy
}  // namespace errors

/// Decides whether a redirect to `next` may be followed; `earlier` counts the requests already
/// made for it (1 for the first redirect). An error stops the request with that error.
using redirect_policy = std::function<status(const std::string& next, int earlier)>;

struct options {
  /// Longest wait for the response headers of each request (0: no limit).
  std::chrono::milliseconds header_timeout{0};
  /// Longest time for a whole request, redirects and body included (0: no limit).
  std::chrono::milliseconds total_timeout{0};
  /// Unset: up to 10 redirects to http or https addresses.
  redirect_policy redirects;
  /// Extra trust anchors (PEM); empty uses the system's store. Test and tool builds only.
  std::string ca_file;
};

struct response {
  long status = 0;
  std::string status_text;                                   // "404 Not Found"
  std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased, in order
  /// The announced body length, when the response gives one.
  std::optional<std::int64_t> content_length;
  std::unique_ptr<byte_stream> body;

  /// The last value of header `name` (lower-case), or "".
  std::string header(const std::string& name) const;
};

class transport {
 public:
  explicit transport(options opts = {});

  const options& settings() const { return m_options; }

  /// One GET request bound to `ctx`, following redirects as the policy allows. Returns once the
  /// final response's headers have arrived; its body streams from `response::body`.
  result<response> get(const context_ptr& ctx, const std::string& url,
                       const std::vector<std::string>& headers = {}) const;

 private:
  options m_options;
};

/// The proxy for `url` as libcurl understands it ("" for a direct connection).
std::string proxy_for(const std::string& url);

/// The standard reason phrase of an HTTP status code ("Not Found"), or "" when unknown.
const char* reason_phrase(long code);

}  // namespace tervala::http
