#include <gtest/gtest.h>

#include "version.h"

namespace tervala::update {
namespace {

struct order_case {
  const char* a;
  const char* b;
  int expected;  // sign of compare(a, b)
};

int sign(int v) {
  return (v > 0) - (v < 0);
}

TEST(VersionOrder, ComparesAsReleasesSort) {
  const order_case cases[] = {
      {"0.1.20", "0.1.19", 1},          // last field decides
      {"1.0.0", "0.9.999", 1},          // first field decides before lengths
      {"0.01.19", "0.1.19", 0},         // leading zeros ignored
      {"0.1.100", "0.1.99", 1},         // numbers, not text
      {"v0.1.20", "0.1.20", 0},         // one leading "v" ignored on either side
      {"0.1.20", "v0.1.19", 1},         //
      {"vv0.1.20", "0.1.20", 1},        // only one "v" is removed: "v0" is not numeric
      {"0.1.20+build.7", "0.1.20", 0},  // build metadata ignored
      {"0.1.20-beta", "0.1.20", -1},    // a pre-release sorts before its release
      {"0.1.20-beta", "0.1.19", 1},     //
      {"0.1.20-alpha", "0.1.20-beta", -1},
      {"0.1.20-beta.2", "0.1.20-beta.11", -1},  // pre-release fields compare like main fields
      {"0.1.20-1", "0.1.20-beta", -1},          // numeric field before one with letters
      {"0.1.20-beta", "0.1.20-beta", 0},
      {"0.1.20-beta.1", "0.1.20-beta", 1},  // the side with more fields is greater
      {"0.1", "0.1.0", -1},                 // a missing field makes the other side greater
      {"1.2.3.4", "1.2.3", 1},
      {"1.2.x", "1.2.9", 1},  // text field after numeric field
      {"1.2.a", "1.2.b", -1},
      {"0.1.19", "0.1.19", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sign(compare_versions(c.a, c.b)), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(sign(compare_versions(c.b, c.a)), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(VersionPattern, AcceptsOnlyThreeShortNumericFields) {
  const std::pair<const char*, bool> cases[] = {
      {"0.1.20", true},       {"999.999.999", true}, {"0.0.0", true},     {"v0.1.20", false},
      {"0.1.20-beta", false}, {"0.1", false},        {"1000.0.0", false}, {"0.1.20.1", false},
      {"0..20", false},       {"0.1.", false},       {"", false},         {"0.1.2a", false},
      {" 0.1.2", false},      {"0.1.20\n", false},   {"+0.1.2", false},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(matches_version_pattern(text), expected) << text;
}

}  // namespace
}  // namespace tervala::update
