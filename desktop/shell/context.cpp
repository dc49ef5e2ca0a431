/*
 * Links contexts into a tree: a child owns its parent, while the parent holds weak pointers to its
 * children, which avoids an ownership cycle. Cancelling walks down these pointers, but a deadline
 * is copied into the child at creation, so expiry needs no message.
 */
#include "context.h"

namespace tervala {

std::shared_ptr<context> context::background() {
  return std::shared_ptr<context>(new context());
}

std::shared_ptr<context> context::with_cancel(const std::shared_ptr<context>& parent) {
  auto child = std::shared_ptr<context>(new context());
  child->m_parent = parent;
  child->m_deadline = parent->m_deadline;
  parent->attach(child);
  return child;
}

std::shared_ptr<context> context::with_timeout(const std::shared_ptr<context>& parent,
                                               clock::duration timeout) {
  auto child = with_cancel(parent);
  auto when = clock::now() + timeout;
  // The earlier deadline wins: 10 s under a parent with 3 s left keeps the parent's.
  if (!child->m_deadline || when < *child->m_deadline) child->m_deadline = when;
  return child;
}

void context::attach(const std::shared_ptr<context>& child) {
  bool already = false;
  {
    std::lock_guard lock(m_mutex);
    already = m_cancelled.load();
    if (!already) m_children.push_back(child);
  }
  // A parent cancelled before the child was added no longer passes cancels on, so the child is
  // cancelled here, after the lock is released.
  if (already) child->cancel();
}

void context::cancel() {
  std::vector<std::weak_ptr<context>> children;
  {
    std::lock_guard lock(m_mutex);
    if (m_cancelled.exchange(true)) return;
    children.swap(m_children);
  }
  m_cv.notify_all();
  for (auto& weak : children)
    if (auto child = weak.lock()) child->cancel();
}

bool context::done() const {
  if (m_cancelled.load()) return true;
  return m_deadline && clock::now() >= *m_deadline;
}

bool context::deadline_exceeded() const {
  return !m_cancelled.load() && m_deadline && clock::now() >= *m_deadline;
}

bool context::wait_for(clock::duration timeout) const {
  std::unique_lock lock(m_mutex);
  auto until = clock::now() + timeout;
  if (m_deadline && *m_deadline < until) until = *m_deadline;
  m_cv.wait_until(lock, until, [&] { return m_cancelled.load(); });
  return done();
}

}  // namespace tervala
