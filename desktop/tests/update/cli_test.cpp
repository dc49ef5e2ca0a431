// The command-line tools end to end: keys and signing with tervala-release, then a whole update
// with tervala-update-cli against a loopback release.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "release_fixtures.h"
#include "release_test_support.h"

namespace tervala::update {
namespace {

namespace fs = std::filesystem;

// A status of -1 stands for a command that did not exit normally, so it satisfies neither a check
// for 0 nor passes for success.
struct run_result {
  int status = -1;
  std::string out;
};

// Makes one shell word of any text. Inside single quotes the shell treats nothing as special but
// the quote itself, so a quote closes the word, adds an escaped quote and opens it again: it's
// becomes 'it'\''s'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a tool through the shell and returns once it has ended. Its error output is dropped, so out
// holds standard output alone and can be parsed or compared as it is. The pipe is read to its end
// before pclose, otherwise a tool with much to print could be stopped by a closed pipe.
run_result run(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& a : args) line += quote(a) + " ";
  run_result r;
  FILE* p = ::popen((line + "2>/dev/null").c_str(), "r");
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
  int raw = ::pclose(p);
  // pclose gives a wait status, not an exit code, so it has to be unpacked before it can be
  // compared with 0.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// Parses one JSON document for each line that ends in a newline. Text after the last newline is
// left out, and a blank or malformed line throws, which fails the test. For "{}\n[]\n" the search
// stops at 2 and 5, giving two documents.
std::vector<nlohmann::json> json_lines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(nlohmann::json::parse(out.substr(start, end - start)));
  return lines;
}

TEST(ReleaseTool, KeygenWritesAPrivateKeyOnceAndPrintsThePublicKey) {
  testing::temp_dir tmp;
  auto key = tmp / "release.key";
  auto made = run({TERVALA_RELEASE_TOOL, "keygen", key.string()});
  ASSERT_EQ(made.status, 0);
  ASSERT_EQ(made.out.size(), 45u);  // 44 characters and a newline
  struct stat st;
  ASSERT_EQ(::stat(key.c_str(), &st), 0);
  // The mask drops the file type bits of st_mode, leaving the permissions: read and write for the
  // owner, nothing for others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string before = testing::read_file(key);
  // A second run on the same path must leave the key as it was. It must also print nothing, or a
  // caller could take a public key that does not belong to the file.
  auto again = run({TERVALA_RELEASE_TOOL, "keygen", key.string()});
  EXPECT_NE(again.status, 0);
  EXPECT_TRUE(again.out.empty());
  EXPECT_EQ(testing::read_file(key), before);
}

TEST(ReleaseTool, SignRefusesBadInput) {
  testing::temp_dir tmp;
  auto key = tmp / "k";
  ASSERT_EQ(run({TERVALA_RELEASE_TOOL, "keygen", key.string()}).status, 0);
  testing::write_file(tmp / "a.tar.gz", testing::make_tar_gz(testing::bundle_entries("0.1.20")));
  testing::write_file(tmp / "plain.txt", "not gzip");
  // Gives the exit status of one signing run. The accepted call comes first, and each refused call
  // differs from it in one argument, so that argument is what causes the refusal.
  auto sign = [&](std::string version, std::string file, std::string date) {
    return run({TERVALA_RELEASE_TOOL, "sign", "--key", key.string(), "--version", version,
                "--notes", "n", "--date", date, (tmp / file).string()})
        .status;
  };
  EXPECT_EQ(sign("0.1.20", "a.tar.gz", "2026-01-02T03:04:05Z"), 0);
  EXPECT_NE(sign("v0.1.20", "a.tar.gz", "2026-01-02T03:04:05Z"), 0);
  EXPECT_NE(sign("0.1.20", "plain.txt", "2026-01-02T03:04:05Z"), 0);
  EXPECT_NE(sign("0.1.20", "missing.tar.gz", "2026-01-02T03:04:05Z"), 0);
  EXPECT_NE(sign("0.1.20", "a.tar.gz", "yesterday"), 0);
}

TEST(UpdateCli, WalksFromCheckingToReadyAndLeavesTheNewBundleInPlace) {
  testing::loopback_mirrors mirrors;
  testing::temp_dir tmp;
  auto key = tmp / "release.key";
  auto made = run({TERVALA_RELEASE_TOOL, "keygen", key.string()});
  ASSERT_EQ(made.status, 0);
  // Cuts off the newline, since the key is passed on as a command-line argument.
  std::string public_key = made.out.substr(0, 44);

  std::string archive = testing::make_tar_gz(testing::bundle_entries("0.1.20"));
  testing::write_file(tmp / mirrors.archive_name("0.1.20"), archive);
  auto signed_out = run({TERVALA_RELEASE_TOOL, "sign", "--key", key.string(), "--version", "0.1.20",
                         "--notes", "Faster start", "--date", "2026-01-02T03:04:05Z",
                         "--download-server", mirrors.settings.download_server, "--target",
                         mirrors.settings.target, (tmp / mirrors.archive_name("0.1.20")).string()});
  ASSERT_EQ(signed_out.status, 0);
  // The signing tool's output is parsed here and served below without a change of content, so the
  // update tool has to accept exactly what the release tool writes.
  auto manifest = nlohmann::json::parse(signed_out.out);
  EXPECT_EQ(manifest["url"], mirrors.canonical_url("0.1.20"));
  EXPECT_EQ(manifest["size"], archive.size());
  // The code hosts have nothing; the download server has the release.
  mirrors.server.route(mirrors.manifest_path(3), testing::reply::file(manifest.dump()));
  // The archive sits on the same mirror as the manifest, because the source fetches an archive
  // from the mirror that gave the manifest.
  mirrors.server.route(mirrors.archive_path(3, "0.1.20"), testing::reply::file(archive));

  fs::path apps = tmp / "apps";
  testing::install_bundle(apps, "0.1.19");
  // The words after the options are commands, run in order. A wait after check and after download
  // lets the background step finish before the next command needs its result.
  auto out = run({TERVALA_UPDATE_CLI,
                  "--app",
                  (apps / "Tervala.app").string(),
                  "--codehost1",
                  mirrors.settings.codehost_1,
                  "--codehost2",
                  mirrors.settings.codehost_2,
                  "--download-server",
                  mirrors.settings.download_server,
                  "--public-key",
                  public_key,
                  "--target",
                  mirrors.settings.target,
                  "--current-version",
                  "0.1.19",
                  "--tz-offset",
                  "0",
                  "check",
                  "wait",
                  "download",
                  "wait",
                  "install"});
  ASSERT_EQ(out.status, 0) << out.out;
  auto lines = json_lines(out.out);
  // Five commands give six lines. The test below stops before install and gets one line for each
  // of its four commands, so install accounts for the last two here: the ready state and the path
  // to relaunch.
  ASSERT_EQ(lines.size(), 6u) << out.out;
  EXPECT_EQ(lines[0]["phase"], "checking");
  EXPECT_EQ(lines[1]["phase"], "available");
  EXPECT_EQ(lines[1]["version"], "0.1.20");
  EXPECT_EQ(lines[1]["notes"], "Faster start");
  EXPECT_EQ(lines[2]["phase"], "downloading");
  EXPECT_EQ(lines[3]["phase"], "ready");
  EXPECT_EQ(lines[3]["received"], archive.size());
  EXPECT_EQ(lines[3]["total"], archive.size());
  EXPECT_EQ(lines[4]["phase"], "ready");
  EXPECT_EQ(lines[5]["relaunch"], (apps / "Tervala.app/Contents/MacOS/Tervala").string());
  // The bundle keeps its path but holds the new version's plist, so it was replaced where it
  // stood.
  EXPECT_EQ(testing::read_file(apps / "Tervala.app/Contents/Info.plist"),
            testing::info_plist("0.1.20"));
  // No staging folder or old copy may stay beside the bundle.
  EXPECT_EQ(testing::names_in(apps), std::vector<std::string>{"Tervala.app"});
  // With a zone offset of 0 the first code host is asked first, although it has no release here.
  EXPECT_EQ(mirrors.server.requests().front(), mirrors.manifest_path(1));
}

TEST(UpdateCli, AnArchiveSignedWithAnotherKeyFailsAndChangesNothing) {
  testing::loopback_mirrors mirrors;
  testing::temp_dir tmp;
  auto signer = testing::make_key_pair();
  auto trusted = testing::make_key_pair();
  std::string archive = testing::make_tar_gz(testing::bundle_entries("0.1.20"));
  // The signature is well formed and matches the archive, but it comes from the signer's key while
  // the tool is given the other public key.
  mirrors.publish_release(1, "0.1.20", archive, testing::sign_archive(signer, archive));
  fs::path apps = tmp / "apps";
  testing::install_bundle(apps, "0.1.19");
  auto before = testing::tree_listing(apps / "Tervala.app");
  auto out = run({TERVALA_UPDATE_CLI, "--app", (apps / "Tervala.app").string(), "--codehost1",
                  mirrors.settings.codehost_1, "--codehost2", mirrors.settings.codehost_2,
                  "--download-server", mirrors.settings.download_server, "--public-key",
                  trusted.public_key, "--target", mirrors.settings.target, "--current-version",
                  "0.1.19", "check", "wait", "download", "wait"});
  // The tool exits with 0 even though the update failed, so a caller has to look at the phase and
  // not at the exit status.
  ASSERT_EQ(out.status, 0);
  auto lines = json_lines(out.out);
  ASSERT_EQ(lines.size(), 4u);
  // The update is still offered, as the wrong key shows up after the download, in the fourth line.
  EXPECT_EQ(lines[1]["phase"], "available");
  EXPECT_EQ(lines[3]["phase"], "failed");
  EXPECT_EQ(testing::tree_listing(apps / "Tervala.app"), before);
  EXPECT_EQ(testing::names_in(apps), std::vector<std::string>{"Tervala.app"});
}

}  // namespace
}  // namespace tervala::update
