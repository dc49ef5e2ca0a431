/*
 * Checks plist_string, which finds a key in an XML property list and returns its string value, or
 * nothing. A table of small documents is run through it with the same key, and the case name is
 * printed on a mismatch.
 */
#include <gtest/gtest.h>

#include "info_plist.h"

namespace tervala::update {
namespace {

// Puts the members into a complete document. The XML declaration and DOCTYPE are there so that the
// reader has to get past them.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\">\n"
         "<plist version=\"1.0\"><dict>" +
         body + "</dict></plist>";
}

TEST(InfoPlist, ReadsTheTopLevelStringOfAKey) {
  const std::string key = "CFBundleShortVersionString";
  struct case_t {
    const char* name;
    std::string xml;
    std::optional<std::string> expected;
  };
  // The value has to follow its key directly in the top dictionary, with white space and comments
  // allowed between. When an integer follows instead, the result is nothing, and the search must
  // not run on to the string of the next key.
  const std::vector<case_t> cases = {
      {"plain", plist("<key>CFBundleShortVersionString</key><string>0.1.20</string>"), "0.1.20"},
      {"after other members",
       plist("<key>A</key><true/><key>B</key><array><string>x</string></array>"
             "<key>CFBundleShortVersionString</key>\n  <string>0.1.20</string>"),
       "0.1.20"},
      {"comment between key and value",
       plist("<key>CFBundleShortVersionString</key><!-- <string>9.9.9</string> -->"
             "<string>0.1.20</string>"),
       "0.1.20"},
      {"entities", plist("<key>CFBundleShortVersionString</key><string>1&amp;2</string>"), "1&2"},
      {"only in a nested dictionary",
       plist("<key>Inner</key><dict><key>CFBundleShortVersionString</key>"
             "<string>9.9.9</string></dict>"),
       std::nullopt},
      {"value of another type",
       plist("<key>CFBundleShortVersionString</key><integer>3</integer>"
             "<key>X</key><string>0.1.20</string>"),
       std::nullopt},
      {"missing", plist("<key>CFBundleName</key><string>Tervala</string>"), std::nullopt},
      {"not a plist", "<html><dict><key>CFBundleShortVersionString</key><string>1</string>",
       std::nullopt},
      {"cut off", plist("<key>CFBundleShortVersionString</key><string>0.1.2").substr(0, 160),
       std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(plist_string(c.xml, key), c.expected) << c.name;
}

}  // namespace
}  // namespace tervala::update
