#include "manifest.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "streams.h"
#include "version.h"

namespace tervala::update {
namespace {

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// A string member: absent or null leaves the field as it is, any other type spoils the document.
bool take_string(const nlohmann::ordered_json& value, std::string& field) {
  if (value.is_null()) return true;
  if (!value.is_string()) return false;
  field = value.get<std::string>();
  return true;
}

}  // namespace

std::optional<manifest_document> parse_manifest(std::string_view text) {
  auto json = nlohmann::ordered_json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  manifest_document doc;
  // Later members win, so a document with "Version" and "version" takes the last one.
  for (const auto& [name, value] : json.items()) {
    bool good = true;
    if (same_name(name, "version")) {
      good = take_string(value, doc.version);
    } else if (same_name(name, "url")) {
      good = take_string(value, doc.url);
    } else if (same_name(name, "signature")) {
      good = take_string(value, doc.signature);
    } else if (same_name(name, "notes")) {
      good = take_string(value, doc.notes);
    } else if (same_name(name, "date")) {
      good = take_string(value, doc.date);
    } else if (same_name(name, "size")) {
      if (value.is_number_integer() && !value.is_number_unsigned()) {
        doc.size = value.get<std::int64_t>();
      } else if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        doc.size = static_cast<std::int64_t>(u);
      } else if (!value.is_null()) {
        good = false;
      }
    }
    if (!good) return std::nullopt;
  }
  return doc;
}

bool is_signature_text(std::string_view text) {
  bool ok = false;
  auto bytes = decode_base64(text, &ok);
  return ok && bytes.size() == 64;
}

bool manifest_acceptable(const manifest_document& doc, const std::string& canonical_url,
                         const std::string& required_version) {
  if (!matches_version_pattern(doc.version)) return false;
  if (doc.size < 1 || doc.size > max_archive_bytes) return false;
  // Only the download server's address is trusted as the archive's name, whichever mirror
  // serves the manifest, so a mirror cannot point the client elsewhere.
  if (doc.url != canonical_url) return false;
  if (!is_signature_text(doc.signature)) return false;
  if (!required_version.empty() && doc.version != required_version) return false;
  return true;
}

std::string normalised_manifest(const manifest_document& doc) {
  nlohmann::ordered_json json = {{"version", doc.version},     {"url", doc.url},
                                 {"signature", doc.signature}, {"notes", doc.notes},
                                 {"date", doc.date},           {"size", doc.size}};
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace tervala::update
