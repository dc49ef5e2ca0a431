#include "update_manager.h"

#include <nlohmann/json.hpp>

#include "errors.h"

namespace tervala::update {

nlohmann::json state_json(const UpdateState& state) {
  return {{"phase", state.phase},
          {"version", state.version},
          {"notes", state.notes},
          {"received", state.received},
          {"total", state.total}};
}

std::string to_json(const UpdateState& state) {
  nlohmann::ordered_json json = {{"phase", state.phase},
                                 {"version", state.version},
                                 {"notes", state.notes},
                                 {"received", state.received},
                                 {"total", state.total}};
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

update_manager::update_manager(std::shared_ptr<updater> shell_updater, source_factory sources,
                               std::function<void()> relaunch,
                               std::chrono::milliseconds check_deadline)
    : m_updater(std::move(shell_updater)),
      m_sources(std::move(sources)),
      m_relaunch(std::move(relaunch)),
      m_check_deadline(check_deadline) {}

update_manager::~update_manager() {
  std::thread task;
  {
    std::lock_guard lock(m_mutex);
    if (m_task) m_task->cancel();
    task = std::move(m_thread);
  }
  if (task.joinable()) task.join();
}

void update_manager::start(std::function<void()> task) {
  // The previous task has published its outcome (the phase left the busy states); only its
  // last step, which takes no lock, may still be running.
  if (m_thread.joinable()) m_thread.join();
  m_thread = std::thread(std::move(task));
}

UpdateState update_manager::command(const std::string& text) {
  std::unique_lock lock(m_mutex);
  const std::string& phase = m_state.phase;
  if (phase == "ready") {
    if (text == "install" && m_relaunch) {
      // Asked for outside the lock: the shell queues the relaunch on its main loop, where it
      // runs once the page's call has been answered.
      const UpdateState state = m_state;
      lock.unlock();
      m_relaunch();
      return state;
    }
  } else if (phase == "checking" || phase == "downloading") {
    if (text == "cancel") {
      m_state.phase = "cancelling";
      m_task->cancel();
    }
  } else if (phase == "verifying" || phase == "cancelling") {
    // a task is finishing: nothing to do
  } else if (text == "check") {
    auto ctx = context::with_timeout(context::background(), m_check_deadline);
    m_state = UpdateState{"checking", "", "", 0, 0};
    m_release.reset();
    m_task = ctx;
    start([this, ctx] { check(ctx); });
  } else if (text == "download" && m_release && phase == "available") {
    auto ctx = context::with_cancel(context::background());
    m_task = ctx;
    m_state.phase = "downloading";
    start([this, ctx, release = *m_release] { install(ctx, release); });
  }
  return m_state;
}

void update_manager::check(const context_ptr& ctx) {
  auto source = m_sources();
  m_updater->set_source(source);
  auto outcome = m_updater->check(ctx);
  // Each check goes on from the mirror where the previous one stopped, so the mirrors are asked
  // in turn until one offers a newer release. A later mirror's failure keeps "no update".
  while (outcome.ok() && outcome->version.empty() && source->has_remaining() && !ctx->done()) {
    auto next = m_updater->check(ctx);
    if (!next) break;
    if (!next->version.empty()) outcome = std::move(next);
  }
  {
    std::lock_guard lock(m_mutex);
    if (m_state.phase == "cancelling") {
      m_state.phase = "cancelled";
    } else if (!outcome.ok()) {
      m_state.phase = outcome.error().code == errors::not_enabled ? "disabled" : "failed";
    } else if (!outcome->version.empty()) {
      m_release = *outcome;
      m_source = source;
      m_state = UpdateState{"available", outcome->version, outcome->notes, 0, 0};
    } else {
      m_state.phase = "current";
    }
  }
  ctx->cancel();
}

void update_manager::install(const context_ptr& ctx, update_info release) {
  std::shared_ptr<mirror_source> source;
  {
    std::lock_guard lock(m_mutex);
    source = m_source;
  }
  auto progress = [this](std::int64_t received, std::int64_t total) {
    on_progress(received, total);
  };
  // A download that failed after its last byte (a body broken after it) already moved the
  // page to "verifying"; its retry is a download again, cancellable, with counts of its own.
  auto restart_progress = [this] {
    std::lock_guard lock(m_mutex);
    if (m_state.phase != "downloading" && m_state.phase != "verifying") return;  // cancelling
    m_state.phase = "downloading";
    m_state.received = 0;
    m_state.total = 0;
  };
  m_updater->set_source(source);
  status outcome = m_updater->install(ctx, release, progress);
  // An interrupted download goes on from the start on the next mirror, for the same version.
  while (!outcome.ok() && outcome.error().code == errors::interrupted && !ctx->done() && source &&
         source->has_remaining()) {
    restart_progress();
    source->set_required_version(release.version);
    auto found = m_updater->check(ctx);
    if (!found || found->version.empty()) {
      outcome = make_error(errors::no_matching_update, "no matching update on remaining sources");
      break;
    }
    release = std::move(*found);
    outcome = m_updater->install(ctx, release, progress);
  }
  {
    std::lock_guard lock(m_mutex);
    if (outcome.ok())
      m_state.phase = "ready";
    else if (ctx->done())
      m_state.phase = "cancelled";
    else
      m_state.phase = "failed";
  }
  ctx->cancel();
}

void update_manager::on_progress(std::int64_t received, std::int64_t total) {
  std::lock_guard lock(m_mutex);
  if (m_state.phase != "downloading") return;
  m_state.received = received;
  m_state.total = total;
  if (total > 0 && received >= total) m_state.phase = "verifying";
}

}  // namespace tervala::update
