// The updater primitives for a bundle installation on Linux: the application lives in one
// directory X.app (executable at X.app/Contents/MacOS/<name>) that a self-update replaces whole.
// Install runs the stages in order: download (hashing as it writes), verify, unpack, stage; the
// swap happens in apply_staged() as the process ends or relaunches.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "../shell/updater.h"
#include "swap.h"

namespace tervala::update {

struct bundle_updater_options {
  std::string feed_url;
  std::string public_key;  // standard base64 of the 32-byte Ed25519 key
  std::string current_version;
  std::filesystem::path executable;  // the running executable inside the bundle
  std::uint64_t max_unpacked = std::uint64_t{8} << 30;
  std::chrono::milliseconds progress_interval{100};
  swap_hook on_swap_step;  // tests only
};

/// The build settings and the running executable (/proc/self/exe).
bundle_updater_options default_updater_options();

/// The bundle directory of an executable at .../X.app/Contents/MacOS/<name>, if it is one.
std::optional<std::filesystem::path> bundle_of(const std::filesystem::path& executable);

class bundle_updater final : public updater {
 public:
  explicit bundle_updater(bundle_updater_options options);

  void set_source(std::shared_ptr<update_source> source) override;
  result<update_info> check(const context_ptr& ctx) override;
  status install(const context_ptr& ctx, const update_info& update,
                 const progress_fn& progress) override;
  std::string apply_staged() override;

  /// Why updates are off for this build or installation, or ok.
  status enabled() const;

 private:
  std::shared_ptr<update_source> current_source();

  bundle_updater_options m_options;
  std::optional<std::filesystem::path> m_bundle;
  std::mutex m_mutex;
  std::shared_ptr<update_source> m_source;
  std::string m_staged_version;  // the release this process staged, until it is swapped in
};

}  // namespace tervala::update
