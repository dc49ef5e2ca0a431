/*
 * Performs GET requests by driving libcurl's multi interface on the calling thread, with no thread
 * of its own for the transfer. transport::get() makes one request_stream per hop, starts it, pumps
 * it until the headers are in, and either follows a redirect with a new stream or hands the stream
 * over as the response body. From then on the transfer advances only while the reader is inside
 * read(). The libcurl callbacks fill the stream's buffer and flags, and step() is the one place
 * that runs them forward and waits. A slow reader pauses the transfer instead of growing the
 * buffer without end.
 */
#include "http_transport.h"

#include <curl/curl.h>
#include <gio/gio.h>

#if LIBCURL_VERSION_NUM < 0x075700
#error "libcurl 7.87.0 or later is needed (CURLOPT_QUICK_EXIT)"
#endif

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace tervala::http {
namespace {

using clock = std::chrono::steady_clock;

// A body larger than this waiting to be read pauses the transfer until the reader catches up.
constexpr std::size_t pause_threshold = 256 * 1024;
// Longest single wait on the sockets, so a cancelled context is noticed quickly.
constexpr int poll_ms = 50;
// Applies only when no redirect policy is set.
constexpr int default_max_redirects = 10;

void ensure_curl() {
  // A function-local static is initialised once even when several threads make their first request
  // together.
  static const bool initialised = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)initialised;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

error_info context_error(const context_ptr& ctx) {
  // Called once the context is done. The deadline is asked about first, so an expired one is
  // reported as a timeout and everything else as a cancel.
  if (ctx->deadline_exceeded()) return make_error(errors::timeout, "context deadline exceeded");
  return make_error(errors::cancelled, "context canceled");
}

bool is_loopback_host(const std::string& host) {
  // libcurl's URL parser returns an IPv6 host in its brackets, so both spellings are compared.
  return host == "localhost" || host == "::1" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

// Gives "" when the address does not parse or lacks the part. The text is copied out because
// libcurl allocates it and it must go back through curl_free().
std::string url_part(const std::string& url, CURLUPart part) {
  CURLU* u = curl_url();
  std::string out;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* value = nullptr;
    if (curl_url_get(u, part, &value, 0) == CURLUE_OK && value) out = value;
    curl_free(value);
  }
  curl_url_cleanup(u);
  return out;
}

/// One request on its own multi handle: the headers are waited for, then the body is pumped
/// on demand by read().
class request_stream final : public byte_stream {
 public:
  explicit request_stream(context_ptr ctx) : m_ctx(std::move(ctx)) {}
  ~request_stream() override { close(); }

  // Sets up the transfer without sending anything; the first step() does that. On a failing return
  // the handles made so far stay in the members, and close(), which the destructor calls, releases
  // them.
  status start(const std::string& url, const std::vector<std::string>& headers, const options& opts,
               clock::time_point total_deadline) {
    ensure_curl();
    m_easy = curl_easy_init();
    m_multi = curl_multi_init();
    if (!m_easy || !m_multi) return make_error(errors::transport, "cannot create an HTTP request");
    // libcurl keeps a pointer to this list and does not copy it, so it must live until the easy
    // handle is cleaned up in close().
    for (const auto& h : headers) m_headers = curl_slist_append(m_headers, h.c_str());
    m_errbuf[0] = '\0';
    curl_easy_setopt(m_easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(m_easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    // A name lookup that hangs holds libcurl's resolver thread until the system resolver gives
    // up (ten seconds and more); closing the request must not wait for it, or a cancel or a
    // deadline is only honoured then. The thread is left to finish on its own.
    curl_easy_setopt(m_easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);  // redirects go through the policy
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errbuf);
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &request_stream::on_write);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &request_stream::on_header);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Always set, so libcurl never applies proxy variables of its own beside the system's.
    std::string proxy = proxy_for(url);
    // An empty string tells libcurl to use no proxy, while leaving the option unset would let it
    // read the environment.
    curl_easy_setopt(m_easy, CURLOPT_PROXY, proxy.c_str());
    if (!opts.ca_file.empty()) curl_easy_setopt(m_easy, CURLOPT_CAINFO, opts.ca_file.c_str());
    if (opts.header_timeout.count() > 0)
      curl_easy_setopt(m_easy, CURLOPT_CONNECTTIMEOUT_MS,
                       static_cast<long>(opts.header_timeout.count()));
    if (total_deadline != clock::time_point::max()) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(total_deadline - clock::now());
      // Zero would mean no limit to libcurl, so a deadline that has already passed is given as 1
      // ms. With a 30 s limit and 12 s spent on earlier redirects, this hop gets about 18000 ms.
      curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, std::max<long>(1, left.count()));
    }
    if (curl_multi_add_handle(m_multi, m_easy) != CURLM_OK)
      return make_error(errors::transport, "cannot start an HTTP request");
    m_added = true;
    return ok();
  }

  /// Pumps the transfer until the final response's headers are in.
  status wait_headers(clock::time_point deadline) {
    while (!m_headers_done) {
      if (m_done) {
        // The transfer can end before any header arrives, for instance on a refused connection;
        // the reason is then in m_code.
        if (m_code != CURLE_OK) return transfer_error();
        if (m_status == 0) return make_error(errors::transport, "no HTTP response");
        m_headers_done = true;  // a response without a body
        break;
      }
      if (m_ctx->done()) return context_error(m_ctx);
      if (clock::now() >= deadline)
        return make_error(errors::timeout, "timeout awaiting response headers");
      if (auto s = step(); !s) return s;
    }
    return ok();
  }

  // Blocks until at least one byte can be given, and returns 0 at the end of the body or for an
  // empty buffer. Bytes already received are handed out before an error or a cancel is reported.
  // With 1000 bytes unread and a 400-byte buffer, successive calls give 400, 400 and 200.
  result<std::size_t> read(std::span<std::byte> buffer) override {
    if (buffer.empty()) return std::size_t{0};
    while (true) {
      if (m_offset < m_buffer.size()) {
        std::size_t n = std::min(buffer.size(), m_buffer.size() - m_offset);
        std::memcpy(buffer.data(), m_buffer.data() + m_offset, n);
        m_offset += n;
        if (m_offset == m_buffer.size()) {
          m_buffer.clear();
          m_offset = 0;
        }
        resume_if_drained();
        return n;
      }
      if (!m_easy) return make_error(errors::transport, "response body closed");
      // Needed before waiting: a paused transfer delivers nothing, so step() would poll without
      // progress.
      resume_if_drained();
      if (m_done) {
        if (m_code == CURLE_OK) return std::size_t{0};
        return transfer_error();
      }
      if (m_ctx->done()) return context_error(m_ctx);
      if (auto s = step(); !s) return s.error();
    }
  }

  void close() override {
    // The order matters to libcurl: the easy handle leaves the multi handle before either is
    // cleaned up, and the header list goes last because the easy handle refers to it. Clearing the
    // pointers afterwards makes a second close() harmless, which the destructor relies on.
    if (m_multi && m_easy && m_added) curl_multi_remove_handle(m_multi, m_easy);
    m_added = false;
    if (m_easy) curl_easy_cleanup(m_easy);
    if (m_multi) curl_multi_cleanup(m_multi);
    if (m_headers) curl_slist_free_all(m_headers);
    m_easy = nullptr;
    m_multi = nullptr;
    m_headers = nullptr;
    m_buffer.clear();
    m_offset = 0;
  }

  std::string redirect_url() const {
    char* target = nullptr;
    // The string belongs to the easy handle, so it is copied here and must be asked for before
    // close(). With redirect following off, libcurl reports the absolute address it would have
    // gone to.
    if (m_easy && curl_easy_getinfo(m_easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
      return target;
    return {};
  }

  long m_status = 0;
  std::string m_status_text;
  std::vector<std::pair<std::string, std::string>> m_response_headers;

 private:
  // Moves the transfer on once, notes its end if it came, and waits on the sockets only if that
  // gave the caller nothing new. Both wait_headers() and read() loop over it and check the context
  // between calls.
  status step() {
    int running = 0;
    if (curl_multi_perform(m_multi, &running) != CURLM_OK)
      return make_error(errors::transport, "HTTP transfer failed");
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        m_done = true;
        m_code = msg->data.result;
      }
    }
    // Polling here could delay a waiting caller by up to poll_ms although there is something to
    // act on. m_headers_done_now covers headers that arrive without any body bytes.
    if (m_done || m_offset < m_buffer.size() || m_headers_done_now) {
      m_headers_done_now = false;
      return ok();
    }
    curl_multi_poll(m_multi, nullptr, 0, poll_ms, nullptr);
    return ok();
  }

  void resume_if_drained() {
    if (m_paused && m_buffer.size() - m_offset < pause_threshold) {
      // Cleared before the call because curl_easy_pause() may deliver the held data at once
      // through on_write(), which can set the flag again.
      m_paused = false;
      curl_easy_pause(m_easy, CURLPAUSE_CONT);
    }
  }

  error_info transfer_error() const {
    // libcurl does not fill the error buffer for every failure, so the general text for the code
    // stands in.
    std::string detail = m_errbuf[0] ? m_errbuf : curl_easy_strerror(m_code);
    if (m_code == CURLE_OPERATION_TIMEDOUT) return make_error(errors::timeout, detail);
    return make_error(errors::transport, detail);
  }

  static std::size_t on_write(char* data, std::size_t size, std::size_t count, void* self) {
    auto* s = static_cast<request_stream*>(self);
    std::size_t n = size * count;
    // The test looks at what is unread before the new block is added, so the unread part can pass
    // the threshold by one block: 262143 bytes waiting still accept 16384 more, giving 278527.
    if (s->m_buffer.size() - s->m_offset >= pause_threshold) {
      s->m_paused = true;
      return CURL_WRITEFUNC_PAUSE;  // handed to us again once resumed
    }
    if (s->m_offset > 0 && s->m_offset == s->m_buffer.size()) {
      s->m_buffer.clear();
      s->m_offset = 0;
    }
    s->m_buffer.append(data, n);
    // Body bytes prove that the headers are over.
    s->m_headers_done = true;
    return n;
  }

  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self) {
    auto* s = static_cast<request_stream*>(self);
    std::size_t n = size * count;
    std::string_view line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
      // A new status line (after 1xx answers): keep only the final response's headers.
      s->m_response_headers.clear();
      auto sp = line.find(' ');
      std::string_view rest = sp == std::string_view::npos ? "" : trim(line.substr(sp + 1));
      // For "HTTP/1.1 404 Not Found" the rest is "404 Not Found" and its first three characters
      // give 404.
      s->m_status = std::strtol(std::string(rest.substr(0, 3)).c_str(), nullptr, 10);
      s->m_status_text = std::string(rest);
      // HTTP/2 sends no reason phrase, so a bare "404" is completed to "404 Not Found". An unknown
      // code stays as the number alone.
      if (rest.size() <= 3) {
        const char* phrase = reason_phrase(s->m_status);
        if (*phrase) s->m_status_text = std::to_string(s->m_status) + " " + phrase;
      }
    } else if (trim(line).empty()) {
      // An empty line ends each header block. After a 1xx answer the real response is still to
      // come, so the wait goes on.
      if (s->m_status >= 200) {
        s->m_headers_done = true;
        s->m_headers_done_now = true;
      }
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      // Lower-cased here because response::header() compares names exactly.
      s->m_response_headers.emplace_back(lower(trim(line.substr(0, colon))),
                                         std::string(trim(line.substr(colon + 1))));
    }
    return n;
  }

  context_ptr m_ctx;
  CURL* m_easy = nullptr;
  CURLM* m_multi = nullptr;
  curl_slist* m_headers = nullptr;
  bool m_added = false;
  bool m_headers_done = false;
  // Set for one step() only, unlike m_headers_done, which stays set.
  bool m_headers_done_now = false;
  bool m_done = false;
  bool m_paused = false;
  CURLcode m_code = CURLE_OK;
  std::string m_buffer;
  // Start of the unread part of m_buffer; the bytes before it have been given to the reader.
  std::size_t m_offset = 0;
  char m_errbuf[CURL_ERROR_SIZE] = {};
};

bool is_redirect(long code) {
  // Other 3xx codes, such as 304, go to the caller as ordinary responses.
  return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

}  // namespace

std::string response::header(const std::string& name) const {
  // Searched from the back so that the last of several equal names wins.
  for (auto it = headers.rbegin(); it != headers.rend(); ++it)
    if (it->first == name) return it->second;
  return {};
}

transport::transport(options opts) : m_options(std::move(opts)) {}

result<response> transport::get(const context_ptr& ctx, const std::string& url,
                                const std::vector<std::string>& headers) const {
  const auto start = clock::now();
  // Fixed once for all hops, whereas the header deadline below starts afresh with each request.
  // With limits of 30 s in total and 10 s for headers, a hop begun at 25 s must have its headers
  // by 30 s, not 35 s.
  const auto total_deadline = m_options.total_timeout.count() > 0 ? start + m_options.total_timeout
                                                                  : clock::time_point::max();
  std::string current = url;
  for (int requests = 1;; ++requests) {
    if (ctx->done()) return context_error(ctx);
    auto stream = std::make_unique<request_stream>(ctx);
    if (auto s = stream->start(current, headers, m_options, total_deadline); !s) return s.error();
    auto header_deadline = m_options.header_timeout.count() > 0
                               ? std::min(total_deadline, clock::now() + m_options.header_timeout)
                               : total_deadline;
    if (auto s = stream->wait_headers(header_deadline); !s) return s.error();

    std::string next = is_redirect(stream->m_status) ? stream->redirect_url() : "";
    // A redirect status without a usable target also ends here and is returned as it stands.
    if (next.empty()) {
      response r;
      r.status = stream->m_status;
      r.status_text = stream->m_status_text;
      r.headers = std::move(stream->m_response_headers);
      std::string length = r.header("content-length");
      // A value that is not purely digits leaves content_length unset, so no length is reported
      // instead of a wrong one.
      if (!length.empty() &&
          std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; }))
        r.content_length = std::strtoll(length.c_str(), nullptr, 10);
      r.body = std::move(stream);
      return r;
    }
    stream->close();
    if (m_options.redirects) {
      // A policy replaces both default checks, the count and the scheme. start() still limits
      // libcurl to http and https.
      if (auto s = m_options.redirects(next, requests); !s) return s.error();
    } else {
      std::string scheme = lower(url_part(next, CURLUPART_SCHEME));
      // The tenth redirect arrives with requests at 10 and is followed; the eleventh is refused,
      // after eleven requests.
      if (requests > default_max_redirects || (scheme != "http" && scheme != "https"))
        return make_error(errors::redirect, "redirect refused");
    }
    current = next;
  }
}

std::string proxy_for(const std::string& url) {
  // Loopback addresses go direct whatever the desktop's settings say, since a proxy would reach
  // its own machine instead.
  if (is_loopback_host(url_part(url, CURLUPART_HOST))) return "";
  GProxyResolver* resolver = g_proxy_resolver_get_default();
  if (!resolver) return "";
  GError* error = nullptr;
  gchar** proxies = g_proxy_resolver_lookup(resolver, url.c_str(), nullptr, &error);
  std::string chosen;
  if (proxies) {
    for (gchar** p = proxies; *p; ++p) {
      std::string candidate = *p;
      if (candidate == "direct://") break;
      // GIO names a SOCKS proxy of unknown version "socks://"; libcurl wants a version.
      if (candidate.rfind("socks://", 0) == 0) candidate = "socks5://" + candidate.substr(8);
      std::string scheme = lower(candidate.substr(0, candidate.find("://")));
      if (scheme == "http" || scheme == "https" || scheme == "socks4" || scheme == "socks4a" ||
          scheme == "socks5" || scheme == "socks5h") {
        chosen = candidate;
        break;
      }
    }
    g_strfreev(proxies);
  }
  // A failed lookup returns no list, which leaves chosen empty and so means a direct connection.
  if (error) g_error_free(error);
  return chosen;
}

// The result is never null, so on_header() can look at its first character without a check.
const char* reason_phrase(long code) {
  switch (code) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 206:
      return "Partial Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 408:
      return "Request Timeout";
    case 410:
      return "Gone";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

}  // namespace tervala::http
