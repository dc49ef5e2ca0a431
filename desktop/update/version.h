// Release versions: the pattern a manifest's version must match and the order used to decide
// whether a release is newer than the running client.
#pragma once

#include <string_view>

namespace tervala::update {

/// True for three fields of 1 to 3 decimal digits separated by single dots ("0.1.20").
bool matches_version_pattern(std::string_view version);

/// Compares two versions: negative when a < b, 0 when equal, positive when a > b. A leading "v"
/// and everything from "+" on are ignored; a "-" starts a pre-release part, which sorts before
/// the same version without one.
int compare_versions(std::string_view a, std::string_view b);

inline bool is_newer(std::string_view candidate, std::string_view running) {
  return compare_versions(candidate, running) > 0;
}

}  // namespace tervala::update
