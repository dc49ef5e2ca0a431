#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(Swap, CompletesWithNothingLeftBeside) {
  swap_env env;
  EXPECT_EQ(env.beside(), (std::vector<std::string>{".Tervala.app.staged", "Tervala.app"}));
  EXPECT_TRUE(apply_staged_bundle(env.paths));
  EXPECT_EQ(env.installed(), env.new_tree);
  EXPECT_EQ(env.beside(), std::vector<std::string>{"Tervala.app"});
  EXPECT_FALSE(apply_staged_bundle(env.paths));  // nothing staged any more
}

TEST(Swap, InterruptedAtEveryStepIsCompletedOrUndoneAtTheNextStart) {
  struct case_t {
    swap_step stop_after;
    bool new_bundle;  // which bundle recovery leaves in place
  };
  const case_t cases[] = {
      {swap_step::journal_written, false},  // nothing moved yet: undone
      {swap_step::old_moved_aside, true},   // no bundle in place: the verified new one goes in
      {swap_step::new_in_place, true},      // done but for the clean-up
      {swap_step::journal_removed, true},
  };
  for (const auto& c : cases) {
    swap_env env;
    apply_staged_bundle(env.paths, [&](swap_step step) { return step != c.stop_after; });
    // Whatever the moment, a whole bundle is in place once recovery has run, and it stays so.
    recover(env.paths.installed);
    EXPECT_EQ(env.installed(), c.new_bundle ? env.new_tree : env.old_tree)
        << static_cast<int>(c.stop_after);
    EXPECT_EQ(env.beside(), std::vector<std::string>{"Tervala.app"})
        << static_cast<int>(c.stop_after);
    recover(env.paths.installed);
    EXPECT_EQ(env.installed(), c.new_bundle ? env.new_tree : env.old_tree);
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
