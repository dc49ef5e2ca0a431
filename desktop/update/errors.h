// Error codes of the update pipeline, grouped by stage. Messages never reach the page.
#pragma once

#include "../shell/updater.h"

namespace tervala::update::errors {

using tervala::update_errors::cancelled;
using tervala::update_errors::interrupted;
using tervala::update_errors::not_enabled;

// Release source
inline constexpr const char* unavailable = "update.source.unavailable";
inline constexpr const char* bad_redirect = "update.source.redirect";
inline constexpr const char* no_manifest = "update.source.no-manifest";
inline constexpr const char* unexpected_archive = "update.source.unexpected-archive";
// Check
inline constexpr const char* no_source = "update.check.no-source";
// Covers text that is not a JSON object as well as a missing version, url or signature.
inline constexpr const char* bad_manifest = "update.check.manifest";
// Download
inline constexpr const char* bad_size = "update.download.size";
// Also returned for an archive that is too long, since download_archive reads one byte past the
// expected size.
inline constexpr const char* short_download = "update.download.length";
// install also uses this when it cannot create its work directory or the tree to unpack into.
inline constexpr const char* write_failed = "update.download.write";
// Verify
inline constexpr const char* no_key = "update.verify.no-key";
inline constexpr const char* bad_key = "update.verify.bad-key";
inline constexpr const char* no_signature = "update.verify.no-signature";
// install also returns this when libsodium cannot start, before anything is downloaded.
inline constexpr const char* bad_signature = "update.verify.bad-signature";
// Unpack
inline constexpr const char* bad_archive = "update.unpack.archive";
inline constexpr const char* unsafe_entry = "update.unpack.unsafe-entry";
inline constexpr const char* too_large = "update.unpack.too-large";
// Among its causes are an Info.plist that is missing, not a regular file or over the size limit,
// and a program without the owner's execute bit.
inline constexpr const char* bad_bundle = "update.unpack.bundle";
// Also covers an Info.plist that has no version string.
inline constexpr const char* version_mismatch = "update.unpack.version";
// Stage and swap
inline constexpr const char* stage_failed = "update.stage.failed";
inline constexpr const char* already_staged = "update.stage.busy";
// Manager
inline constexpr const char* no_matching_update = "update.retry.no-match";

}  // namespace tervala::update::errors
