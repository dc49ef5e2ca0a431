#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#include "release_fixtures.h"
#include "swap.h"

namespace tervala::update {
namespace {

using testing::temp_dir;

/// An installed 0.1.19 bundle with a 0.1.20 bundle staged beside it.
struct swap_env {
  temp_dir tmp;
  fs::path apps = tmp / "apps";
  fs::path exe = testing::install_bundle(apps, "0.1.19");
  bundle_paths paths{apps / "Tervala.app"};
  std::map<std::string, std::string> old_tree = testing::tree_listing(paths.installed);
  std::map<std::string, std::string> new_tree;

  swap_env() {
    testing::install_bundle(tmp / "new", "0.1.20");
    new_tree = testing::tree_listing(tmp / "new" / "Tervala.app");
    EXPECT_TRUE(stage_bundle(tmp / "new" / "Tervala.app", paths).ok());
  }
  std::vector<std::string> beside() const { return testing::names_in(apps); }
  std::map<std::string, std::string> installed() const {
    return testing::tree_listing(paths.installed);
  }
};

// True when the file system under `dir` can exchange two directories in one rename.
bool exchange_supported(const fs::path& dir) {
  fs::create_directories(dir / "probe-a");
  fs::create_directories(dir / "probe-b");
  const bool supported = ::renameat2(AT_FDCWD, (dir / "probe-a").c_str(), AT_FDCWD,
                                     (dir / "probe-b").c_str(), RENAME_EXCHANGE) == 0;
  fs::remove_all(dir / "probe-a");
  fs::remove_all(dir / "probe-b");
  return supported;
}

// Both ways of swapping, with the steps each goes through.
struct method_case {
  swap_method method;
  const char* name;
  std::vector<swap_step> steps;
};
const method_case methods[] = {
    {swap_method::exchange, "exchange", {swap_step::exchanged}},
    {swap_method::renames,
     "renames",
     {swap_step::journal_written, swap_step::old_moved_aside, swap_step::new_in_place,
      swap_step::journal_removed}},
};

// Skips the exchange where the test's file system cannot do it (the fall-back still runs).
bool can_run(const method_case& m, const swap_env& env) {
  if (m.method == swap_method::renames || exchange_supported(env.tmp / "probe")) return true;
  std::cout << "note: this file system cannot exchange directories; only the fall-back runs\n";
  return false;
}

TEST(Swap, CompletesWithNothingLeftBesideEitherWay) {
  for (const auto& m : methods) {
    swap_env env;
    if (!can_run(m, env)) continue;
    EXPECT_EQ(env.beside(), (std::vector<std::string>{".Tervala.app.staged", "Tervala.app"}));
    std::vector<swap_step> seen;
    EXPECT_TRUE(apply_staged_bundle(
        env.paths,
        [&](swap_step step) {
          seen.push_back(step);
          return true;
        },
        m.method));
    EXPECT_EQ(seen, m.steps) << m.name;
    EXPECT_EQ(env.installed(), env.new_tree) << m.name;
    EXPECT_EQ(env.beside(), std::vector<std::string>{"Tervala.app"}) << m.name;
    EXPECT_FALSE(apply_staged_bundle(env.paths, {}, m.method));  // nothing staged any more
  }
}

TEST(Swap, StoppedAfterAnyStepTheLaunchPathHoldsAWholeBundleAndRecoveryCleansUp) {
  struct case_t {
    swap_method method;
    swap_step stop_after;
    bool whole;       // the launch path holds a whole bundle before recovery
    bool new_bundle;  // which bundle recovery leaves in place
  };
  const case_t cases[] = {
      {swap_method::exchange, swap_step::exchanged, true, true},        // the old one lies beside
      {swap_method::renames, swap_step::journal_written, true, false},  // nothing moved: undone
      // The fall-back's one gap: no bundle in place until recovery puts the verified new one in.
      {swap_method::renames, swap_step::old_moved_aside, false, true},
      {swap_method::renames, swap_step::new_in_place, true, true},  // done but for the clean-up
      {swap_method::renames, swap_step::journal_removed, true, true},
  };
  for (const auto& c : cases) {
    swap_env env;
    const auto label = std::string(c.method == swap_method::exchange ? "exchange" : "renames") +
                       " stopped after step " + std::to_string(static_cast<int>(c.stop_after));
    if (!can_run(methods[c.method == swap_method::exchange ? 0 : 1], env)) continue;
    bool stopped = false;
    apply_staged_bundle(
        env.paths,
        [&](swap_step step) {
          stopped = stopped || step == c.stop_after;
          return step != c.stop_after;
        },
        c.method);
    ASSERT_TRUE(stopped) << label;
    const auto now = env.installed();
    if (c.whole) {
      EXPECT_TRUE(now == env.old_tree || now == env.new_tree) << label << ": " << now.size();
    } else {
      EXPECT_TRUE(now.empty()) << label;
    }
    // Whatever the moment, a whole bundle is in place once recovery has run, and it stays so.
    recover(env.paths.installed);
    EXPECT_EQ(env.installed(), c.new_bundle ? env.new_tree : env.old_tree) << label;
    EXPECT_EQ(env.beside(), std::vector<std::string>{"Tervala.app"}) << label;
    recover(env.paths.installed);
    EXPECT_EQ(env.installed(), c.new_bundle ? env.new_tree : env.old_tree) << label;
  }
}

// A termination request during the swap (a second SIGTERM at logout, Ctrl-C) takes effect only
// once the swap is complete. The child has a second thread that never blocks the signals, as
// the shell's process has.
TEST(Swap, TerminationRequestsWaitForTheSwapToEnd) {
  for (const auto& m : methods) {
    for (swap_step at : m.steps) {
      for (int signo : {SIGTERM, SIGINT, SIGHUP}) {
        swap_env env;
        if (!can_run(m, env)) continue;
        const auto label = std::string(m.name) + ": signal " + std::to_string(signo) +
                           " after step " + std::to_string(static_cast<int>(at));
        pid_t child = ::fork();
        if (child == 0) {
          int idle[2];
          if (::pipe(idle) != 0) ::_exit(3);
          std::thread bystander([&] {
            char c;
            (void)::read(idle[0], &c, 1);
          });
          bystander.detach();
          apply_staged_bundle(
              env.paths,
              [&](swap_step step) {
                if (step == at) ::kill(::getpid(), signo);
                return true;
              },
              m.method);
          ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The request is honoured, only later: the process ends by it, with the swap complete.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signo) << label << ": " << status;
        EXPECT_EQ(env.installed(), env.new_tree) << label;
        EXPECT_EQ(env.beside(), std::vector<std::string>{"Tervala.app"}) << label;
      }
    }
  }
}

TEST(Swap, RecoveryRemovesWhatAnInterruptedInstallOrStagingLeft) {
  swap_env env;
  // A staged bundle whose process ended without swapping, an install's private directory, a
  // journal caught while being written, and a previous bundle whose removal was cut short.
  fs::create_directories(env.apps / ".Tervala.app.update-abc123" / "tree" / "Tervala.app");
  testing::write_file(env.apps / ".Tervala.app.update-abc123" / "archive.tar.gz", "partial");
  testing::write_file(env.apps / ".Tervala.app.swap.tmp", "sw");
  testing::install_bundle(env.apps / "old", "0.1.18");
  fs::rename(env.apps / "old" / "Tervala.app", env.paths.old);
  fs::remove(env.apps / "old");
  fs::create_directories(env.apps / "Other.app");  // not ours: stays
  recover(env.paths.installed);
  EXPECT_EQ(env.installed(), env.old_tree);
  EXPECT_EQ(env.beside(), (std::vector<std::string>{"Other.app", "Tervala.app"}));
}

TEST(Swap, StagingInterruptedLeavesTheInstalledBundleAndRecoveryClearsTheRest) {
  temp_dir tmp;
  fs::path apps = tmp / "apps";
  testing::install_bundle(apps, "0.1.19");
  auto before = testing::tree_listing(apps / "Tervala.app");
  // The stage is a rename into place: either the staged name exists, whole, or it does not.
  testing::install_bundle(apps / ".Tervala.app.update-x", "0.1.20");
  recover(apps / "Tervala.app");
  EXPECT_EQ(testing::tree_listing(apps / "Tervala.app"), before);
  EXPECT_EQ(testing::names_in(apps), std::vector<std::string>{"Tervala.app"});
}

TEST(Swap, NoInstalledBundleAndNothingStagedPutsThePreviousOneBack) {
  swap_env env;
  fs::rename(env.paths.installed, env.paths.old);
  fs::remove_all(env.paths.staged);
  recover(env.paths.installed);
  EXPECT_EQ(env.installed(), env.old_tree);
  EXPECT_EQ(env.beside(), std::vector<std::string>{"Tervala.app"});
}

TEST(Swap, ASecondInstanceLeavesTheFirstOnesStagedBundleAlone) {
  swap_env env;
  int ready[2], done[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(done), 0);
  pid_t first = ::fork();
  if (first == 0) {
    // The first instance: starts and holds the bundle; its update is staged later.
    bool recovered = recover(env.paths.installed);
    char c = recovered ? '1' : '0';
    (void)::write(ready[1], &c, 1);
    (void)::read(done[0], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, '1');
  EXPECT_FALSE(has_staged(env.paths));  // the first instance cleared what was left before it
  testing::install_bundle(env.tmp / "later", "0.1.20");
  ASSERT_TRUE(stage_bundle(env.tmp / "later" / "Tervala.app", env.paths).ok());
  EXPECT_FALSE(recover(env.paths.installed));  // the second instance
  EXPECT_TRUE(has_staged(env.paths));
  (void)::write(done[1], "x", 1);
  int status = 0;
  ::waitpid(first, &status, 0);
  EXPECT_TRUE(recover(env.paths.installed));  // alone now: the stale staging goes
  EXPECT_FALSE(has_staged(env.paths));
  for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

}  // namespace
}  // namespace tervala::update
