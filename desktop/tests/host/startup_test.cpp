// The start-up wiring on the headless shell: ready opens the main window, closing it keeps the
// application running, activation reopens it only when no window is visible.
#include "startup.h"

#include <gtest/gtest.h>

#include "headless/headless_shell.h"

namespace tervala {
namespace {

// Runs the start-up wiring on a headless shell and follows the main window through opening,
// closing and activation. Most tests call start with this small page root and then act on the
// shell as the platform would: they close or hide a window, activate, or navigate the page.
// windows() holds what is open now, while opened_windows() also keeps closed ones, so the two
// together tell a reopened window from one that stayed. The final two tests leave start out and
// check the shell's own quitting and relaunching.
const embedded_file fixture_files[] = {{"index.html", "<!doctype html>"}};
const page_root fixture{fixture_files};

TEST(startup, ready_opens_one_main_window) {
  headless_shell shell;
  ASSERT_TRUE(start(shell, fixture, nullptr));
  ASSERT_EQ(shell.windows().size(), 1u);
  const auto& w = *shell.windows().front();
  const auto& o = w.options();
  EXPECT_EQ(o.title, "Tervala");
  EXPECT_EQ(o.url, "/");
  EXPECT_EQ(o.size.width, 1360);
  EXPECT_EQ(o.size.height, 880);
  EXPECT_EQ(o.minimum_size.width, 780);
  EXPECT_EQ(o.minimum_size.height, 540);
  EXPECT_EQ(o.title_bar_style, "hidden");
  EXPECT_EQ(o.title_bar_height, 32);
  EXPECT_EQ(o.state_key, "workspace");
  EXPECT_FALSE(o.web_inspector);
  // The options hold the colour as text, whereas background() holds the parsed pair, so this also
  // covers the parsing.
  EXPECT_EQ(w.background().light, (rgb_colour{0xf9, 0xf9, 0xfa}));
  EXPECT_EQ(w.background().dark, (rgb_colour{0x12, 0x12, 0x12}));
  EXPECT_TRUE(w.visible());
}

TEST(startup, closing_the_last_window_keeps_running_and_activation_reopens) {
  headless_shell shell;
  ASSERT_TRUE(start(shell, fixture, nullptr));
  shell.windows().front()->close();
  EXPECT_TRUE(shell.windows().empty());
  // The shell alone would ask to quit after its last window, as a later test shows; it is the
  // start-up wiring that prevents this.
  EXPECT_FALSE(shell.quit_requested());

  shell.activate();
  ASSERT_EQ(shell.windows().size(), 1u);
  // One window is open but two have been opened: the closed one still counts here.
  EXPECT_EQ(shell.opened_windows().size(), 2u);
  EXPECT_EQ(shell.windows().front()->options().state_key, "workspace");
}

TEST(startup, activation_with_a_visible_window_opens_nothing) {
  headless_shell shell;
  ASSERT_TRUE(start(shell, fixture, nullptr));
  shell.activate();
  EXPECT_EQ(shell.opened_windows().size(), 1u);

  // A window that is open but not visible (minimised) counts as none visible.
  shell.windows().front()->set_visible(false);
  // The hidden window stays open, so this activation adds a second window instead of showing the
  // first.
  shell.activate();
  EXPECT_EQ(shell.opened_windows().size(), 2u);
}

TEST(startup, the_main_window_follows_the_navigation_policy) {
  headless_shell shell;
  ASSERT_TRUE(start(shell, fixture, nullptr));
  auto page = shell.windows().front()->headless();
  EXPECT_TRUE(page->navigate("tervala://localhost/projects", false));
  EXPECT_FALSE(page->navigate("https://example.com/docs", true));
  EXPECT_FALSE(page->navigate("https://example.com/other", false));
  EXPECT_FALSE(page->navigate("mailto:ops@example.com", true));
  // Four navigations leave one entry: the https click. The script's https address and the mail
  // link are blocked and go nowhere.
  EXPECT_EQ(shell.browser_opened(), std::vector<std::string>{"https://example.com/docs"});

  // A reopened window gets the same policy.
  shell.windows().front()->close();
  shell.activate();
  auto again = shell.windows().front()->headless();
  // The port makes this a different host from the page host, so the reopened window blocks it; the
  // next line loads the same address without a port.
  EXPECT_FALSE(again->navigate("http://tervala.localhost:1234/", false));
  EXPECT_TRUE(again->navigate("http://tervala.localhost/", false));
}

TEST(startup, binds_client_for_the_page) {
  headless_shell shell;
  std::vector<std::string> commands;
  // Captures by reference, so `commands` has to live as long as the shell may call the handler.
  ASSERT_TRUE(start(shell, fixture, [&](const std::string& c) {
    commands.push_back(c);
    return initial_update_state();
  }));
  auto page = shell.windows().front()->headless();
  ASSERT_TRUE(page->call("Client.SetZoom", {130}));
  EXPECT_DOUBLE_EQ(page->zoom(), 1.3);
  ASSERT_TRUE(page->call("Client.Update", {"check"}));
  EXPECT_EQ(commands, std::vector<std::string>{"check"});
}

TEST(startup, a_failed_run_is_returned) {
  headless_shell shell;
  // Has to be set before start, which runs the shell itself.
  shell.fail_next_run(make_error(shell_errors::platform, "cannot open the display"));
  auto run = start(shell, fixture, nullptr);
  ASSERT_FALSE(run);
  EXPECT_EQ(run.error().message, "cannot open the display");
  // No window was opened, so a failed run does not go through the ready step.
  EXPECT_TRUE(shell.opened_windows().empty());
}

TEST(startup, refuses_a_page_root_without_an_index) {
  headless_shell shell;
  const embedded_file files[] = {{"assets/", ""}, {"favicon.svg", "<svg/>"}};
  EXPECT_FALSE(start(shell, page_root{files}, nullptr));
  // The missing index stops start before the shell is running, so there is no half-started state
  // to undo.
  EXPECT_FALSE(shell.running());
}

TEST(shell, quits_after_the_last_window_without_a_listener) {
  headless_shell shell;
  ASSERT_TRUE(shell.set_page_root(fixture));
  // Registered before run, which triggers it; the window therefore exists when run returns here.
  shell.when_ready([&] { ASSERT_TRUE(shell.new_window(window_options{})); });
  ASSERT_TRUE(shell.run());
  shell.windows().front()->close();
  EXPECT_TRUE(shell.quit_requested());
}

TEST(shell, relaunch_puts_the_staged_update_in_place_first) {
  // Answers successfully without doing anything, except that apply_staged returns a fixed path the
  // test can recognise.
  class staged_updater final : public updater {
   public:
    void set_source(std::shared_ptr<update_source>) override {}
    result<update_info> check(const context_ptr&) override { return update_info{}; }
    status install(const context_ptr&, const update_info&, const progress_fn&) override {
      return ok();
    }
    std::string apply_staged() override {
      return "/Applications/Tervala.app/Contents/MacOS/Tervala";
    }
  };
  headless_shell shell;
  EXPECT_FALSE(shell.updater().check(context::background())) << "disabled until one is plugged in";
  // The distinct code lets a caller tell that updates are off from a check that went wrong.
  EXPECT_EQ(shell.updater().check(context::background()).error().code, update_errors::not_enabled);
  shell.set_updater(std::make_unique<staged_updater>());
  ASSERT_TRUE(shell.relaunch());
  // The path comes from apply_staged, which shows that relaunch calls it before choosing what to
  // start.
  EXPECT_EQ(shell.relaunched_with(), "/Applications/Tervala.app/Contents/MacOS/Tervala");
  EXPECT_TRUE(shell.quit_requested());
}

}  // namespace
}  // namespace tervala
