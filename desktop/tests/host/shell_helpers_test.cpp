// Input checks of the shell interface and the helpers behind them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "gtk/bridge_script.h"
#include "gtk/runtime_dir.h"
#include "headless/headless_shell.h"
#include "window_options.h"

namespace tervala {
namespace {

namespace fs = std::filesystem;

// Feeds valid and broken input to the shell's helpers and public operations, and checks that a
// refusal also leaves the state alone. Colours, window options and the title bar script are tested
// as plain functions. The public operations run on a headless shell, in an order that first shows
// what fails before a page root is set and before run. The last fixture works on real folders,
// made under a new temporary folder for each test and removed afterwards.
TEST(shell_helpers, parses_appearance_colours) {
  struct row {
    const char* css;
    std::optional<appearance_colour> expected;
  };
  const rgb_colour f9{0xf9, 0xf9, 0xfa}, x12{0x12, 0x12, 0x12}, white{255, 255, 255};
  // One colour serves both appearances, and the short form doubles each digit, so #fff is 255,
  // 255, 255. Spaces and letter case do not matter, but a lone colour inside light-dark(), a
  // missing bracket or a five-digit colour is refused.
  for (const auto& r : {
           row{"light-dark(#f9f9fa, #121212)", appearance_colour{f9, x12}},
           row{"  light-dark( #F9F9FA ,#121212 ) ", appearance_colour{f9, x12}},
           row{"#fff", appearance_colour{white, white}},
           row{"#121212", appearance_colour{x12, x12}},
           row{"light-dark(#f9f9fa)", std::nullopt},
           row{"light-dark(#f9f9fa, #12121g)", std::nullopt},
           row{"light-dark(#f9f9fa, #121212", std::nullopt},
           row{"white", std::nullopt},
           row{"#12345", std::nullopt},
           row{"", std::nullopt},
       }) {
    SCOPED_TRACE(r.css);
    auto parsed = parse_appearance_colour(r.css);
    ASSERT_EQ(parsed.ok(), r.expected.has_value());
    if (r.expected) {
      EXPECT_EQ(parsed->light, r.expected->light);
      EXPECT_EQ(parsed->dark, r.expected->dark);
    }
  }
}

TEST(shell_helpers, checks_window_options) {
  // Shows that the unchanged options pass, so each refusal below is due to the one field its row
  // spoils.
  EXPECT_TRUE(validate_window_options(main_window_options()));
  struct row {
    const char* name;
    std::function<void(window_options&)> spoil;
  };
  const row rows[] = {
      {"no page", [](auto& o) { o.url.clear(); }},
      {"zero width", [](auto& o) { o.size.width = 0; }},
      {"negative minimum", [](auto& o) { o.minimum_size.height = -1; }},
      {"unknown title bar style", [](auto& o) { o.title_bar_style = "transparent"; }},
      {"title bar too high", [](auto& o) { o.title_bar_height = 500; }},
      {"bad colour", [](auto& o) { o.background_colour = "light-dark(#fff)"; }},
      {"state key with a slash", [](auto& o) { o.state_key = "../workspace"; }},
      {"hidden state key", [](auto& o) { o.state_key = ".workspace"; }},
      {"state key with a space", [](auto& o) { o.state_key = "work space"; }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Starts from new options in each row, so that an earlier fault cannot cause the refusal.
    auto o = main_window_options();
    r.spoil(o);
    auto valid = validate_window_options(o);
    ASSERT_FALSE(valid);
    EXPECT_EQ(valid.error().code, shell_errors::invalid_argument);
  }
}

TEST(shell_helpers, public_operations_check_their_input) {
  headless_shell shell;
  EXPECT_FALSE(shell.new_window(main_window_options())) << "not ready yet";
  // A refused run leaves the shell usable: the same object runs once it has a page root.
  EXPECT_FALSE(shell.run()) << "no page root";
  const embedded_file files[] = {{"index.html", "x"}};
  ASSERT_TRUE(shell.set_page_root(page_root{files}));
  ASSERT_TRUE(shell.run());

  // The names are matched exactly, so "Dark" is refused, and a refused name leaves "system" in
  // place.
  for (const char* source : {"Dark", "", "auto"}) EXPECT_FALSE(shell.set_theme_source(source));
  EXPECT_EQ(shell.theme_source(), "system");
  EXPECT_TRUE(shell.set_theme_source("dark"));

  for (const char* address :
       {"", "example.com", "https://exa mple.com/", "https://a/\n", ":foo", "1http://x/"}) {
    SCOPED_TRACE(address);
    EXPECT_FALSE(shell.open_in_browser(address));
  }
  EXPECT_TRUE(shell.browser_opened().empty());
  EXPECT_TRUE(shell.open_in_browser("https://example.com/"));
  // Exactly one entry: none of the refused addresses was recorded.
  EXPECT_EQ(shell.browser_opened(), std::vector<std::string>{"https://example.com/"});

  auto bad = main_window_options();
  bad.size.height = -3;
  EXPECT_FALSE(shell.new_window(bad));
  ASSERT_TRUE(shell.new_window(main_window_options()));
  auto page = shell.windows().front()->headless();
  // Zero, negative, NaN and infinite factors are dropped without a history entry. NaN needs care,
  // as every ordered comparison with it is false, so a test such as factor <= 0 would let it
  // through.
  for (double factor : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
    page->set_zoom(factor);
  EXPECT_TRUE(page->zoom_history().empty());
  page->set_zoom(0.8);
  EXPECT_EQ(page->zoom_history(), std::vector<double>{0.8});
}

TEST(shell_helpers, title_bar_properties_follow_the_zoom) {
  const title_bar_metrics m{32, 0, 110, 28};
  const std::string at_100 = title_bar_properties_script(m, 1.0);
  EXPECT_NE(at_100.find("\"--titlebar-height\", \"32px\""), std::string::npos) << at_100;
  EXPECT_NE(at_100.find("\"--titlebar-inset-left\", \"0px\""), std::string::npos);
  EXPECT_NE(at_100.find("\"--titlebar-inset-right\", \"110px\""), std::string::npos);
  EXPECT_NE(at_100.find("\"--titlebar-buttons-bottom\", \"28px\""), std::string::npos);
  // Zoom enlarges CSS pixels, so the sizes are divided by it to stay the same on screen: 32 / 1.25
  // = 25.6 and 110 / 1.25 = 88.
  const std::string at_125 = title_bar_properties_script(m, 1.25);
  EXPECT_NE(at_125.find("\"--titlebar-height\", \"25.6px\""), std::string::npos) << at_125;
  EXPECT_NE(at_125.find("\"--titlebar-inset-right\", \"88px\""), std::string::npos);
}

class runtime_dir_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the six X characters, so it needs a writable string of
    // its own.
    std::string t = (fs::temp_directory_path() / "tervala-rt-XXXXXX").string();
    base = ::mkdtemp(t.data());
    // Must match the name private_runtime_dir builds from its arguments: base, prefix, a hyphen
    // and the user id.
    fixed = base + "/tv-runtime-" + std::to_string(::getuid());
  }
  void TearDown() override { fs::remove_all(base); }
  static unsigned mode_of(const std::string& p) {
    // lstat describes a link itself and not its target. The zeroed struct makes a missing path
    // read as mode 0, which matches no expected value.
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
  }
  std::string base, fixed;
};

TEST_F(runtime_dir_test, makes_and_reuses_a_private_folder) {
  auto first = private_runtime_dir(base, "tv-runtime");
  ASSERT_TRUE(first) << first.error().message;
  EXPECT_EQ(*first, fixed);
  EXPECT_EQ(mode_of(fixed), 0700u);
  auto again = private_runtime_dir(base, "tv-runtime");
  ASSERT_TRUE(again);
  EXPECT_EQ(*again, fixed);
}

TEST_F(runtime_dir_test, never_uses_a_planted_link_or_an_open_folder) {
  const std::string elsewhere = base + "/elsewhere";
  // The target gets mode 0700 below, so its permissions are in order and the link alone is the
  // reason to refuse it.
  fs::create_directory(elsewhere);
  ::chmod(elsewhere.c_str(), 0700);
  fs::create_directory_symlink(elsewhere, fixed);
  auto through_link = private_runtime_dir(base, "tv-runtime");
  // Refusing the fixed name is not an error: the caller gets another private folder instead.
  ASSERT_TRUE(through_link);
  EXPECT_NE(*through_link, fixed);
  EXPECT_EQ(mode_of(*through_link), 0700u);
  // Proves that nothing was created through the link on the way.
  EXPECT_TRUE(fs::is_empty(elsewhere));

  // Removes the link and not its target, freeing the name for the second case.
  fs::remove(fixed);
  // The mode is set by a separate chmod because the umask affects what create_directory gives.
  fs::create_directory(fixed);
  ::chmod(fixed.c_str(), 0755);
  auto open_folder = private_runtime_dir(base, "tv-runtime");
  ASSERT_TRUE(open_folder);
  EXPECT_NE(*open_folder, fixed);
  EXPECT_EQ(mode_of(fixed), 0755u) << "someone else's folder is left as it was";
}

}  // namespace
}  // namespace tervala
