// When the window offers a way out of a page that stopped answering.
#include "gtk/hang_clock.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tervala {
namespace {

using namespace std::chrono_literals;
using clock_type = hang_clock::clock;

// The rows pin a patience of five seconds: a ping sent at t0 is not hung at 4.9 s and is at 5 s. A
// wait at 6 s starts another five, so 10.9 s is still quiet and 11 s is hung.
TEST(hang_clock, offers_after_the_patience_and_again_after_a_wait) {
  // An hour past the epoch keeps t0 distinct from a default-constructed time point.
  const auto t0 = clock_type::time_point{} + 1h;
  struct row {
    const char* name;
    std::function<void(hang_clock&)> events;
    // An offset from t0, not from the last event in the row.
    clock_type::duration asked_at;
    bool hung;
  };
  const std::vector<row> rows = {
      {"nothing sent", [](hang_clock&) {}, 60s, false},
      {"a ping just under the patience", [&](hang_clock& c) { c.ping_sent(t0); }, 4900ms, false},
      {"a ping at the patience", [&](hang_clock& c) { c.ping_sent(t0); }, 5s, true},
      {"a ping answered late", [&](hang_clock& c) { c.ping_sent(t0), c.answered(); }, 60s, false},
      {"the engine's report, at once", [](hang_clock& c) { c.engine_report(false); }, 0s, true},
      {"the engine recovered", [](hang_clock& c) { c.engine_report(false), c.engine_report(true); },
       0s, false},
      {"the engine's report ends with an answer",
       [](hang_clock& c) { c.engine_report(false), c.answered(); }, 0s, false},
      {"waiting, just under another patience",
       [&](hang_clock& c) { c.ping_sent(t0), c.wait(t0 + 6s); }, 10900ms, false},
      {"waiting, another patience later", [&](hang_clock& c) { c.ping_sent(t0), c.wait(t0 + 6s); },
       11s, true},
      {"waiting holds the engine's report back too",
       [&](hang_clock& c) { c.engine_report(false), c.wait(t0); }, 4s, false},
      {"a new process starts afresh",
       [&](hang_clock& c) { c.ping_sent(t0), c.engine_report(false), c.reset(); }, 60s, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // A new clock for each row, so no ping or report carries over.
    hang_clock c;
    r.events(c);
    EXPECT_EQ(c.hung(t0 + r.asked_at), r.hung);
  }
}

// ping_due takes no time: it turns false once a ping is out and true again only after the answer.
TEST(hang_clock, sends_one_ping_at_a_time) {
  const auto t0 = clock_type::time_point{} + 1h;
  hang_clock c;
  EXPECT_TRUE(c.ping_due());
  c.ping_sent(t0);
  EXPECT_FALSE(c.ping_due());
  c.answered();
  EXPECT_TRUE(c.ping_due());
}

}  // namespace
}  // namespace tervala
