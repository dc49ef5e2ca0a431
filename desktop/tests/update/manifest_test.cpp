/*
 * Tests the three steps a manifest goes through: parse_manifest turns JSON into a document or
 * nothing, manifest_acceptable judges its values, and normalised_manifest writes it out again.
 * Parsing looks at shape and types alone, so a document with members missing still parses. A
 * caller therefore needs the acceptance step before using the values.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "manifest.h"

namespace tervala::update {
namespace {

// 88 characters of base64 are 22 groups of 3 bytes, and the two padding characters take 2 off: 66
// - 2 = 64.
const std::string sig64 = std::string(86, 'A') + "==";  // 64 zero bytes
const std::string url = "https://dl.example/clients/tervala-0.1.20-darwin-universal.tar.gz";

TEST(ManifestDocument, MatchesMemberNamesRegardlessOfCaseAndIgnoresUnknownOnes) {
  auto doc = parse_manifest(R"({"VERSION":"0.1.20","Url":"u","SiZe":42,"signature":"s",
                                "Notes":"n","DATE":"d","extra":{"x":[1,2]}})");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->version, "0.1.20");
  EXPECT_EQ(doc->url, "u");
  EXPECT_EQ(doc->size, 42);
  EXPECT_EQ(doc->signature, "s");
  EXPECT_EQ(doc->notes, "n");
  EXPECT_EQ(doc->date, "d");
}

TEST(ManifestDocument, RefusesDocumentsOfTheWrongShape) {
  // The large number is 2^64 - 1, about twice the highest signed 64-bit value, so it must be
  // refused and not wrap to -1.
  const char* cases[] = {
      "",                                  // empty
      "[1,2]",                             // not an object
      R"({"version":1})",                  // a number where text belongs
      R"({"size":"12"})",                  // text where a number belongs
      R"({"size":1.5})",                   // not an integer
      R"({"size":18446744073709551615})",  // beyond 64 bits signed
      R"({"notes":["a"]})",                //
      R"({"version":"0.1.20",)",           // cut off
  };
  for (const char* text : cases) EXPECT_FALSE(parse_manifest(text)) << text;
  EXPECT_TRUE(parse_manifest(R"({"version":null,"size":null})"));  // null reads as absent
}

TEST(ManifestDocument, AcceptanceRules) {
  // The starting point for the table: each case works on a copy of it with at most one member
  // changed, so a refusal can be traced to that change or to the pinned version.
  manifest_document good{"0.1.20", url, sig64, "notes", "2026-01-02T03:04:05Z", 1000};
  struct rule_case {
    const char* name;
    // A plain function pointer is enough here because none of the lambdas captures anything.
    void (*change)(manifest_document&);
    std::string required;
    bool accepted;
  };
  // The size limit is inclusive: 128 * 1024 * 1024 = 134217728 passes and one byte more does not.
  // For signatures, 84 characters decode to 63 bytes, while 87 and one padding character give 65.
  // That last text is 88 characters long like a good one, so checking the length of the text would
  // not be enough.
  const rule_case cases[] = {
      {"good", [](manifest_document&) {}, "", true},
      {"pinned to its version", [](manifest_document&) {}, "0.1.20", true},
      {"pinned to another version", [](manifest_document&) {}, "0.1.21", false},
      {"size 0", [](manifest_document& d) { d.size = 0; }, "", false},
      {"size 1", [](manifest_document& d) { d.size = 1; }, "", true},
      {"size 128 MiB", [](manifest_document& d) { d.size = 134217728; }, "", true},
      {"size 128 MiB + 1", [](manifest_document& d) { d.size = 134217729; }, "", false},
      {"negative size", [](manifest_document& d) { d.size = -5; }, "", false},
      {"signature of 63 bytes", [](manifest_document& d) { d.signature = std::string(84, 'A'); },
       "", false},
      {"signature of 65 bytes",
       [](manifest_document& d) { d.signature = std::string(87, 'A') + "="; }, "", false},
      {"signature without padding",
       [](manifest_document& d) { d.signature = std::string(86, 'A'); }, "", false},
      {"signature in url-safe base64",
       [](manifest_document& d) { d.signature = std::string(85, 'A') + "_=="; }, "", false},
      {"url for another version",
       [](manifest_document& d) { d.url.replace(d.url.find("0.1.20"), 6, "0.1.21"); }, "", false},
      {"version with a v", [](manifest_document& d) { d.version = "v0.1.20"; }, "", false},
  };
  for (const auto& c : cases) {
    manifest_document doc = good;
    c.change(doc);
    EXPECT_EQ(manifest_acceptable(doc, url, c.required), c.accepted) << c.name;
  }
}

TEST(ManifestDocument, NormalisedFormHasExactlyTheSixMembers) {
  manifest_document doc{"0.1.20", url, sig64, "línea \"quoted\"", "not a date", 77};
  auto json = nlohmann::json::parse(normalised_manifest(doc));
  // Comparing parsed objects leaves order and spacing open but fails on an extra or missing
  // member. The accent and quotes must survive escaping, and the date passes through unchecked.
  EXPECT_EQ(json, (nlohmann::json{{"version", "0.1.20"},
                                  {"url", url},
                                  {"signature", sig64},
                                  {"notes", "línea \"quoted\""},
                                  {"date", "not a date"},
                                  {"size", 77}}));
}

}  // namespace
}  // namespace tervala::update
