// The client's own update source: asks the release mirrors for the update manifest in turn,
// accepts only a manifest that passes the client's checks, and serves the archive from the
// mirror that gave it, turning a bad or cut-off download into the interrupted-download error.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../shell/http_transport.h"
#include "mirror_source.h"
#include "streams.h"

namespace tervala::update {

/// Where releases come from and how long each request may take. Defaults are the build settings.
struct release_settings {
  std::string codehost_1;
  std::string codehost_2;
  std::string download_server;  // its clients folder is download_server + "/clients"
  std::string target;
  /// The local zone's offset from UTC in seconds when the source is made.
  long utc_offset = 0;
  std::chrono::milliseconds attempt_timeout{7000};
  std::chrono::milliseconds header_timeout{8000};
  std::chrono::milliseconds request_timeout{300000};
  std::string ca_file;  // extra trust anchors, tools and tests only
};

/// The build settings with the local zone's current offset.
release_settings default_release_settings();

/// The local time zone's offset from UTC, in seconds, at this moment.
long local_utc_offset();

/// The body of an archive response: counts the bytes still expected, so an early end is an
/// interrupted download rather than a short file.
class archive_body final : public byte_stream {
 public:
  archive_body(std::unique_ptr<buffered_reader> reader, std::int64_t expected)
      : m_reader(std::move(reader)), m_expected(expected) {}
  ~archive_body() override { close(); }
  result<std::size_t> read(std::span<std::byte> buffer) override;
  void close() override;

 private:
  std::unique_ptr<buffered_reader> m_reader;
  std::int64_t m_expected;
  bool m_closed = false;
};

class release_source final : public mirror_source {
 public:
  static std::shared_ptr<release_source> new_source(const release_settings& settings);

  /// The next acceptable manifest, normalised; continues where the previous call stopped.
  result<std::unique_ptr<byte_stream>> manifest(const context_ptr& ctx, bool prerelease) override;
  /// The archive for `address`, which must be the canonical address of the accepted version.
  result<std::unique_ptr<byte_stream>> open(const context_ptr& ctx,
                                            const std::string& address) override;
  bool has_remaining() const override { return !m_bases.empty(); }
  void set_required_version(std::string version) override {
    m_required_version = std::move(version);
  }

  /// "tervala-" version "-" target ".tar.gz"
  std::string archive(const std::string& version) const;
  /// One GET with the acceptance rules: status 200 and no HTML.
  result<http::response> get(const context_ptr& ctx, const std::string& address) const;

  const std::vector<std::string>& bases() const { return m_bases; }
  const std::string& version() const { return m_version; }
  std::int64_t size() const { return m_size; }
  const std::string& selected() const { return m_selected; }
  const std::string& required_version() const { return m_required_version; }

 private:
  explicit release_source(const release_settings& settings);
  bool is_download_server(const std::string& base) const { return base == m_clients; }
  std::string manifest_address(const std::string& base) const;
  std::string archive_address(const std::string& base, const std::string& version) const;
  std::string canonical_url(const std::string& version) const {
    return m_clients + "/" + archive(version);
  }

  http::transport m_client;
  std::string m_target;
  std::string m_clients;
  std::vector<std::string> m_bases;
  std::chrono::milliseconds m_attempt_timeout;
  std::string m_version;
  std::int64_t m_size = 0;
  std::string m_selected;
  std::string m_required_version;
};

}  // namespace tervala::update
