// What the page origin answers: the file for a request path, its content type, and the front
// end compiled into the host byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "front_end.h"
#include "gtk/mime_types.h"
#include "shell.h"

namespace tervala {
namespace {

// Checks how a request path becomes an embedded file, which content type a file name gets, and
// that the embedded table matches the built front end on disk. The first test uses a small
// hand-made table to fix the path rules. The last one relies on those rules: it walks the build
// folder, looks up each file through find_page_file and compares the bytes, then compares the two
// sets of names so that a surplus or a lacking entry shows too.
TEST(page_root, finds_the_file_for_a_request_path) {
  // A folder is an entry whose path ends in a slash, with no data. It is in the table but is not
  // served, so "/assets/" finds nothing.
  const embedded_file files[] = {
      {"a b.txt", "spaced"},         {"assets/", ""},      {"assets/app-1.js", "js"},
      {"assets/font.woff2", "\0\1"}, {"favicon.svg", "s"}, {"index.html", "<!doctype html>"},
  };
  const page_root root{files};
  struct row {
    const char* path;
    const char* found;  // null: 404
  };
  // Escapes are decoded before the lookup: %61 is "a", so "/%61ssets/app-1.js" finds
  // "assets/app-1.js", and "..%2f" gains nothing over "../". Case counts, a leading slash is
  // required, and an unknown route such as "/projects/abc" gives null instead of falling back to
  // the index.
  for (const auto& r : {
           row{"/", "index.html"},
           row{"/index.html", "index.html"},
           row{"/assets/app-1.js", "assets/app-1.js"},
           row{"/assets/font.woff2", "assets/font.woff2"},
           row{"/a%20b.txt", "a b.txt"},
           row{"/%61ssets/app-1.js", "assets/app-1.js"},
           row{"/assets/", nullptr},
           row{"/assets", nullptr},
           row{"/missing.js", nullptr},
           row{"/projects/abc", nullptr},
           row{"/Index.html", nullptr},
           row{"//index.html", nullptr},
           row{"/assets/../index.html", nullptr},
           row{"/..%2findex.html", nullptr},
           row{"/%zz", nullptr},
           row{"/index.html%00.js", nullptr},
           row{"/%", nullptr},
           row{"", nullptr},
           row{"index.html", nullptr},
       }) {
    SCOPED_TRACE(r.path);
    const auto* file = find_page_file(root, r.path);
    if (r.found) {
      ASSERT_NE(file, nullptr);
      EXPECT_EQ(file->path, r.found);
    } else {
      // The message reads file->path only when the check fails, and then the pointer is not null.
      EXPECT_EQ(file, nullptr) << file->path;
    }
  }
}

TEST(page_root, content_types_by_extension) {
  struct row {
    const char* path;
    const char* type;
  };
  // The last extension decides, in any case: "index.js.map" is JSON and "release.tar.gz" falls to
  // the default type. A point in a folder name, as in "assets.d/readme", does not count.
  for (const auto& r : {
           row{"index.html", "text/html; charset=utf-8"},
           row{"assets/index-B-a_5Zt5.js", "text/javascript; charset=utf-8"},
           row{"assets/APP.JS", "text/javascript; charset=utf-8"},
           row{"assets/index.css", "text/css; charset=utf-8"},
           row{"favicon.svg", "image/svg+xml"},
           row{"assets/plex-400.woff2", "font/woff2"},
           row{"assets/plex-400.woff", "font/woff"},
           row{"manifest.json", "application/json"},
           row{"assets/index.js.map", "application/json"},
           row{"logo.png", "image/png"},
           row{"assets/sandbox.wasm", "application/wasm"},
           row{"LICENSE", "application/octet-stream"},
           row{"assets/.hidden", "application/octet-stream"},
           row{"release.tar.gz", "application/octet-stream"},
           row{"assets.d/readme", "application/octet-stream"},
       }) {
    SCOPED_TRACE(r.path);
    EXPECT_EQ(mime_type_for(r.path), r.type);
  }
}

// The generator must carry every byte (NULs, quotes, backslashes, '?', high bytes) of every file.
TEST(page_root, embeds_the_built_front_end_exactly) {
  namespace fs = std::filesystem;
  const fs::path dist = TERVALA_TEST_FRONTEND_DIST;
  const page_root root = embedded_front_end();
  std::set<std::string> embedded;
  for (const auto& f : root.files) embedded.insert(std::string(f.path));

  std::set<std::string> on_disk;
  for (const auto& entry : fs::recursive_directory_iterator(dist)) {
    // generic_string writes forward slashes on any platform, the form the table uses.
    const std::string relative = fs::relative(entry.path(), dist).generic_string();
    if (entry.is_directory()) {
      // The added slash matches the table's form for folders; without it the final comparison of
      // sets would fail.
      on_disk.insert(relative + "/");
      continue;
    }
    on_disk.insert(relative);
    SCOPED_TRACE(relative);
    // The name is passed unescaped, so a built file with a percent sign in its name would be
    // decoded and not found.
    const auto* file = find_page_file(root, "/" + relative);
    ASSERT_NE(file, nullptr);
    // Binary mode prevents newline translation, which would change the bytes on some platforms.
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Compared apart from the content, so that a failure prints both sizes; the next check reports
    // just false.
    EXPECT_EQ(file->data.size(), bytes.size());
    EXPECT_TRUE(file->data == bytes);
  }
  EXPECT_EQ(embedded, on_disk);
  ASSERT_NE(find_page_file(root, "/"), nullptr);
  // Paths ascend by character, so "a b.txt" would come before "assets/", as a space sorts below
  // "s".
  EXPECT_TRUE(std::is_sorted(root.files.begin(), root.files.end(),
                             [](const auto& a, const auto& b) { return a.path < b.path; }));
}

}  // namespace
}  // namespace tervala
