// A small reader for the XML property list of a bundle (Contents/Info.plist).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tervala::update {

/// The string value of `key` in the top-level dictionary of an XML property list, if any.
std::optional<std::string> plist_string(std::string_view xml, std::string_view key);

}  // namespace tervala::update
