/*
 * Drives an update manager through its text commands and checks the phases, byte counts and
 * updater calls that follow. The first group of tests runs it over an updater whose checks and
 * installs are taken from queues of steps, with a gate to hold a step at a chosen moment. The live
 * group puts the real bundle updater behind a wrapper that records progress and serves releases
 * from loopback mirrors. A command answers while the work it started is still running, so the
 * tests poll "status" until a phase comes. Steps must be queued before the command that uses them.
 */
#include "update_manager.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "bundle_updater.h"
#include "errors.h"
#include "release_fixtures.h"
#include "release_test_support.h"

namespace tervala::update {

// Lets gtest print a state as JSON when a comparison fails. It stands outside the anonymous
// namespace so that argument-dependent lookup can find it.
void PrintTo(const UpdateState& state, std::ostream* os) {
  *os << to_json(state);
}

namespace {

using namespace std::chrono_literals;

/// Polls `done` until it holds or `limit` passes; on time-out the test fails naming `what`, so a
/// fault reads as the phase or request that never came instead of a hang ended by ctest.
template <class Done>
bool eventually(Done done, const std::string& what, std::chrono::seconds limit = 30s) {
  for (auto until = std::chrono::steady_clock::now() + limit;
       std::chrono::steady_clock::now() < until;) {
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  // One last look, since the condition may have come true during the final sleep. `done` is called
  // many times and so has to bear repetition; the callers use it to keep the latest state they
  // saw.
  if (done()) return true;
  ADD_FAILURE() << "never came within " << limit.count() << " s: " << what;
  return false;
}

/// Holds a task until released (or, when `honour_cancel`, until its context ends).
class gate {
 public:
  // Opening is for good, as nothing sets the flag back. A release that comes before the wait is
  // therefore not lost: the later wait returns at once.
  void release() {
    {
      std::lock_guard lock(m_mutex);
      m_open = true;
    }
    m_cv.notify_all();
  }
  // Returns true once the gate is open and false when the context ended first. With
  // `honour_cancel` false a cancel has no effect and only release() ends the wait.
  bool wait(const context_ptr& ctx, bool honour_cancel = true) {
    std::unique_lock lock(m_mutex);
    while (!m_open) {
      if (honour_cancel && ctx->done()) return false;
      // A timed wait, because the end of the context does not signal this condition variable; the
      // loop has to look at it again every few milliseconds.
      m_cv.wait_for(lock, 5ms);
    }
    return true;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_open = false;
};

/// A mirror list that only counts.
class counting_source final : public mirror_source {
 public:
  explicit counting_source(int mirrors) : m_left(mirrors) {}
  // The scripted updater never reads from its source, so manifest() and open() only need to
  // satisfy the interface.
  result<std::unique_ptr<byte_stream>> manifest(const context_ptr&, bool) override {
    return make_error("test", "unused");
  }
  result<std::unique_ptr<byte_stream>> open(const context_ptr&, const std::string&) override {
    return make_error("test", "unused");
  }
  bool has_remaining() const override { return m_left > 0; }
  // Kept so that a test can see which version the manager pinned for a retry.
  void set_required_version(std::string v) override { required = std::move(v); }
  // Uses up one mirror for each check and stops at zero. has_remaining() turns false with the last
  // one, which is what ends the manager's search in these tests.
  void ask() {
    if (m_left > 0) --m_left;
  }
  std::string required;

 private:
  std::atomic<int> m_left;
};

/// An updater whose checks and installs follow a script.
class scripted_updater final : public updater {
 public:
  using check_step = std::function<result<update_info>(const context_ptr&)>;
  using install_step = std::function<status(const context_ptr&, const progress_fn&)>;

  void set_source(std::shared_ptr<update_source> s) override {
    // A source of another type becomes null here, and check() then skips the mirror count.
    source = std::dynamic_pointer_cast<counting_source>(s);
  }
  // Counts the call, uses up a mirror and runs the next step of the script. With an empty script
  // it answers an empty update_info, which stands for "nothing newer".
  result<update_info> check(const context_ptr& ctx) override {
    ++checks;
    if (source) source->ask();
    check_step step;
    {
      std::lock_guard lock(m_mutex);
      if (check_script.empty()) return update_info{};
      step = check_script.front();
      check_script.pop_front();
    }
    // The step is taken off the queue under the lock but runs without it. It may sit at the gate
    // for long, and holding the lock meanwhile would block any other call that needs a script.
    return step(ctx);
  }
  status install(const context_ptr& ctx, const update_info& info,
                 const progress_fn& progress) override {
    ++installs;
    installed_versions.push_back(info.version);
    install_step step;
    {
      std::lock_guard lock(m_mutex);
      // An empty script means an install that succeeds at once and reports no progress. reach()
      // relies on this for "ready".
      if (install_script.empty()) return ok();
      step = install_script.front();
      install_script.pop_front();
    }
    return step(ctx, progress);
  }
  std::string apply_staged() override { return "exe"; }

  std::mutex m_mutex;
  std::deque<check_step> check_script;
  std::deque<install_step> install_script;
  std::shared_ptr<counting_source> source;
  // Atomic because the tests read the counts while a check or an install may still be running.
  std::atomic<int> checks{0};
  std::atomic<int> installs{0};
  std::vector<std::string> installed_versions;
};

update_info release(const std::string& version) {
  return update_info{version, "notes of " + version, "u", "s", "", 100};
}

scripted_updater::check_step offers(const std::string& v) {
  return [v](const context_ptr&) -> result<update_info> { return release(v); };
}
scripted_updater::check_step no_update() {
  return [](const context_ptr&) -> result<update_info> { return update_info{}; };
}
// The lambda keeps the pointer and not a copy of the text, so `code` has to outlive the step, as a
// literal or a constant does.
scripted_updater::check_step fails(const char* code = "update.source.no-manifest") {
  return [code](const context_ptr&) -> result<update_info> { return make_error(code, "x"); };
}

/// A manager over the scripted updater, with helpers to wait for a phase.
struct manager_env {
  explicit manager_env(int mirrors = 3, std::chrono::milliseconds deadline = 30s) {
    shell = std::make_shared<scripted_updater>();
    // Each call of the factory makes a source with its full number of mirrors and remembers it in
    // `last_source`, where a test can look up the pinned version.
    manager = std::make_unique<update_manager>(
        shell,
        [this, mirrors] {
          last_source = std::make_shared<counting_source>(mirrors);
          return last_source;
        },
        [this] { ++relaunches; }, deadline);
  }
  ~manager_env() {
    // The gate opens before the manager goes. A step that ignores cancels ends in no other way, so
    // in the reverse order a manager waiting for its task would wait forever.
    hold.release();
    manager.reset();
  }
  UpdateState send(const std::string& c) { return manager->command(c); }
  // Returns the very state that satisfied the condition, so phase, version and counts come from
  // one answer. On a time-out the failure is already recorded and the last state seen is returned.
  UpdateState wait_until_not(const std::string& phase) {
    UpdateState s;
    eventually([&] { return (s = send("status")).phase != phase; }, "a phase other than " + phase);
    return s;
  }
  UpdateState wait_for(const std::string& phase) {
    UpdateState s;
    eventually([&] { return (s = send("status")).phase == phase; }, "the phase " + phase);
    return s;
  }

  // Declared first and so destroyed last: steps refer to the gate through the environment, and it
  // has to outlive the manager that runs them.
  gate hold;
  std::shared_ptr<scripted_updater> shell;
  std::shared_ptr<counting_source> last_source;
  std::unique_ptr<update_manager> manager;
  std::atomic<int> relaunches{0};
};

// Brings a fresh manager into `phase` through commands, as the page would.
void reach(manager_env& env, const std::string& phase) {
  auto& script = env.shell->check_script;
  auto& installs = env.shell->install_script;
  // Makes a check that stays at the gate and then fails, however the wait ended. With `honour`
  // true a cancel ends it; with false it holds on until the gate opens, which keeps the manager in
  // "cancelling".
  auto blocking_check = [&env](bool honour) {
    return [&env, honour](const context_ptr& ctx) -> result<update_info> {
      env.hold.wait(ctx, honour);
      return make_error("update.cancelled", "stopped");
    };
  };
  // The empty phase is that of a manager which has had no command yet.
  if (phase.empty()) return;
  if (phase == "checking" || phase == "cancelled") {
    script.push_back(blocking_check(true));
    env.send("check");
    if (phase == "cancelled") {
      env.send("cancel");
      env.wait_for("cancelled");
    }
    return;
  }
  if (phase == "cancelling") {
    script.push_back(blocking_check(false));  // a task slow to notice
    env.send("check");
    env.send("cancel");
    return;
  }
  if (phase == "current") script.push_back(no_update());
  if (phase == "failed") script.push_back(fails());
  if (phase == "disabled") script.push_back(fails(errors::not_enabled));
  // The phases left over, "available", "downloading", "verifying" and "ready", lie beyond a
  // successful check, so they begin with an offer.
  if (phase != "current" && phase != "failed" && phase != "disabled")
    script.push_back(offers("0.1.20"));
  env.send("check");
  env.wait_until_not("checking");
  if (phase == "current" || phase == "failed" || phase == "disabled" || phase == "available")
    return;
  if (phase == "downloading") {
    // Reports 10 of 100 and then holds, which keeps the manager in "downloading". A cancel ends
    // the wait and comes back as an interrupted download.
    installs.push_back([&env](const context_ptr& ctx, const progress_fn& p) -> status {
      p(10, 100);
      if (!env.hold.wait(ctx)) return make_error(errors::interrupted, "x");
      return ok();
    });
  } else if (phase == "verifying") {
    installs.push_back([&env](const context_ptr& ctx, const progress_fn& p) -> status {
      // Full counts are what moves the manager from "downloading" to "verifying"; the gate then
      // keeps it there.
      p(100, 100);
      env.hold.wait(ctx, false);  // verification does not stop for a cancel
      return ok();
    });
  }
  env.send("download");
  if (phase == "ready") env.wait_for("ready");
  // The phase can be seen before the step has made its report, so a test that uses reach() must
  // not count on the 10 of 100 being in the state.
  if (phase == "downloading") env.wait_for("downloading");
  if (phase == "verifying") env.wait_for("verifying");
}

TEST(UpdateManager, CommandsInEveryPhase) {
  struct case_t {
    const char* from;
    const char* command;
    const char* to;
  };
  // Each row gives the phase to start from, the command, and the phase in the command's own
  // answer. Where the first and last are equal the command is ignored, as with a cancel while
  // verifying or a new check once an update is ready. "refresh" stands for a command the manager
  // does not know.
  const case_t cases[] = {
      {"", "check", "checking"},
      {"", "download", ""},
      {"", "cancel", ""},
      {"", "install", ""},
      {"", "status", ""},
      {"checking", "check", "checking"},
      {"checking", "download", "checking"},
      {"checking", "cancel", "cancelling"},
      {"checking", "install", "checking"},
      {"available", "check", "checking"},
      {"available", "download", "downloading"},
      {"available", "cancel", "available"},
      {"available", "install", "available"},
      {"current", "check", "checking"},
      {"current", "download", "current"},
      {"current", "cancel", "current"},
      {"failed", "check", "checking"},
      {"failed", "download", "failed"},
      {"disabled", "check", "checking"},
      {"disabled", "download", "disabled"},
      {"cancelled", "check", "checking"},
      {"cancelled", "download", "cancelled"},
      {"downloading", "check", "downloading"},
      {"downloading", "download", "downloading"},
      {"downloading", "cancel", "cancelling"},
      {"downloading", "install", "downloading"},
      {"verifying", "cancel", "verifying"},
      {"verifying", "check", "verifying"},
      {"verifying", "download", "verifying"},
      {"cancelling", "check", "cancelling"},
      {"cancelling", "cancel", "cancelling"},
      {"cancelling", "download", "cancelling"},
      {"ready", "check", "ready"},
      {"ready", "download", "ready"},
      {"ready", "cancel", "ready"},
      {"ready", "install", "ready"},
      {"ready", "status", "ready"},
      {"current", "refresh", "current"},
  };
  for (const auto& c : cases) {
    manager_env env;
    reach(env, c.from);
    // Checked before the command, so a row that never reached its starting phase fails as such and
    // is not blamed on the command.
    ASSERT_EQ(env.send("status").phase, c.from) << "reaching " << c.from;
    int checks = env.shell->checks;
    int installs = env.shell->installs;
    auto state = env.send(c.command);
    EXPECT_EQ(state.phase, c.to) << c.from << " + " << c.command;
    bool starts = std::string(c.to) == "checking" && std::string(c.from) != "checking";
    bool downloads = std::string(c.to) == "downloading" && std::string(c.from) != "downloading";
    // The updater's counts are compared only where the command should start nothing. After a start
    // the task may or may not have called the updater yet, so no exact number could be expected.
    if (!starts && !downloads) {
      EXPECT_EQ(env.shell->checks, checks) << c.from << " + " << c.command;
      EXPECT_EQ(env.shell->installs, installs) << c.from << " + " << c.command;
    }
    // The comparison on the right is a bool and counts as 1 or 0: one relaunch for "install" in
    // "ready", none for any other row.
    EXPECT_EQ(env.relaunches, std::string(c.from) == "ready" && std::string(c.command) == "install")
        << c.from << " + " << c.command;
  }
}

TEST(UpdateManager, CheckResetsTheStateAndAvailableFillsIt) {
  manager_env env;
  env.shell->check_script = {offers("0.1.20")};
  auto first = env.send("check");
  // Taken from the command's answer, not from a later poll, so it shows that the reset happens
  // before the check has any result.
  EXPECT_EQ(first, (UpdateState{"checking", "", "", 0, 0}));
  EXPECT_EQ(env.wait_until_not("checking"),
            (UpdateState{"available", "0.1.20", "notes of 0.1.20", 0, 0}));
  // A state polled right after "download" shows the counts of "available".
  env.shell->install_script = {[&](const context_ptr& ctx, const progress_fn&) -> status {
    // Held without a report, so the zero counts expected below cannot be overtaken by progress.
    env.hold.wait(ctx);
    return ok();
  }};
  EXPECT_EQ(env.send("download"), (UpdateState{"downloading", "0.1.20", "notes of 0.1.20", 0, 0}));
  env.hold.release();
  EXPECT_EQ(env.wait_until_not("downloading").phase, "ready");
}

TEST(UpdateManager, AsksMirrorsInTurnUntilOneOffersANewerRelease) {
  struct case_t {
    const char* name;
    std::vector<scripted_updater::check_step> script;
    const char* phase;
    int checks;
  };
  // With three mirrors, a check that finds nothing newer leads to another while mirrors remain:
  // three such answers use them up and end as "current". A failed check ends the search, though
  // mirrors are left. The phase then depends on what came before: "current" if an earlier check
  // had succeeded, "failed" if there was none.
  const std::vector<case_t> cases = {
      {"mirror 1 current, mirror 2 newer", {no_update(), offers("0.1.20")}, "available", 2},
      {"mirror 1 current, mirrors 2 and 3 fail", {no_update(), fails()}, "current", 2},
      {"all current", {no_update(), no_update(), no_update()}, "current", 3},
      {"first check fails", {fails()}, "failed", 1},
      {"not enabled", {fails(errors::not_enabled)}, "disabled", 1},
  };
  for (const auto& c : cases) {
    manager_env env;
    env.shell->check_script.assign(c.script.begin(), c.script.end());
    env.send("check");
    auto state = env.wait_until_not("checking");
    EXPECT_EQ(state.phase, c.phase) << c.name;
    EXPECT_EQ(env.shell->checks, c.checks) << c.name;
    // The version is filled in for an offered release only; the other outcomes leave it empty.
    EXPECT_EQ(state.version, state.phase == "available" ? "0.1.20" : "") << c.name;
  }
}

TEST(UpdateManager, ProgressIsStoredOnlyWhileDownloadingAndFullCountsMeanVerifying) {
  manager_env env;
  reach(env, "available");
  std::vector<UpdateState> seen;
  env.shell->install_script = {[&](const context_ptr& ctx, const progress_fn& p) -> status {
    p(40, 100);
    // The step asks for the status from inside the install, so the manager must not hold its lock
    // while an install runs or this would never return. It also reads the counts at an exact
    // moment, which polling from the test could miss.
    seen.push_back(env.send("status"));
    p(100, 100);
    seen.push_back(env.send("status"));
    p(100, 100);  // ignored once verifying
    // Keeps "verifying" in place until the test has seen it; without the hold the install could be
    // finished before the first poll.
    env.hold.wait(ctx, false);
    return ok();
  }};
  env.send("download");
  env.wait_for("verifying");
  env.hold.release();
  env.wait_for("ready");
  // Safe to read here because the step fills `seen` before it waits at the gate, and "ready" comes
  // after that.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].phase, "downloading");
  EXPECT_EQ(seen[0].received, 40);
  EXPECT_EQ(seen[1].phase, "verifying");
  EXPECT_EQ(seen[1].total, 100);
}

TEST(UpdateManager, InterruptedDownloadIsRetriedOnTheRemainingMirrorsWithTheVersionPinned) {
  manager_env env;
  reach(env, "available");  // one mirror asked, two left
  std::vector<std::pair<std::int64_t, std::int64_t>> counts;
  // A download that stops half-way with the one error that leads to a retry.
  auto cut = [&](const context_ptr&, const progress_fn& p) -> status {
    p(50, 100);
    return make_error(errors::interrupted, "interrupted release download");
  };
  // The first check left two mirrors. Each cut download is followed by another check, which takes
  // one of them and offers 0.1.20 again: install 1 is cut, install 2 is cut, install 3 completes
  // with no mirror left.
  env.shell->install_script = {cut, cut, [](const context_ptr&, const progress_fn& p) -> status {
                                 p(100, 100);
                                 return ok();
                               }};
  env.shell->check_script = {offers("0.1.20"), offers("0.1.20")};
  env.send("download");
  EXPECT_EQ(env.wait_until_not("downloading").phase, "ready");
  EXPECT_EQ(env.shell->installs, 3);
  EXPECT_EQ(env.last_source->required, "0.1.20");

  // The only mirror went to the first check, so the same error has nowhere to retry and the
  // download fails after one install.
  manager_env none_left(1);
  reach(none_left, "available");
  none_left.shell->install_script = {cut};
  none_left.send("download");
  EXPECT_EQ(none_left.wait_until_not("downloading").phase, "failed");
  EXPECT_EQ(none_left.shell->installs, 1);

  manager_env other_version;
  reach(other_version, "available");
  other_version.shell->install_script = {cut};
  other_version.shell->check_script = {fails()};  // the pinned source finds no match
  other_version.send("download");
  EXPECT_EQ(other_version.wait_until_not("downloading").phase, "failed");
  EXPECT_EQ(other_version.shell->installs, 1);
}

TEST(UpdateManager, OtherInstallErrorsFailAtOnceAndKeepTheReleaseForANewCheckOnly) {
  manager_env env;
  reach(env, "available");
  // A bad signature is not retried, although two mirrors are left. The second "download" shows
  // that a failed phase does not take up the known release again; the table above shows that
  // "check" does leave that phase.
  env.shell->install_script = {[](const context_ptr&, const progress_fn&) -> status {
    return make_error(errors::bad_signature, "release signature does not verify");
  }};
  env.send("download");
  EXPECT_EQ(env.wait_until_not("downloading").phase, "failed");
  EXPECT_EQ(env.shell->installs, 1);
  EXPECT_EQ(env.send("download").phase, "failed");
  EXPECT_EQ(env.shell->installs, 1);
}

TEST(UpdateManager, CancelEndsChecksAndDownloadsButNotACompletedInstall) {
  {
    manager_env env;
    reach(env, "checking");
    EXPECT_EQ(env.send("cancel").phase, "cancelling");
    EXPECT_EQ(env.wait_until_not("cancelling").phase, "cancelled");
  }
  {
    manager_env env;
    // The held step answers a cancel with the same error as a cut download. Having been asked to
    // cancel, the manager must end as "cancelled" and not go on to another mirror.
    reach(env, "downloading");
    EXPECT_EQ(env.send("cancel").phase, "cancelling");
    EXPECT_EQ(env.wait_until_not("cancelling").phase, "cancelled");
  }
  {
    manager_env env;
    reach(env, "available");
    env.shell->install_script = {[&](const context_ptr& ctx, const progress_fn&) -> status {
      env.hold.wait(ctx, false);  // finishes whatever happens
      return ok();
    }};
    env.send("download");
    EXPECT_EQ(env.send("cancel").phase, "cancelling");
    env.hold.release();
    // The install succeeded in spite of the cancel, so the finished update is offered as "ready"
    // and not thrown away.
    EXPECT_EQ(env.wait_until_not("cancelling").phase, "ready");
  }
}

TEST(UpdateManager, CheckDeadlineEndsAHangingCheckAsFailed) {
  // The manager gets 50 ms for a check. The step waits on its context for up to an hour, so it
  // returns in time only if the deadline ends that context. No cancel was sent, hence "failed" and
  // not "cancelled".
  manager_env env(3, 50ms);
  env.shell->check_script = {[](const context_ptr& ctx) -> result<update_info> {
    ctx->wait_for(std::chrono::hours(1));
    return make_error(http::errors::timeout, "context deadline exceeded");
  }};
  env.send("check");
  EXPECT_EQ(env.wait_until_not("checking").phase, "failed");
}

// The relaunch is asked for once the command has let go of the lock: the shell may run it at
// once or call back into the manager without waiting on the page's own call.
TEST(UpdateManager, InstallAsksForTheRelaunchWithTheLockFree) {
  manager_env env;
  // Declared outside the callback because the destructor of a future from std::async waits for its
  // task. Inside, a command blocked on the lock would hang the callback instead of failing the
  // test.
  std::future<UpdateState> meanwhile;
  bool answered_meanwhile = false;
  // The environment's manager is replaced by one with the relaunch callback below; it uses the
  // same scripted updater, so reach() works on it unchanged.
  env.manager.reset();
  env.manager = std::make_unique<update_manager>(
      env.shell,
      [&env] {
        env.last_source = std::make_shared<counting_source>(3);
        return env.last_source;
      },
      [&] {
        ++env.relaunches;
        // The status is asked for on another thread and waited for at most 2 s, so a lock still
        // held during the relaunch shows as a failed expectation and not as a deadlock.
        meanwhile = std::async(std::launch::async, [&env] { return env.send("status"); });
        answered_meanwhile = meanwhile.wait_for(2s) == std::future_status::ready;
      });
  reach(env, "ready");
  EXPECT_EQ(env.send("install").phase, "ready");
  EXPECT_EQ(env.relaunches, 1);
  EXPECT_TRUE(answered_meanwhile) << "another command waited for the relaunch";
  EXPECT_EQ(meanwhile.get().phase, "ready");
}

TEST(UpdateManager, StateJsonAlwaysHasTheFiveKeys) {
  // Compared as text, which fixes the order of the keys and shows that empty and zero values are
  // written out. The second comparison parses the JSON, so the quote in the notes has to be
  // escaped correctly.
  EXPECT_EQ(to_json(UpdateState{}),
            R"({"phase":"","version":"","notes":"","received":0,"total":0})");
  EXPECT_EQ(nlohmann::json::parse(to_json(UpdateState{"downloading", "0.1.20", "n\"", 5, 9})),
            (nlohmann::json{{"phase", "downloading"},
                            {"version", "0.1.20"},
                            {"notes", "n\""},
                            {"received", 5},
                            {"total", 9}}));
}

// The real pieces against loopback mirrors: release source, bundle updater, manager.
struct live_env {
  // Members are initialised in the order of declaration, and several depend on it: `exe` installs
  // the bundle that `before` then lists, and `signature` needs both the key and the archive.
  testing::loopback_mirrors mirrors;
  testing::temp_dir tmp;
  fs::path apps = tmp / "apps";
  fs::path exe = testing::install_bundle(apps, "0.1.19");
  std::map<std::string, std::string> before = testing::tree_listing(apps / "Tervala.app");
  testing::key_pair key = testing::make_key_pair();
  std::string archive = testing::make_tar_gz(testing::bundle_entries("0.1.20"));
  std::string signature = testing::sign_archive(key, archive);
  std::mutex progress_mutex;
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  // Declared after the progress list and its mutex, so it is destroyed before them; a running
  // install writes to both through the recorder.
  std::unique_ptr<update_manager> manager;

  std::vector<std::pair<std::int64_t, std::int64_t>> reports() {
    std::lock_guard lock(progress_mutex);
    return progress;
  }

  // Records the progress reports on their way to the manager.
  class recording final : public updater {
   public:
    recording(std::shared_ptr<updater> inner, live_env* env) : m_inner(inner), m_env(env) {}
    void set_source(std::shared_ptr<update_source> s) override { m_inner->set_source(s); }
    result<update_info> check(const context_ptr& c) override { return m_inner->check(c); }
    status install(const context_ptr& c, const update_info& u, const progress_fn& p) override {
      return m_inner->install(c, u, [&](std::int64_t r, std::int64_t t) {
        {
          // The report is stored before it is passed on, so a count visible in the manager's state
          // is already in the list. The lock covers the list alone and is dropped before the
          // manager is called.
          std::lock_guard lock(m_env->progress_mutex);
          m_env->progress.emplace_back(r, t);
        }
        p(r, t);
      });
    }
    std::string apply_staged() override { return m_inner->apply_staged(); }
    std::shared_ptr<updater> m_inner;
    live_env* m_env;
  };
  std::shared_ptr<updater> shell;

  explicit live_env(std::chrono::milliseconds progress_interval = 100ms) {
    bundle_updater_options o;
    o.feed_url = "feed";
    o.public_key = key.public_key;
    o.current_version = "0.1.19";
    o.executable = exe;
    o.progress_interval = progress_interval;
    shell = std::make_shared<recording>(std::make_shared<bundle_updater>(o), this);
    manager = std::make_unique<update_manager>(
        shell, [this] { return mirrors.source(); }, [] {});
  }
  // Waits until no check, download, verification or cancel is under way. It relies on a command
  // having entered its busy phase by the time it returns; otherwise this could answer with the
  // phase from before the command.
  UpdateState settle() {
    UpdateState s;
    eventually(
        [&] {
          s = manager->command("status");
          return s.phase != "checking" && s.phase != "downloading" && s.phase != "verifying" &&
                 s.phase != "cancelling";
        },
        "a settled phase");
    return s;
  }
  // Publishes 0.1.20 on mirror 1, its archive served as `change` makes it.
  void publish_on_mirror1(const std::function<void(testing::reply&)>& change) {
    mirrors.publish_release(1, "0.1.20", archive, signature);
    auto r = testing::reply::file(archive);
    change(r);
    mirrors.server.route(mirrors.archive_path(1, "0.1.20"), r);
  }
  // Publishes 0.1.20 on mirror 1 (served as `cut` makes it) and on mirror 2 (held after 100
  // bytes), checks and downloads; returns once the retry has asked mirror 2 for the archive.
  bool download_until_the_retry_is_held(const std::function<void(testing::reply&)>& cut) {
    publish_on_mirror1(cut);
    mirrors.publish_release(2, "0.1.20", archive, signature);
    auto held = testing::reply::file(archive);
    held.hold_after = 100;
    mirrors.server.route(mirrors.archive_path(2, "0.1.20"), held);
    manager->command("check");
    // Gives up early if the release was never offered; the callers assert on the result.
    if (settle().phase != "available") return false;
    manager->command("download");
    // Waits for the request alone. The 100 bytes may not have arrived when this returns, so a
    // caller that needs them has to poll for them.
    return eventually([&] { return mirrors.server.count(mirrors.archive_path(2, "0.1.20")) > 0; },
                      "the retry's request to mirror 2");
  }
  bool nothing_beside() const {
    return testing::names_in(apps) == std::vector<std::string>{"Tervala.app"};
  }
};

TEST(UpdateManagerLive, Mirror1CurrentAndMirror2NewerGivesMirror2sRelease) {
  live_env env;
  env.mirrors.publish(1, env.mirrors.manifest("0.1.19", 10));
  env.mirrors.publish_release(2, "0.1.20", env.archive, env.signature);
  env.manager->command("check");
  auto state = env.settle();
  EXPECT_EQ(state.phase, "available");
  EXPECT_EQ(state.version, "0.1.20");
  env.manager->command("download");
  EXPECT_EQ(env.settle().phase, "ready");
  EXPECT_EQ(env.mirrors.server.count(env.mirrors.archive_path(2, "0.1.20")), 1);
  EXPECT_EQ(env.shell->apply_staged(), env.exe.string());
  // The new version is in place only after apply_staged(); "ready" by itself means that the bundle
  // is staged.
  EXPECT_EQ(testing::tree_listing(env.apps / "Tervala.app").at("Contents/Info.plist"),
            "file:420:" + testing::info_plist("0.1.20"));
}

TEST(UpdateManagerLive, Mirror1CurrentAndTheOthersFailingStaysCurrent) {
  live_env env;
  env.mirrors.publish(1, env.mirrors.manifest("0.1.19", 10));
  env.mirrors.server.route(env.mirrors.manifest_path(2), testing::reply::error(500, "Internal"));
  env.manager->command("check");
  EXPECT_EQ(env.settle().phase, "current");
  // One manifest request for each of the three mirrors: mirror 1 answers with the installed
  // version, and the search then goes on through the other two.
  EXPECT_EQ(env.mirrors.server.requests().size(), 3u);

  // With nothing published no mirror ever answers, so there is no good answer to fall back on and
  // the result is "failed".
  live_env none;
  none.manager->command("check");
  EXPECT_EQ(none.settle().phase, "failed");
}

TEST(UpdateManagerLive, DownloadCutHalfWayIsRetriedOnMirror2FromTheStart) {
  live_env env;
  ASSERT_TRUE(env.download_until_the_retry_is_held(
      [&](testing::reply& r) { r.drop_after = env.archive.size() / 2; }));
  // The first download reported its bytes as it failed; the retry starts the counts again.
  std::int64_t size = static_cast<std::int64_t>(env.archive.size());
  auto first = env.reports();
  EXPECT_NE(std::find(first.begin(), first.end(), std::make_pair(size / 2, size)), first.end());
  auto during = env.manager->command("status");
  EXPECT_EQ(during.phase, "downloading");
  // The retry may have received nothing yet or up to the 100 bytes before the hold. Either way the
  // count lies below the half that the first download reached, so it was not carried over.
  EXPECT_LE(during.received, 100);
  EXPECT_LT(during.received, size / 2);
  env.mirrors.server.release_hold();
  EXPECT_EQ(env.settle().phase, "ready");
  EXPECT_EQ(env.reports().back(), std::make_pair(size, size));
  // The verified bundle waits under its staged name beside the installed one, since nothing here
  // applies it.
  EXPECT_EQ(testing::names_in(env.apps),
            (std::vector<std::string>{".Tervala.app.staged", "Tervala.app"}));
}

TEST(UpdateManagerLive, RetryAfterEveryByteArrivedIsADownloadAgainAndCanBeCancelled) {
  live_env env(0ms);  // every read reported
  // All bytes arrive, then the chunked body breaks before its closing chunk: the first download
  // reported full counts ("verifying") before it failed.
  ASSERT_TRUE(env.download_until_the_retry_is_held([&](testing::reply& r) {
    r.chunked = true;
    r.drop_after = env.archive.size();
  }));
  std::int64_t size = static_cast<std::int64_t>(env.archive.size());
  auto first = env.reports();
  EXPECT_NE(std::find(first.begin(), first.end(), std::make_pair(size, size)), first.end());
  // The retry's own counts reach the page.
  UpdateState during;
  // Polled, because the request reaches mirror 2 before its first bytes reach the manager.
  eventually([&] { return (during = env.manager->command("status")).received == 100; },
             "the retry's first 100 bytes in the state");
  EXPECT_EQ(during, (UpdateState{"downloading", "0.1.20", "what is new", 100, size}));
  // Accepted because the retry put the phase back to "downloading". Had it stayed at "verifying"
  // after the full counts of the first attempt, the cancel would be ignored.
  EXPECT_EQ(env.manager->command("cancel").phase, "cancelling");
  EXPECT_EQ(env.settle().phase, "cancelled");
  EXPECT_TRUE(env.nothing_beside());
  EXPECT_EQ(testing::tree_listing(env.apps / "Tervala.app"), env.before);
}

TEST(UpdateManagerLive, RetrySkipsAMirrorWithAnotherVersion) {
  live_env env;
  env.publish_on_mirror1([&](testing::reply& r) { r.drop_after = env.archive.size() / 2; });
  // Newer than the release that was offered, yet not the one asked for: the retry is pinned to
  // 0.1.20, so this archive is never requested and the download fails.
  env.mirrors.publish_release(2, "0.1.21", env.archive, env.signature);
  env.manager->command("check");
  ASSERT_EQ(env.settle().phase, "available");
  env.manager->command("download");
  EXPECT_EQ(env.settle().phase, "failed");
  EXPECT_EQ(env.mirrors.server.count(env.mirrors.archive_path(2, "0.1.21")), 0);
  EXPECT_TRUE(env.nothing_beside());
  EXPECT_EQ(testing::tree_listing(env.apps / "Tervala.app"), env.before);
}

TEST(UpdateManagerLive, CancelWhileCheckingAndWhileDownloading) {
  {
    live_env env;
    auto slow = testing::reply::file("{}");
    // Longer than the 30 s that settle() waits, so the test can pass only if the cancel ends the
    // request.
    slow.header_delay = 100s;
    env.mirrors.server.route(env.mirrors.manifest_path(1), slow);
    env.manager->command("check");
    ASSERT_TRUE(
        eventually([&] { return !env.mirrors.server.requests().empty(); }, "the manifest request"));
    EXPECT_EQ(env.manager->command("cancel").phase, "cancelling");
    EXPECT_EQ(env.settle().phase, "cancelled");
    EXPECT_EQ(env.mirrors.server.requests().size(), 1u);
  }
  {
    live_env env;
    env.publish_on_mirror1([&](testing::reply& r) { r.hold_after = env.archive.size() / 2; });
    env.mirrors.publish_release(2, "0.1.20", env.archive, env.signature);
    env.manager->command("check");
    ASSERT_EQ(env.settle().phase, "available");
    env.manager->command("download");
    // The cancel is sent only after the request has arrived, so that it meets a download in
    // progress and not one that has yet to start.
    ASSERT_TRUE(eventually(
        [&] { return env.mirrors.server.count(env.mirrors.archive_path(1, "0.1.20")) > 0; },
        "the archive request to mirror 1"));
    EXPECT_EQ(env.manager->command("cancel").phase, "cancelling");
    EXPECT_EQ(env.settle().phase, "cancelled");
    // Mirror 2 holds the same release and would serve a retry; a cancelled download must not turn
    // to it.
    EXPECT_EQ(env.mirrors.server.count(env.mirrors.archive_path(2, "0.1.20")), 0);
    EXPECT_TRUE(env.nothing_beside());
  }
}

}  // namespace
}  // namespace tervala::update
