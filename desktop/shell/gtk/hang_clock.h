// When a page counts as hung: the shell pings the page every second and asks the user what to do
// once a ping has gone unanswered for the patience, or as soon as the engine itself reports the
// web process unresponsive. Choosing to wait buys another stretch of patience. No GTK types.
#pragma once

#include <chrono>

namespace tervala {

class hang_clock {
 public:
  using clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds patience{5};

  /// True when no ping is outstanding, so the next one may go out.
  bool ping_due() const { return !m_outstanding; }
  void ping_sent(clock::time_point now);
  /// The page answered: whatever was outstanding or reported is over.
  void answered();
  /// The engine's own report of the web process.
  void engine_report(bool responsive);
  /// The user chose to wait: no offer for another stretch of patience from `now`.
  void wait(clock::time_point now);
  /// A new web process, or a new load: nothing outstanding, nothing reported.
  void reset();
  /// Whether to offer the user a way out at `now`.
  bool hung(clock::time_point now) const;

 private:
  bool m_outstanding = false;
  bool m_unresponsive = false;
  clock::time_point m_since{};        // when the outstanding ping went out
  clock::time_point m_quiet_until{};  // no offer before this (after "wait")
};

}  // namespace tervala
