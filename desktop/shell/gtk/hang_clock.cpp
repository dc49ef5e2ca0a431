/*
 * Keeps two separate grounds for a hang, an overdue ping and an engine report; one answer clears
 * both, and waiting only mutes them.
 */
#include "hang_clock.h"

namespace tervala {

void hang_clock::ping_sent(clock::time_point now) {
  m_outstanding = true;
  m_since = now;
}

void hang_clock::answered() {
  m_outstanding = false;
  m_unresponsive = false;
}

void hang_clock::engine_report(bool responsive) {
  m_unresponsive = !responsive;
}

void hang_clock::wait(clock::time_point now) {
  m_quiet_until = now + patience;
}

void hang_clock::reset() {
  *this = hang_clock();
}

bool hang_clock::hung(clock::time_point now) const {
  if (now < m_quiet_until) return false;
  // Inclusive: a ping sent at 10 s counts from 15 s.
  return m_unresponsive || (m_outstanding && now - m_since >= patience);
}

}  // namespace tervala
