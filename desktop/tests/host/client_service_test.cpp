// "Client.SetDark", "Client.SetZoom" and "Client.Update" as the page calls them.
#include "client_service.h"

#include <gtest/gtest.h>

#include "headless/headless_shell.h"

namespace tervala {
namespace {

// Calls the three client methods the way a page does and checks their effect on the shell. The
// fixture opens one window on a running headless shell and records the update commands that reach
// the handler, so a test can compare the call, its answer and the recorded effect. Two tests go
// through a separate service_registry instead, which lets them pass an empty call context or leave
// out the update handler.
class client_service_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell.bind(client_service(shell, [this](const std::string& command) {
      commands.push_back(command);
      // The phase "checking" differs from the empty phase of the initial state, so a test can tell
      // that the answer came from this handler.
      return nlohmann::json{
          {"phase", "checking"}, {"version", ""}, {"notes", ""}, {"received", 0}, {"total", 0}};
    })));
    static const embedded_file index[] = {{"index.html", "<!doctype html>"}};
    ASSERT_TRUE(shell.set_page_root(page_root{index}));
    ASSERT_TRUE(shell.run());  // nothing to do when ready: the test opens its own window
    auto w = shell.new_window(window_options{});
    ASSERT_TRUE(w);
    page = shell.windows().front()->headless();
  }

  headless_shell shell;
  std::shared_ptr<headless_page> page;
  std::vector<std::string> commands;
};

TEST_F(client_service_test, set_zoom_applies_only_from_80_to_150) {
  struct row {
    int percent;
    std::optional<double> applied;
  };
  // Both limits are inside the range: 80 gives 0.8 and 150 gives 1.5, while 79 and 151 change
  // nothing.
  for (const auto& r : {row{79, std::nullopt}, row{80, 0.8}, row{110, 1.1}, row{150, 1.5},
                        row{151, std::nullopt}, row{0, std::nullopt}, row{-100, std::nullopt}}) {
    SCOPED_TRACE(r.percent);
    // The rows share one page and its history keeps growing, so each row checks the growth: one
    // entry if applied, none if ignored.
    const auto before = page->zoom_history().size();
    auto answer = page->call("Client.SetZoom", {r.percent});
    ASSERT_TRUE(answer) << answer.error().message;  // out of range is ignored, not an error
    EXPECT_TRUE(answer->is_null());
    if (r.applied) {
      ASSERT_EQ(page->zoom_history().size(), before + 1);
      EXPECT_DOUBLE_EQ(page->zoom(), *r.applied);
    } else {
      EXPECT_EQ(page->zoom_history().size(), before);
    }
  }
}

TEST_F(client_service_test, set_zoom_without_a_calling_page_does_nothing) {
  // A call whose context names no page, and one from a page whose window has closed.
  service_registry registry;
  // The registry is called directly because a call through the page would bring a context that
  // names that page.
  ASSERT_TRUE(registry.add(client_service(shell, nullptr)));
  auto answer = registry.call("Client.SetZoom", {110}, call_context{});
  ASSERT_TRUE(answer) << answer.error().message;
  EXPECT_TRUE(page->zoom_history().empty());

  shell.windows().front()->close();
  // The token is still the right one, so the failure comes from the closed window and not from the
  // token check.
  auto after_close = page->post_message(nlohmann::json{
      {"token", shell.bridge_token()},
      {"method", "Client.SetZoom"},
      {"args", {110}}}.dump());
  EXPECT_FALSE(after_close);  // the page is gone: nothing reaches it
  EXPECT_TRUE(page->zoom_history().empty());
}

TEST_F(client_service_test, set_dark_sets_the_theme_source) {
  ASSERT_TRUE(page->call("Client.SetDark", {true}));
  EXPECT_EQ(shell.theme_source(), "dark");
  // The theme starts as "system", so "light" proves that false sets a theme of its own and does
  // not merely undo "dark".
  ASSERT_TRUE(page->call("Client.SetDark", {false}));
  EXPECT_EQ(shell.theme_source(), "light");
}

TEST_F(client_service_test, update_forwards_the_command_and_answers_the_state) {
  auto answer = page->call("Client.Update", {"check"});
  ASSERT_TRUE(answer) << answer.error().message;
  EXPECT_EQ(commands, std::vector<std::string>{"check"});
  EXPECT_EQ((*answer)["phase"], "checking");
}

TEST(client_service, update_without_a_manager_answers_the_initial_state) {
  headless_shell shell;
  service_registry registry;
  ASSERT_TRUE(registry.add(client_service(shell, nullptr)));
  // With a null handler the service answers by itself: the call succeeds with an empty phase and
  // zero counts.
  auto state = registry.call("Client.Update", {"status"}, call_context{});
  ASSERT_TRUE(state) << state.error().message;
  EXPECT_EQ(*state,
            (nlohmann::json{
                {"phase", ""}, {"version", ""}, {"notes", ""}, {"received", 0}, {"total", 0}}));
}

}  // namespace
}  // namespace tervala
