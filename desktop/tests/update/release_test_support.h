// Three release mirrors on one loopback server, under the paths the client expects.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "mirror_server.h"
#include "release_source.h"

namespace tervala::testing {

// 86 letters and two padding signs make 88 characters, the length of 64 bytes in base64. Tests
// that go on to install a release pass a real signature instead.
inline const std::string any_signature = std::string(86, 'A') + "==";

// One server plays all three mirrors, told apart by the path prefixes /gh, /cnb and /dl.
// `settings` stays open to changes until source() is called.
struct loopback_mirrors {
  explicit loopback_mirrors(bool tls = false) : server(tls) {
    settings.codehost_1 = server.base() + "/gh/releases";
    settings.codehost_2 = server.base() + "/cnb/releases";
    settings.download_server = server.base() + "/dl";
    settings.target = "darwin-universal";
    settings.utc_offset = 3600;
    settings.attempt_timeout = std::chrono::seconds(10);
    settings.header_timeout = std::chrono::seconds(10);
    settings.request_timeout = std::chrono::seconds(30);
    settings.ca_file = server.ca_file();
  }

  /// Mirror 1 and 2 are the code hosts, 3 the download server.
  std::string manifest_path(int mirror) const {
    if (mirror == 3) return "/dl/clients/update-darwin-universal.json";
    // Any number other than 1 or 3 ends up as mirror 2.
    return std::string(mirror == 1 ? "/gh" : "/cnb") +
           "/releases/latest/download/update-darwin-universal.json";
  }
  std::string archive_name(const std::string& version) const {
    return "tervala-" + version + "-darwin-universal.tar.gz";
  }
  std::string archive_path(int mirror, const std::string& version) const {
    if (mirror == 3) return "/dl/clients/" + archive_name(version);
    // The tag directory carries a "v" and the file name does not: mirror 1 serves 0.1.20 under
    // /gh/releases/download/v0.1.20/tervala-0.1.20-darwin-universal.tar.gz.
    return std::string(mirror == 1 ? "/gh" : "/cnb") + "/releases/download/v" + version + "/" +
           archive_name(version);
  }
  // Names the download server whichever mirror serves the manifest, so one release has the same
  // manifest on all three.
  std::string canonical_url(const std::string& version) const {
    return server.base() + "/dl/clients/" + archive_name(version);
  }
  nlohmann::json manifest(const std::string& version, std::int64_t size,
                          const std::string& signature = any_signature) const {
    return {{"version", version},     {"url", canonical_url(version)},
            {"size", size},           {"signature", signature},
            {"notes", "what is new"}, {"date", "2026-01-02T03:04:05Z"}};
  }
  // Routes the manifest alone, which is enough for a release that a test never downloads.
  void publish(int mirror, const nlohmann::json& doc) {
    server.route(manifest_path(mirror), reply::file(doc.dump(), "application/json"));
  }
  /// Publishes `archive` for `version` on `mirror`, with its manifest.
  void publish_release(int mirror, const std::string& version, const std::string& archive,
                       const std::string& signature = any_signature) {
    // The size is taken from the full archive, so a test that wants a broken transfer changes the
    // archive's reply and leaves the manifest true.
    publish(mirror, manifest(version, static_cast<std::int64_t>(archive.size()), signature));
    server.route(archive_path(mirror, version), reply::file(archive));
  }
  std::shared_ptr<update::release_source> source() const {
    return update::release_source::new_source(settings);
  }

  mirror_server server;
  update::release_settings settings;
};

}  // namespace tervala::testing
