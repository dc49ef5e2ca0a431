// Which embedded file answers a request path of the page origin.
#include <algorithm>

#include "shell.h"
#include "text.h"

namespace tervala {

// Decodes before testing, so an encoded slash or NUL is seen as such. The pointer leads into the
// array behind `root.files`.
const embedded_file* find_page_file(const page_root& root, std::string_view request_path) {
  auto decoded = text::percent_decode(request_path);
  if (!decoded || decoded->empty() || decoded->front() != '/') return nullptr;
  std::string_view path = std::string_view(*decoded).substr(1);
  if (path.empty()) path = "index.html";
  if (path.back() == '/' || path.find('\0') != std::string_view::npos) return nullptr;
  // The binary search needs the order that set_page_root() checks. It may stop at a neighbouring
  // entry, hence the comparison after it.
  auto it = std::lower_bound(
      root.files.begin(), root.files.end(), path,
      [](const embedded_file& file, std::string_view key) { return file.path < key; });
  if (it == root.files.end() || it->path != path) return nullptr;
  return &*it;
}

}  // namespace tervala
