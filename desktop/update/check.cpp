/*
 * Turns a manifest stream into an update offer. It closes the stream whether or not the read
 * worked, and judges the fields before the version, so a broken manifest is an error even when it
 * offers nothing newer.
 */
#include "check.h"

#include <nlohmann/json.hpp>

#include "errors.h"
#include "streams.h"
#include "version.h"

namespace tervala::update {

result<update_info> check_manifest(byte_stream& manifest, const std::string& running_version) {
  auto text = read_up_to(manifest, max_check_manifest_bytes);
  manifest.close();
  if (!text) return text.error();
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object())
    return make_error(errors::bad_manifest, "update manifest is not a JSON object");
  // A missing field and one of the wrong type both read as empty. That is an error below for
  // version, url and signature, while notes and date may stay empty.
  auto text_of = [&](const char* name) -> std::string {
    auto it = json.find(name);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  update_info info;
  info.version = text_of("version");
  info.url = text_of("url");
  info.signature = text_of("signature");
  info.notes = text_of("notes");
  info.date = text_of("date");
  if (info.version.empty() || info.url.empty() || info.signature.empty())
    return make_error(errors::bad_manifest, "update manifest lacks version, url or signature");
  if (auto it = json.find("size"); it != json.end() && it->is_number_integer())
    info.size = it->get<std::int64_t>();
  if (!is_newer(info.version, running_version)) return update_info{};
  return info;
}

}  // namespace tervala::update
