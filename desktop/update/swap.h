// Stage and swap: the new bundle waits next to the installed one and replaces it when the
// process ends. Where the file system can, the two directories are exchanged in one atomic
// rename, so the installed path always holds a whole bundle, the old or the new. Elsewhere two
// renames, each flushed to disk, run under a journal; between them the installed path is
// briefly empty, and recover() completes or undoes such a half-finished swap at the next start.
// Termination requests wait until the swap is over.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "../shell/result.h"

namespace tervala::update {

namespace fs = std::filesystem;

/// The places next to an installed bundle that staging uses.
struct bundle_paths {
  explicit bundle_paths(fs::path installed);
  fs::path installed;       // /x/Tervala.app
  fs::path staged;          // /x/.Tervala.app.staged: the verified new bundle
  fs::path old;             // /x/.Tervala.app.old: the previous bundle during a swap
  fs::path journal;         // /x/.Tervala.app.swap: present while a swap is under way
  std::string work_prefix;  // ".Tervala.app.update-": private download and unpack directories
};

/// The steps of a swap, named for the moment right after each. The exchange has one step; the
/// fall-back the four after it.
enum class swap_step {
  exchanged,  // the new bundle in place, the previous one under the staged name
  journal_written,
  old_moved_aside,
  new_in_place,
  journal_removed,
};

/// How the bundles change places: `exchange` falls back to `renames` where the file system
/// cannot exchange two directories; `renames` forces the fall-back (tests).
enum class swap_method { exchange, renames };

/// Called after each step; returning false stops the swap there, as a crash would (tests).
using swap_hook = std::function<bool(swap_step)>;

/// Moves a checked bundle to the staged place, flushed to disk, replacing an earlier one.
status stage_bundle(const fs::path& unpacked, const bundle_paths& paths);

/// True when a staged bundle is waiting.
bool has_staged(const bundle_paths& paths);

/// Puts the staged bundle in place of the installed one. Returns true when the swap happened.
/// SIGTERM, SIGINT and SIGHUP that arrive meanwhile take effect once it returns.
bool apply_staged_bundle(const bundle_paths& paths, const swap_hook& hook = {},
                         swap_method method = swap_method::exchange);

/// Completes or undoes a swap that a crash interrupted and removes whatever an interrupted
/// install or swap left beside the bundle. Called early at start-up. The process then holds a
/// shared lock on the bundle for its life, and recovery only runs when no other process holds
/// one: a second instance started while the first is downloading or has a bundle staged leaves
/// them alone. Returns false when another instance holds the bundle.
bool recover(const fs::path& installed);

}  // namespace tervala::update
