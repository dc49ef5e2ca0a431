// Check stage: reads the normalised manifest and decides whether it offers a newer release.
#pragma once

#include <string>

#include "../shell/updater.h"

namespace tervala::update {

inline constexpr std::size_t max_check_manifest_bytes = 1 << 20;

/// The release in `manifest` when it is newer than `running_version`, an empty update_info when
/// it is not, or an error when the manifest is unusable.
result<update_info> check_manifest(byte_stream& manifest, const std::string& running_version);

}  // namespace tervala::update
