/*
 * Walks the mirrors for a manifest, then streams the archive from the mirror that supplied it.
 * manifest() takes addresses off m_bases one at a time and on success records m_selected,
 * m_version and m_size. open() relies on those three, so it refuses any address until a manifest
 * has been accepted. Both fetch through get(), which turns error pages into errors. open() wraps
 * the response in a buffered_reader to look at its first bytes, then in an archive_body that
 * checks the byte count while the caller reads.
 */
#include "release_source.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "build_settings.h"
#include "errors.h"
#include "manifest.h"

namespace tervala::update {
namespace {

constexpr long utc_plus_8 = 8 * 3600;
constexpr int max_earlier_requests = 5;
constexpr std::size_t archive_buffer_bytes = 4096;

error_info interrupted_download() {
  return make_error(errors::interrupted, "interrupted release download");
}

error_info context_error(const context_ptr& ctx) {
  if (ctx->deadline_exceeded())
    return make_error(http::errors::timeout, "context deadline exceeded");
  return make_error(errors::cancelled, "context canceled");
}

// Redirects may only lead to https addresses without user information, and not forever: a
// mirror must not send the client to plain http or smuggle credentials into the address.
status check_release_redirect(const std::string& next, int earlier) {
  auto refuse = [] { return make_error(errors::bad_redirect, "invalid release redirect"); };
  // Counts 0 to 5 pass and 6 is refused, which ends a redirect loop.
  if (earlier > max_earlier_requests) return refuse();
  CURLU* u = curl_url();
  bool good = curl_url_set(u, CURLUPART_URL, next.c_str(), 0) == CURLUE_OK;
  char* scheme = nullptr;
  char* user = nullptr;
  char* password = nullptr;
  if (good) {
    good = curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK && scheme &&
           std::string(scheme) == "https";
    if (curl_url_get(u, CURLUPART_USER, &user, 0) == CURLUE_OK && user) good = false;
    if (curl_url_get(u, CURLUPART_PASSWORD, &password, 0) == CURLUE_OK && password) good = false;
  }
  curl_free(scheme);
  curl_free(user);
  curl_free(password);
  curl_url_cleanup(u);
  if (!good) return refuse();
  return ok();
}

}  // namespace

long local_utc_offset() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

release_settings default_release_settings() {
  release_settings s;
  s.codehost_1 = build::mirror_codehost_1;
  s.codehost_2 = build::mirror_codehost_2;
  s.download_server = build::download_server;
  s.target = build::target;
  s.utc_offset = local_utc_offset();
  return s;
}

result<std::size_t> archive_body::read(std::span<std::byte> buffer) {
  if (m_closed) return interrupted_download();
  auto got = m_reader->read(buffer);
  if (!got) return interrupted_download();
  // Zero bytes for a non-empty buffer is the end of the stream, which is an error while bytes are
  // still owed: with 10 expected and two reads of 4, the next zero leaves 2 missing. An empty
  // buffer also yields zero but says nothing about the end.
  if (*got == 0 && m_expected > 0 && !buffer.empty()) return interrupted_download();
  m_expected -= static_cast<std::int64_t>(*got);
  return got;
}

void archive_body::close() {
  // The destructor calls close() too, so the flag keeps the reader from being closed twice.
  if (m_closed) return;
  m_closed = true;
  m_reader->close();
}

std::shared_ptr<release_source> release_source::new_source(const release_settings& settings) {
  // The constructor is private, which rules out std::make_shared.
  return std::shared_ptr<release_source>(new release_source(settings));
}

release_source::release_source(const release_settings& settings)
    : m_client(http::options{settings.header_timeout, settings.request_timeout,
                             &check_release_redirect, settings.ca_file}),
      m_target(settings.target),
      m_clients(settings.download_server + "/clients"),
      m_attempt_timeout(settings.attempt_timeout) {
  // The order here is the order of asking. The swap below touches the two code hosts alone, so the
  // download server stays last.
  m_bases = {settings.codehost_1, settings.codehost_2, m_clients};
  // In the UTC+8 zone the second code host is the nearer one.
  if (settings.utc_offset == utc_plus_8) std::swap(m_bases[0], m_bases[1]);
}

std::string release_source::archive(const std::string& version) const {
  return "tervala-" + version + "-" + m_target + ".tar.gz";
}

std::string release_source::manifest_address(const std::string& base) const {
  std::string name = "update-" + m_target + ".json";
  if (is_download_server(base)) return base + "/" + name;
  return base + "/latest/download/" + name;
}

std::string release_source::archive_address(const std::string& base,
                                            const std::string& version) const {
  if (is_download_server(base)) return base + "/" + archive(version);
  // The release tag carries a "v" that the file name lacks: version 1.2.0 lies under
  // "/download/v1.2.0/" as "tervala-1.2.0-" and so on.
  return base + "/download/v" + version + "/" + archive(version);
}

result<http::response> release_source::get(const context_ptr& ctx,
                                           const std::string& address) const {
  // Asks for the body without content compression, so that its length can be compared with the
  // manifest's archive size.
  auto r = m_client.get(ctx, address, {"Accept-Encoding: identity"});
  if (!r) return r.error();
  std::string type = r->header("content-type");
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // An HTML page with status 200 is a code host's error or login page, not a release file.
  if (r->status != 200 || type.find("text/html") != std::string::npos) {
    r->body->close();
    return make_error(errors::unavailable, "release unavailable: " + r->status_text);
  }
  return r;
}

result<std::unique_ptr<byte_stream>> release_source::manifest(const context_ptr& ctx, bool) {
  while (!m_bases.empty()) {
    std::string base = m_bases.front();
    // The mirror leaves the list before it is asked, so a failed one is not tried again and the
    // next call goes on with the one after it.
    m_bases.erase(m_bases.begin());
    if (ctx->done()) return context_error(ctx);
    auto attempt = context::with_timeout(ctx, m_attempt_timeout);
    auto response = get(attempt, manifest_address(base));
    if (!response) {
      attempt->cancel();
      continue;
    }
    // One byte over the limit is requested to tell a manifest of exactly 65536 bytes, which is
    // accepted, from a longer one, which is skipped. The attempt's context must live until this
    // read is over, because its timeout covers the body as well.
    auto text = read_up_to(*response->body, max_manifest_bytes + 1);
    response->body->close();
    attempt->cancel();
    if (!text || text->size() > max_manifest_bytes) continue;
    auto doc = parse_manifest(*text);
    if (!doc || !manifest_acceptable(*doc, canonical_url(doc->version), m_required_version))
      continue;
    // These three belong together: open() takes the mirror, the version and the expected size from
    // the same accepted manifest.
    m_selected = base;
    m_version = doc->version;
    m_size = doc->size;
    return std::unique_ptr<byte_stream>(new memory_stream(normalised_manifest(*doc)));
  }
  return make_error(errors::no_manifest, "no client update manifest available");
}

result<std::unique_ptr<byte_stream>> release_source::open(const context_ptr& ctx,
                                                          const std::string& address) {
  // The caller names the canonical address on the download server, even when the bytes then come
  // from another mirror.
  if (m_version.empty() || address != canonical_url(m_version))
    return make_error(errors::unexpected_archive, "unexpected archive");
  auto response = get(ctx, archive_address(m_selected, m_version));
  if (!response) return interrupted_download();
  auto reader = std::make_unique<buffered_reader>(std::move(response->body), archive_buffer_bytes);
  // A gzip file begins with the bytes 1f 8b, so other content is turned away before the caller
  // sees any of it. Peeking leaves both bytes in the buffer, and archive_body still delivers and
  // counts them.
  auto head = reader->peek(2);
  if (!head || head->size() < 2 || (*head)[0] != std::byte{0x1f} || (*head)[1] != std::byte{0x8b}) {
    reader->close();
    return interrupted_download();
  }
  // The length header is optional; without it, archive_body still notices a body that ends early.
  if (response->content_length && *response->content_length != m_size) {
    reader->close();
    return interrupted_download();
  }
  return std::unique_ptr<byte_stream>(new archive_body(std::move(reader), m_size));
}

}  // namespace tervala::update
