// The process-wide self-update state machine behind "Client.Update". The page sends short
// commands and polls; checking and downloading run as background tasks, one at a time, and every
// command runs under one lock so a returned state is always consistent. Errors never reach the
// page: only phases do. The manager logs nothing.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "../shell/updater.h"
#include "mirror_source.h"

namespace tervala::update {

struct UpdateState {
  std::string phase;
  std::string version;
  std::string notes;
  std::int64_t received = 0;
  std::int64_t total = 0;
  bool operator==(const UpdateState&) const = default;
};

/// The state as the page receives it: all five keys, always.
nlohmann::json state_json(const UpdateState& state);
/// The same as one line of text, keys in that order.
std::string to_json(const UpdateState& state);

/// Makes the release source of one check (a fresh list of mirrors).
using source_factory = std::function<std::shared_ptr<mirror_source>()>;

class update_manager {
 public:
  update_manager(std::shared_ptr<updater> shell_updater, source_factory sources,
                 std::function<void()> relaunch,
                 std::chrono::milliseconds check_deadline = std::chrono::seconds(30));
  ~update_manager();
  update_manager(const update_manager&) = delete;
  update_manager& operator=(const update_manager&) = delete;

  /// "check", "download", "cancel" or "install"; anything else only returns the state. The
  /// relaunch that "install" asks for is called after the lock is released.
  UpdateState command(const std::string& text);

 private:
  void check(const context_ptr& ctx);
  void install(const context_ptr& ctx, update_info release);
  void on_progress(std::int64_t received, std::int64_t total);
  void start(std::function<void()> task);

  std::shared_ptr<updater> m_updater;
  source_factory m_sources;
  std::function<void()> m_relaunch;
  std::chrono::milliseconds m_check_deadline;

  std::mutex m_mutex;
  UpdateState m_state;
  std::optional<update_info> m_release;
  std::shared_ptr<mirror_source> m_source;
  context_ptr m_task;  // the context of the task started last; cancel() is its cancel function
  std::thread m_thread;
};

}  // namespace tervala::update
