// Cancellable task contexts with optional deadlines, in the manner of a context tree:
// cancelling a parent cancels its children, and a child's deadline never outlives its parent's.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace tervala {

class context {
 public:
  using clock = std::chrono::steady_clock;

  /// A root context that is never done.
  static std::shared_ptr<context> background();
  /// A child that is done when cancelled or when its parent is done.
  static std::shared_ptr<context> with_cancel(const std::shared_ptr<context>& parent);
  /// A child that is also done once `timeout` has passed.
  static std::shared_ptr<context> with_timeout(const std::shared_ptr<context>& parent,
                                               clock::duration timeout);

  /// Cancels this context and every child. Idempotent.
  void cancel();
  /// True once cancelled (directly or through a parent) or past the deadline.
  bool done() const;
  /// True when done because of the deadline rather than a cancel.
  bool deadline_exceeded() const;
  /// The earliest deadline of this context and its parents, if any.
  std::optional<clock::time_point> deadline() const { return m_deadline; }
  /// Waits until done or until `timeout` passes; returns done().
  bool wait_for(clock::duration timeout) const;

 private:
  context() = default;
  void attach(const std::shared_ptr<context>& child);

  std::optional<clock::time_point> m_deadline;
  std::atomic<bool> m_cancelled{false};
  std::shared_ptr<context> m_parent;
  mutable std::mutex m_mutex;
  mutable std::condition_variable m_cv;
  std::vector<std::weak_ptr<context>> m_children;
};

using context_ptr = std::shared_ptr<context>;

}  // namespace tervala
