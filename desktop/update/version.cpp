/*
 * Orders version strings by cutting each into a main and a pre-release part, then comparing these
 * field by field. The parts are views into the caller's text, so nothing is copied. The
 * pre-release part decides only when the main parts are equal.
 */
#include "version.h"

#include <algorithm>

namespace tervala::update {
namespace {

bool is_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int compare_fields(std::string_view a, std::string_view b) {
  if (is_digits(a) && is_digits(b)) {
    // An all-zero field finds no other digit; the min turns that npos into the full size, so "0"
    // and "00" both become empty and equal.
    a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
    b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
    // Without leading zeros the longer number is the larger, so 9 sorts before 10 and no field can
    // overflow an integer.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  }
  if (is_digits(a)) return -1;  // a numeric field sorts before one with other characters
  if (is_digits(b)) return 1;
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Field-by-field comparison of dot-separated parts; a field one side lacks makes the other greater.
int compare_dotted(std::string_view a, std::string_view b) {
  while (!a.empty() || !b.empty()) {
    // "1.2" therefore sorts before "1.2.0".
    if (a.empty()) return -1;
    if (b.empty()) return 1;
    auto da = a.find('.');
    auto db = b.find('.');
    std::string_view fa = a.substr(0, da);
    std::string_view fb = b.substr(0, db);
    a = da == std::string_view::npos ? std::string_view{} : a.substr(da + 1);
    b = db == std::string_view::npos ? std::string_view{} : b.substr(db + 1);
    if (int c = compare_fields(fa, fb); c != 0) return c;
  }
  return 0;
}

struct parts {
  std::string_view main;
  std::string_view pre;
  bool has_pre = false;
};

parts split(std::string_view v) {
  if (!v.empty() && v.front() == 'v') v.remove_prefix(1);
  // Cut before looking for "-", so the dash in "1.0.0+a-b" starts no pre-release.
  v = v.substr(0, v.find('+'));
  parts p;
  auto dash = v.find('-');
  p.main = v.substr(0, dash);
  if (dash != std::string_view::npos) {
    p.pre = v.substr(dash + 1);
    // Keeps "1.0.0-", with an empty pre-release, apart from "1.0.0".
    p.has_pre = true;
  }
  return p;
}

}  // namespace

bool matches_version_pattern(std::string_view version) {
  int fields = 0;
  while (true) {
    auto dot = version.find('.');
    std::string_view field = version.substr(0, dot);
    if (field.size() < 1 || field.size() > 3 || !is_digits(field)) return false;
    ++fields;
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  return fields == 3;
}

int compare_versions(std::string_view a, std::string_view b) {
  parts pa = split(a);
  parts pb = split(b);
  if (int c = compare_dotted(pa.main, pb.main); c != 0) return c;
  if (pa.has_pre == pb.has_pre && pa.pre == pb.pre) return 0;
  if (!pa.has_pre) return 1;  // a release sorts after any of its pre-releases
  if (!pb.has_pre) return -1;
  // For "rc.2" and "rc.10" the first fields tie and 2 < 10 gives -1.
  return compare_dotted(pa.pre, pb.pre);
}

}  // namespace tervala::update
