/*
 * Maps a file path to a content type by its extension, using a table fixed at compile time. The
 * extension comes from the last path segment, is lowered as ASCII and is then looked up by binary
 * search.
 */
#include "mime_types.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace tervala {

std::string_view mime_type_for(std::string_view path) {
  // Keys must stay in ascending byte order or the binary search misses entries; a prefix sorts
  // first, as "woff" before "woff2".
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> types{{
      {"css", "text/css; charset=utf-8"},
      {"gif", "image/gif"},
      {"htm", "text/html; charset=utf-8"},
      {"html", "text/html; charset=utf-8"},
      {"ico", "image/x-icon"},
      {"jpeg", "image/jpeg"},
      {"jpg", "image/jpeg"},
      {"js", "text/javascript; charset=utf-8"},
      {"json", "application/json"},
      {"map", "application/json"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"otf", "font/otf"},
      {"png", "image/png"},
      {"svg", "image/svg+xml"},
      {"ttf", "font/ttf"},
      {"txt", "text/plain; charset=utf-8"},
      {"wasm", "application/wasm"},
      {"webmanifest", "application/manifest+json"},
      {"webp", "image/webp"},
      {"woff", "font/woff"},
      {"woff2", "font/woff2"},
      {"xml", "application/xml"},
  }};
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  // A dot at the start marks a hidden name, not an extension: ".json" gets the default type, while
  // "app.min.js" yields "js".
  if (dot == std::string_view::npos || dot == 0) return "application/octet-stream";
  std::string extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  auto it =
      std::lower_bound(types.begin(), types.end(), extension,
                       [](const auto& entry, const std::string& key) { return entry.first < key; });
  // lower_bound only finds the first key not below the extension: "jsx" lands on "map", so
  // equality decides.
  if (it == types.end() || it->first != extension) return "application/octet-stream";
  return it->second;
}

}  // namespace tervala
