// The update manifest: the document a mirror publishes, its acceptance rules and the
// normalised form handed to the updater.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tervala::update {

inline constexpr std::size_t max_manifest_bytes = 65536;
inline constexpr std::int64_t max_archive_bytes = 134217728;  // 128 MiB

struct manifest_document {
  std::string version;
  std::string url;
  std::string signature;
  std::string notes;
  std::string date;
  std::int64_t size = 0;
};

/// Reads a manifest document. Member names match regardless of case and unknown members are
/// ignored; a document that is not a JSON object or has a member of the wrong type gives nothing.
std::optional<manifest_document> parse_manifest(std::string_view text);

/// True when `text` is standard base64 of exactly 64 bytes.
bool is_signature_text(std::string_view text);

/// The rules a mirror's manifest must pass. `canonical_url` is the archive address on the
/// download server for the document's version.
bool manifest_acceptable(const manifest_document& doc, const std::string& canonical_url,
                         const std::string& required_version);

/// The normalised manifest: exactly version, url, signature, notes, date and size.
std::string normalised_manifest(const manifest_document& doc);

}  // namespace tervala::update
