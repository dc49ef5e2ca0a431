/*
 * Runs page scripts, reads files and sets up a fake browser for window tests. The fake is a shell
 * script, a desktop entry that starts it and a list of defaults that names the entry.
 */
#include "page_script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "gtk/testing/gtk_testing.h"

namespace tervala::testing {

using namespace std::chrono_literals;

nlohmann::json script(const window& w, const std::string& body) {
  // Waits at most 20 seconds. The expectation does not stop the test, so the caller goes on with a
  // null value.
  auto answer = gtk_testing::run_script(w, body, 20s);
  EXPECT_TRUE(answer) << body << "\n-> " << answer.error().message;
  return answer ? *answer : nlohmann::json();
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void install_recording_browser(const scratch_home& h, const std::vector<std::string>& schemes) {
  const auto apps = h.data() / "applications";
  std::filesystem::create_directories(apps);
  const auto recorder = h.root() / "record-browser.sh";
  // The temporary stream closes at the end of the statement, so the script is complete on disk
  // before it is made executable.
  std::ofstream(recorder) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '"
                          << (h.root() / "opened.txt").string() << "'\n";
  std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
  std::string mime_types;
  std::string defaults = "[Default Applications]\n";
  for (const auto& scheme : schemes) {
    // For http and https this builds "x-scheme-handler/http;x-scheme-handler/https;", while the
    // defaults get one line per scheme.
    mime_types += "x-scheme-handler/" + scheme + ";";
    defaults += "x-scheme-handler/" + scheme + "=tervala-test-browser.desktop\n";
  }
  std::ofstream(apps / "tervala-test-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Recording browser\nExec=" << recorder.string()
      << " %u\nMimeType=" << mime_types << "\n";
  std::filesystem::create_directories(h.root() / "config");
  std::ofstream(h.root() / "config" / "mimeapps.list") << defaults;
}

}  // namespace tervala::testing
