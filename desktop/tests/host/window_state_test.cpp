// The window's remembered place: what is read back, what a damaged file counts as, and that a
// save never leaves a half-written file.
#include "gtk/window_state.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tervala {
namespace {

namespace fs = std::filesystem;

// Owns one directory under the system's temporary folder for the length of a test. The destructor
// removes the whole tree, so files a test leaves below path() go with it even when an ASSERT
// returns early.
class scratch_dir {
 public:
  scratch_dir() {
    // mkdtemp replaces the six X characters in place and creates the directory, so it needs this
    // writable string, and the X's must stay at its end.
    std::string t = (fs::temp_directory_path() / "tervala-state-XXXXXX").string();
    m_path = ::mkdtemp(t.data());
  }
  ~scratch_dir() { fs::remove_all(m_path); }
  const fs::path& path() const { return m_path; }

 private:
  fs::path m_path;
};

// Makes the parent folders first, because ofstream does not. The stream is a temporary that closes
// at the end of its statement, so the text is in the file before the caller loads it. A second
// write replaces the first.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(window_state, round_trips) {
  // Between them the states cover a window left of the origin, a position that is absent, and each
  // of the two flags set on its own.
  for (const auto& state : {
           window_state{100, 80, 1360, 880, false, false},
           window_state{-1200, 0, 780, 540, true, false},
           window_state{std::nullopt, std::nullopt, 1024, 700, false, true},
       }) {
    auto back = parse_window_state(format_window_state(state));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, state);
  }
}

TEST(window_state, a_damaged_file_counts_as_none) {
  for (const char* text : {
           "",
           "{",
           "[]",
           "null",
           "{\"width\": 1360}",
           "{\"width\": 0, \"height\": 880}",
           "{\"width\": -5, \"height\": 880}",
           "{\"width\": \"1360\", \"height\": 880}",
           "{\"width\": 1360.5, \"height\": 880}",
           "{\"width\": 99999999999, \"height\": 880}",
           "{\"width\": 1360, \"height\": 880, \"x\": 10}",
           "{\"width\": 1360, \"height\": 880, \"x\": 10, \"y\": \"top\"}",
           "{\"width\": 1360, \"height\": 880, \"maximized\": \"yes\"}",
           "{\"width\": 1360, \"height\": 880, \"fullscreen\": 1}",
           "{\"width\": 1360, \"height\": 880}  trailing",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_window_state(text).has_value());
  }
  // A key the parser does not know is ignored, and a text without position or flags still counts
  // as a state.
  auto unknown_keys = parse_window_state(R"({"width": 900, "height": 600, "monitor": "HDMI-1"})");
  ASSERT_TRUE(unknown_keys.has_value());
  EXPECT_EQ(unknown_keys->width, 900);
}

TEST(window_state, saves_and_loads_under_the_state_key) {
  scratch_dir dir;
  const auto file = window_state_path(dir.path(), "Tervala", "workspace");
  EXPECT_EQ(file, dir.path() / "Tervala" / "windows" / "workspace.json");
  EXPECT_FALSE(load_window_state(file).has_value()) << "no file yet";

  const window_state first{40, 30, 1200, 800, false, false};
  ASSERT_TRUE(save_window_state(file, first));  // creates the folders
  EXPECT_EQ(load_window_state(file), first);

  // Position 0, 0 has to come back as a real position, not as an absent one.
  const window_state second{0, 0, 1360, 880, true, false};
  ASSERT_TRUE(save_window_state(file, second));
  EXPECT_EQ(load_window_state(file), second);
  // Only the state file is left: no temporary files beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator{}), 1);
}

TEST(window_state, loading_refuses_damaged_and_oversized_files) {
  scratch_dir dir;
  const auto file = dir.path() / "w.json";
  write(file, "{\"width\": 13");
  EXPECT_FALSE(load_window_state(file).has_value());
  // This text is complete JSON with a usable width and height, and unknown keys are allowed, so
  // its length of over 70000 bytes is the reason for the refusal.
  write(file, "{\"width\": 900, \"height\": 600, \"pad\": \"" + std::string(70000, 'x') + "\"}");
  EXPECT_FALSE(load_window_state(file).has_value());
}

TEST(window_state, a_save_that_cannot_write_reports_it) {
  scratch_dir dir;
  // A plain file takes the name of the folder, so the folders below it cannot be created.
  write(dir.path() / "Tervala", "a file where the folder should be");
  const auto file = window_state_path(dir.path(), "Tervala", "workspace");
  auto saved = save_window_state(file, window_state{1, 2, 900, 600, false, false});
  ASSERT_FALSE(saved);
  // The scratch directory's own name has a lower-case "tervala", so it cannot satisfy this
  // case-sensitive search.
  EXPECT_NE(saved.error().message.find("Tervala"), std::string::npos) << saved.error().message;
}

}  // namespace
}  // namespace tervala
