// Content types of the files the page root serves.
#pragma once

#include <string_view>

namespace tervala {

/// The Content-Type for a file path, chosen by its extension (case-insensitive); text types
/// carry "; charset=utf-8". Unknown extensions are "application/octet-stream".
std::string_view mime_type_for(std::string_view path);

}  // namespace tervala
