#include "unpack.h"

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <memory>
#include <vector>

#include "errors.h"

namespace tervala::update {
namespace {

namespace fs = std::filesystem;

constexpr int max_link_hops = 40;

std::vector<std::string> split_path(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    auto slash = path.find('/');
    parts.emplace_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return parts;
}

error_info unsafe(const std::string& what) {
  return make_error(errors::unsafe_entry, "unsafe archive entry: " + what);
}

struct archive_closer {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct writer_closer {
  void operator()(archive* a) const { archive_write_free(a); }
};

// How many leading components of a path a link at `at` (its folder's components) may never
// climb above: the bundle directory for a link inside it. After the swap the folder holding
// the bundle is the user's, so a link to it or to a sibling of the bundle escapes too. A link
// at the top can only be refused later (the bundle must be the one top-level entry).
std::size_t link_floor(const std::vector<std::string>& at) {
  return at.empty() ? 0 : 1;
}

// Resolves a link the way the file system will, following links already in the tree, and
// fails when any step leaves the bundle: lexical checks alone miss a link through another link
// (a -> "b/../.." with b -> ".").
status resolve_inside(const fs::path& root, const std::string& link_path) {
  std::vector<std::string> at = split_path(link_path);
  at.pop_back();
  const std::size_t floor = link_floor(at);
  char buf[4096];
  ssize_t n = ::readlink((root / link_path).c_str(), buf, sizeof buf);
  if (n < 0 || n == sizeof buf) return unsafe(link_path);
  std::deque<std::string> pending;
  for (auto& p : split_path(std::string_view(buf, static_cast<std::size_t>(n))))
    pending.push_back(p);
  if (buf[0] == '/') return unsafe(link_path + " points to an absolute path");
  int hops = 0;
  while (!pending.empty()) {
    std::string part = pending.front();
    pending.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (at.size() <= floor) return unsafe(link_path + " points outside the bundle");
      at.pop_back();
      continue;
    }
    at.push_back(part);
    fs::path here = root;
    for (auto& p : at) here /= p;
    struct stat st;
    if (::lstat(here.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    if (++hops > max_link_hops) return unsafe(link_path + " is a link loop");
    n = ::readlink(here.c_str(), buf, sizeof buf);
    if (n <= 0 || n == sizeof buf || buf[0] == '/') return unsafe(link_path);
    at.pop_back();
    auto inner = split_path(std::string_view(buf, static_cast<std::size_t>(n)));
    pending.insert(pending.begin(), inner.begin(), inner.end());
  }
  return ok();
}

}  // namespace

std::optional<std::string> clean_entry_path(std::string_view path, bool directory) {
  if (directory && path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  if (path.empty() || path.front() == '/') return std::nullopt;
  for (const auto& part : split_path(path))
    if (part.empty() || part == "." || part == "..") return std::nullopt;
  return std::string(path);
}

bool link_stays_inside(std::string_view link_path, std::string_view target) {
  if (target.empty() || target.front() == '/') return false;
  auto at = split_path(link_path);
  at.pop_back();
  const std::size_t floor = link_floor(at);
  for (const auto& part : split_path(target)) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (at.size() <= floor) return false;
      at.pop_back();
    } else {
      at.push_back(part);
    }
  }
  return true;
}

result<fs::path> unpack_archive(const fs::path& archive_path, const fs::path& dest,
                                std::uint64_t limit) {
  std::error_code ec;
  // The disk writer refuses to write through any link on the way, so the destination is
  // named by its real path.
  fs::path root = fs::canonical(dest, ec);
  if (ec) return make_error(errors::bad_archive, "cannot open the unpack directory");

  std::unique_ptr<archive, archive_closer> in(archive_read_new());
  archive_read_support_filter_gzip(in.get());
  archive_read_support_format_tar(in.get());
  if (archive_read_open_filename(in.get(), archive_path.c_str(), 64 * 1024) != ARCHIVE_OK)
    return make_error(errors::bad_archive, "cannot read the archive");

  std::unique_ptr<archive, writer_closer> out(archive_write_disk_new());
  archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME |
                                                ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                ARCHIVE_EXTRACT_SECURE_NODOTDOT);

  std::vector<std::string> links;
  std::uint64_t total = 0;
  archive_entry* entry = nullptr;
  while (true) {
    int rc = archive_read_next_header(in.get(), &entry);
    if (rc == ARCHIVE_EOF) break;
    if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN)
      return make_error(errors::bad_archive, archive_error_string(in.get())
                                                 ? archive_error_string(in.get())
                                                 : "damaged archive");
    const char* raw = archive_entry_pathname(entry);
    if (!raw) return unsafe("entry without a name");
    std::string name = raw;
    auto type = archive_entry_filetype(entry);
    // Hard links could tie a bundle file to any file the archive names; devices, fifos and
    // sockets have no place in a bundle.
    if (archive_entry_hardlink(entry)) return unsafe(name + " is a hard link");
    if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
      return unsafe(name + " is not a file, directory or link");
    // Absolute paths and ".." would write outside the private directory.
    auto clean = clean_entry_path(name, type == AE_IFDIR);
    if (!clean) return unsafe(name + " is not a clean relative path");
    if (type == AE_IFLNK) {
      const char* target = archive_entry_symlink(entry);
      // The disk writer still creates a link that points away; refuse it here.
      if (!target || !link_stays_inside(*clean, target))
        return unsafe(name + " points outside the bundle");
      links.push_back(*clean);
    }
    if (type == AE_IFREG) {
      // Counted from the headers before any data is written, so a huge entry fails at once.
      auto size = archive_entry_size(entry);
      if (size < 0 || static_cast<std::uint64_t>(size) > limit - total)
        return make_error(errors::too_large, "archive unpacks to more than the limit");
      total += static_cast<std::uint64_t>(size);
    }
    // Permission bits are kept; setuid, setgid and sticky bits are not.
    archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
    archive_entry_set_pathname(entry, (root / *clean).c_str());
    if (archive_write_header(out.get(), entry) != ARCHIVE_OK)
      return make_error(
          errors::unsafe_entry,
          std::string("cannot unpack ") + name + ": " +
              (archive_error_string(out.get()) ? archive_error_string(out.get()) : "refused"));
    if (type == AE_IFREG) {
      const void* block = nullptr;
      std::size_t size = 0;
      la_int64_t offset = 0;
      while ((rc = archive_read_data_block(in.get(), &block, &size, &offset)) == ARCHIVE_OK) {
        if (archive_write_data_block(out.get(), block, size, offset) != ARCHIVE_OK)
          return make_error(errors::bad_archive, "cannot write " + name);
      }
      if (rc != ARCHIVE_EOF) return make_error(errors::bad_archive, "damaged archive data");
    }
    if (archive_write_finish_entry(out.get()) != ARCHIVE_OK)
      return make_error(errors::bad_archive, "cannot finish " + name);
  }
  if (archive_write_close(out.get()) != ARCHIVE_OK)
    return make_error(errors::bad_archive, "cannot finish unpacking");

  for (const auto& link : links)
    if (auto s = resolve_inside(root, link); !s) return s.error();

  // Exactly one entry at the top, a bundle directory (not a link to one).
  std::vector<fs::path> top;
  for (auto it = fs::directory_iterator(root, ec); !ec && it != fs::end(it); it.increment(ec))
    top.push_back(it->path());
  if (ec || top.size() != 1)
    return make_error(errors::bad_bundle, "archive must hold exactly one bundle");
  struct stat st;
  std::string top_name = top[0].filename().string();
  if (::lstat(top[0].c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || top_name.size() <= 4 ||
      top_name.compare(top_name.size() - 4, 4, ".app") != 0)
    return make_error(errors::bad_bundle, "archive does not hold an .app bundle");
  return top[0];
}

}  // namespace tervala::update
