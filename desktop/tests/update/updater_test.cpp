/*
 * Drives a bundle updater from check through install to swap, with the manifest and archive coming
 * from memory and the installed bundle living in a temporary folder. The shared fixture records a
 * listing of that bundle, and serving an archive both stores its bytes in the source and returns
 * an update description signed and sized to match. Tests then spoil one input, such as a key, a
 * size, a tar entry or a version, and compare the error code and the folder with the recording.
 * Install only stages a bundle beside the old one; a later call to apply the staged bundle on the
 * same updater puts it in place.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bundle_updater.h"
#include "errors.h"
#include "release_fixtures.h"
#include "streams.h"

namespace tervala::update {
namespace {

using testing::tar_entry;
using testing::temp_dir;

const std::string release_url = "https://dl.example/clients/tervala-0.1.20-darwin-universal.tar.gz";

/// Serves one manifest and one archive from memory.
class memory_source final : public update_source {
 public:
  // Read afresh on every manifest() call, so a test can change the text between two checks on one
  // updater.
  std::string manifest_text;
  std::string archive;
  int opens = 0;

  result<std::unique_ptr<byte_stream>> manifest(const context_ptr&, bool) override {
    return std::unique_ptr<byte_stream>(new memory_stream(manifest_text));
  }
  // The URL is ignored: whatever archive was stored last is served, which lets release_url name a
  // host that is never contacted.
  result<std::unique_ptr<byte_stream>> open(const context_ptr&, const std::string&) override {
    ++opens;
    return std::unique_ptr<byte_stream>(new memory_stream(archive));
  }
};

/// An installed 0.1.19 bundle in a folder of its own, and a release signed for it.
struct install_env {
  // The members are initialised in declaration order, and the later ones depend on it: apps needs
  // tmp, installing the bundle needs apps, and the listing in before needs the installed bundle.
  // Being first, tmp is also destroyed last.
  temp_dir tmp;
  fs::path apps = tmp / "apps";
  fs::path exe = testing::install_bundle(apps, "0.1.19");
  fs::path bundle = apps / "Tervala.app";
  testing::key_pair key = testing::make_key_pair();
  std::map<std::string, std::string> before = testing::tree_listing(bundle);
  // Shared with the updaters built by make(), so an archive served later also reaches an updater
  // that already exists.
  std::shared_ptr<memory_source> source = std::make_shared<memory_source>();

  // Returns a fresh set of options that counts as enabled, so a test can change one field and know
  // that the change caused the refusal.
  bundle_updater_options options() const {
    bundle_updater_options o;
    o.feed_url = "https://dl.example/clients/update-darwin-universal.json";
    o.public_key = key.public_key;
    o.current_version = "0.1.19";
    o.executable = exe;
    return o;
  }
  std::unique_ptr<bundle_updater> make(bundle_updater_options o) {
    auto u = std::make_unique<bundle_updater>(std::move(o));
    u->set_source(source);
    return u;
  }
  std::unique_ptr<bundle_updater> make() { return make(options()); }
  // Replaces the archive in the source and describes it with a signature over exactly those bytes
  // and their length. The version is not compared with the bundle inside, so a 0.1.18 bundle can
  // be announced as 0.1.20. A test that wants a mismatch edits the returned info afterwards.
  update_info serve(const std::string& archive, const std::string& version = "0.1.20") {
    source->archive = archive;
    return update_info{version,     "notes",
                       release_url, testing::sign_archive(key, archive),
                       "",          static_cast<std::int64_t>(archive.size())};
  }
  // Compares the folder's names as well as the bundle's tree: a leftover .Tervala.app.staged makes
  // this false even when the installed bundle itself has not changed. It therefore also fails
  // after a successful install until the staged bundle is dropped.
  bool untouched() const {
    return testing::tree_listing(bundle) == before &&
           testing::names_in(apps) == std::vector<std::string>{"Tervala.app"};
  }
};

// Installs with an empty progress callback, for tests that care only about the outcome.
status install(bundle_updater& u, const update_info& info) {
  return u.install(context::background(), info, {});
}

// Both check() and install() must refuse with not_enabled. The served "x" is no archive, so
// getting this code from install() also shows that enablement is decided before the contents are
// judged. The last expectation proves that the unchanged options are enabled, so the refusals come
// from the changes.
TEST(BundleUpdater, NotEnabledWithoutFeedKeyOrBundle) {
  struct case_t {
    const char* name;
    void (*change)(bundle_updater_options&);
  };
  const case_t cases[] = {
      {"no feed", [](bundle_updater_options& o) { o.feed_url.clear(); }},
      {"no public key", [](bundle_updater_options& o) { o.public_key.clear(); }},
      {"not in a bundle", [](bundle_updater_options& o) { o.executable = "/usr/bin/tervala"; }},
      {"bundle without .app",
       [](bundle_updater_options& o) { o.executable = "/opt/Tervala/Contents/MacOS/Tervala"; }},
      {"not under Contents/MacOS",
       [](bundle_updater_options& o) { o.executable = "/opt/Tervala.app/bin/Tervala"; }},
  };
  install_env env;
  for (const auto& c : cases) {
    // Copied anew for each case so that the changes do not pile up.
    auto o = env.options();
    c.change(o);
    auto u = env.make(o);
    auto checked = u->check(context::background());
    // Must be an ASSERT, because the next line reads error(), which has meaning only on a failed
    // result.
    ASSERT_FALSE(checked.ok()) << c.name;
    EXPECT_EQ(checked.error().code, errors::not_enabled) << c.name;
    EXPECT_EQ(install(*u, env.serve("x")).error().code, errors::not_enabled) << c.name;
  }
  EXPECT_TRUE(env.make()->enabled().ok());
}

TEST(BundleUpdater, NotEnabledWhenTheBundleFolderIsReadOnly) {
  // Permission bits do not stop root from writing, so the folder would not really be read-only.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  install_env env;
  ::chmod(env.apps.c_str(), 0555);
  // The result is kept while the folder is read-only and judged only after the mode is restored. A
  // failing ASSERT returns at once, and a folder left at 0555 could not be emptied when the
  // temporary directory is removed.
  auto checked = env.make()->check(context::background());
  ::chmod(env.apps.c_str(), 0755);
  ASSERT_FALSE(checked.ok());
  EXPECT_EQ(checked.error().code, errors::not_enabled);
}

// "No update" is a success with an empty version and size 0, distinct from an error. The signature
// in these manifests was not made with the fixture's key, yet check() accepts it: at this stage it
// only has to be present, and verification belongs to install().
TEST(BundleUpdater, CheckOffersOnlyNewerReleasesWithTheRequiredMembers) {
  struct case_t {
    nlohmann::json manifest;
    const char* expected;  // a version, "" for no update, or "error"
  };
  auto m = [](std::string v, std::string url = release_url, std::string sig = "c2ln") {
    return nlohmann::json{{"version", v}, {"url", url}, {"signature", sig}, {"size", 3}};
  };
  // Version parts compare as numbers, not text: 0.01.19 has the parts 0, 1 and 19, which equals
  // the installed 0.1.19 and is no update. The last row leaves out the version member altogether,
  // where an earlier one has it empty.
  const case_t cases[] = {
      {m("0.1.20"), "0.1.20"},
      {m("1.0.0"), "1.0.0"},
      {m("0.1.19"), ""},
      {m("0.01.19"), ""},
      {m("0.1.18"), ""},
      {m(""), "error"},
      {m("0.1.20", ""), "error"},
      {m("0.1.20", release_url, ""), "error"},
      {nlohmann::json{{"url", release_url}, {"signature", "c2ln"}}, "error"},
  };
  install_env env;
  auto u = env.make();
  for (const auto& c : cases) {
    env.source->manifest_text = c.manifest.dump();
    auto got = u->check(context::background());
    // Wrapped in std::string because comparing two const char pointers would compare addresses.
    if (std::string(c.expected) == "error") {
      EXPECT_FALSE(got.ok()) << c.manifest;
      continue;
    }
    ASSERT_TRUE(got.ok()) << c.manifest;
    EXPECT_EQ(got->version, c.expected) << c.manifest;
    EXPECT_EQ(got->size, got->version.empty() ? 0 : 3);
  }
  env.source->manifest_text = "not json";
  EXPECT_EQ(u->check(context::background()).error().code, errors::bad_manifest);
}

// Follows one good release through both steps. Between them the old bundle must still be intact
// with the new one next to it; after the swap only one name may remain in the folder.
TEST(BundleUpdater, InstallStagesTheNewBundleAndTheSwapPutsItInPlace) {
  install_env env;
  auto archive = testing::make_tar_gz(testing::bundle_entries("0.1.20"));
  auto u = env.make();
  std::vector<std::pair<std::int64_t, std::int64_t>> reports;
  auto info = env.serve(archive);
  ASSERT_TRUE(u->install(context::background(), info, [&](std::int64_t r, std::int64_t t) {
                 reports.emplace_back(r, t);
               }).ok());
  ASSERT_FALSE(reports.empty());
  // The last report must give the full size both as received and as total. The loop below allows
  // equal neighbours but no step backwards.
  EXPECT_EQ(reports.back(), std::make_pair(info.size, info.size));
  for (std::size_t i = 1; i < reports.size(); ++i)
    EXPECT_LE(reports[i - 1].first, reports[i].first);
  // Staged beside the bundle; the installed one is untouched until the swap.
  EXPECT_EQ(testing::tree_listing(env.bundle), env.before);
  EXPECT_EQ(testing::names_in(env.apps),
            (std::vector<std::string>{".Tervala.app.staged", "Tervala.app"}));

  // Returns the path of the executable, which is the same before and after the swap because the
  // new bundle takes over the old name.
  EXPECT_EQ(u->apply_staged(), env.exe.string());
  EXPECT_EQ(testing::names_in(env.apps), std::vector<std::string>{"Tervala.app"});
  auto after = testing::tree_listing(env.bundle);
  // The listing prints modes in decimal: 493 is 0755 and 416 is 0640.
  EXPECT_EQ(after.at("Contents/MacOS/Tervala"), "file:493:#!/bin/sh\necho 0.1.20\n");
  EXPECT_EQ(after.at("Contents/Resources/notes.txt"), "file:416:release 0.1.20");  // 0640 kept
  EXPECT_EQ(after.at("Contents/Resources/current"), "link:../MacOS");
  EXPECT_EQ(u->apply_staged(), env.exe.string());  // nothing more to swap
}

// apply_staged() returns the same executable path whether or not it swapped, so its result alone
// proves nothing here. The tree listing after each call is what shows that the old bundle stayed.
TEST(BundleUpdater, SwapsOnlyWhatThisProcessStagedAndOnlyWhileItIsWhole) {
  install_env env;
  auto archive = testing::make_tar_gz(testing::bundle_entries("0.1.20"));
  auto first = env.make();
  ASSERT_TRUE(install(*first, env.serve(archive)).ok());
  // Another updater (another process) did not stage it and leaves it be.
  EXPECT_EQ(env.make()->apply_staged(), env.exe.string());
  EXPECT_EQ(testing::tree_listing(env.bundle), env.before);
  // Damaged after staging: the installed bundle stays.
  fs::remove(env.apps / ".Tervala.app.staged" / "Contents" / "MacOS" / "Tervala");
  EXPECT_EQ(first->apply_staged(), env.exe.string());
  EXPECT_EQ(testing::tree_listing(env.bundle), env.before);
}

TEST(BundleUpdater, SetuidAndSetgidBitsAreDropped) {
  install_env env;
  auto entries = testing::bundle_entries("0.1.20");
  // Relies on the order in which bundle_entries() returns its entries; if the executable moves
  // from index 4, this changes the mode of something else.
  entries[4].mode = 06755;  // the executable
  entries.push_back({"Tervala.app/Contents/Resources/tool", tar_entry::file, "t", 02711});
  auto u = env.make();
  ASSERT_TRUE(install(*u, env.serve(testing::make_tar_gz(entries))).ok());
  u->apply_staged();
  struct stat st;
  ASSERT_EQ(::stat((env.bundle / "Contents/MacOS/Tervala").c_str(), &st), 0);
  // The mask 07777 keeps the setuid, setgid and sticky bits in view. A mode of 06755 that was
  // carried over unchanged would show up here, while a mask of 0777 would hide it.
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  ASSERT_EQ(::stat((env.bundle / "Contents/Resources/tool").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0711u);
}

// The rows also fix the order of the checks: a short key with no signature gives bad_key, not
// no_signature, so the key is judged first. The pair signed and verified with the other key
// succeeds, which shows that only the match with the configured key counts.
TEST(BundleUpdater, EveryKeyAndSignatureStateHasItsOutcome) {
  install_env env;
  auto archive = testing::make_tar_gz(testing::bundle_entries("0.1.20"));
  auto other = testing::make_key_pair();
  std::string right = testing::sign_archive(env.key, archive);
  std::string by_other_key = testing::sign_archive(other, archive);
  std::string over_other_data = testing::sign_archive(env.key, archive + "x");
  // Well-formed base64 of 31 bytes, so it can be refused only for its length and not for its
  // encoding.
  std::string short_key = encode_base64(std::vector<unsigned char>(31, 7));
  struct case_t {
    const char* name;
    std::string key;
    std::string signature;
    const char* expected;  // error code, or "" for success
  };
  const case_t cases[] = {
      {"no key", "", right, errors::not_enabled},
      {"key of 31 bytes, right signature", short_key, right, errors::bad_key},
      {"key not base64, right signature", "not base64!", right, errors::bad_key},
      {"key of 31 bytes, no signature", short_key, "", errors::bad_key},
      {"right key, no signature", env.key.public_key, "", errors::no_signature},
      {"right key, signature not base64", env.key.public_key, "%%%%", errors::bad_signature},
      {"right key, signature of 63 bytes", env.key.public_key,
       encode_base64(std::vector<unsigned char>(63, 1)), errors::bad_signature},
      {"right key, signature by another key", env.key.public_key, by_other_key,
       errors::bad_signature},
      {"right key, signature over other bytes", env.key.public_key, over_other_data,
       errors::bad_signature},
      {"other key, right signature", other.public_key, right, errors::bad_signature},
      {"other key, its own signature", other.public_key, by_other_key, ""},
      {"right key, right signature", env.key.public_key, right, ""},
  };
  for (const auto& c : cases) {
    auto o = env.options();
    o.public_key = c.key;
    auto u = env.make(o);
    auto info = env.serve(archive);
    // Only the signature is swapped; the size and the served bytes still agree, so no length error
    // can mask the outcome.
    info.signature = c.signature;
    auto got = install(*u, info);
    if (*c.expected == '\0') {
      EXPECT_TRUE(got.ok()) << c.name << ": " << (got.ok() ? "" : got.error().message);
      recover(env.bundle);  // drop the staged bundle for the next case
    } else {
      ASSERT_FALSE(got.ok()) << c.name;
      EXPECT_EQ(got.error().code, c.expected) << c.name;
    }
    // Also runs after the successful rows, once recover() has removed the staged bundle, and so
    // confirms that installing alone leaves the old bundle as it was.
    EXPECT_TRUE(env.untouched()) << c.name;
  }
}

// The archive carries an entry with an absolute path, and its signature comes from the right key
// but covers other data. Unpacking first would either create that file or fail with a different
// code, so bad_signature together with a missing file pins the order.
TEST(BundleUpdater, NothingIsUnpackedBeforeTheSignatureVerifies) {
  install_env env;
  fs::path outside = env.tmp / "outside";
  auto entries = testing::bundle_entries("0.1.20");
  entries.push_back({outside.string(), tar_entry::file, "pwned"});
  auto info = env.serve(testing::make_tar_gz(entries));
  info.signature = testing::sign_archive(env.key, "something else");
  auto got = install(*env.make(), info);
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.error().code, errors::bad_signature);
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_TRUE(env.untouched());
}

TEST(BundleUpdater, HostileArchivesAreRefusedAndLeaveNothingBehind) {
  install_env env;
  fs::path outside = env.tmp / "outside";
  fs::create_directories(outside);
  auto good = [] { return testing::bundle_entries("0.1.20"); };
  // Appends the extra entries after a complete good bundle, so the added entry is the sole reason
  // for a refusal and links can refer to entries that came earlier.
  auto plus = [&](std::vector<tar_entry> extra) {
    auto e = good();
    e.insert(e.end(), extra.begin(), extra.end());
    return testing::make_tar_gz(e);
  };
  // The header announces 9 GiB, but only 4096 bytes follow. The refusal must therefore rest on the
  // announced size, without waiting for that much data to be unpacked.
  auto huge = testing::gzip_raw(testing::tar_header("Tervala.app/huge", (std::uint64_t{9} << 30)) +
                                std::string(4096, '\0'));
  auto good_archive = testing::make_tar_gz(good());
  struct case_t {
    const char* name;
    std::string archive;
    const char* code;
  };
  const std::vector<case_t> cases = {
      {"a .. path", plus({{"Tervala.app/../evil", tar_entry::file, "x"}}), errors::unsafe_entry},
      {"a .. path at the start", plus({{"../evil", tar_entry::file, "x"}}), errors::unsafe_entry},
      {"an absolute path", plus({{(outside / "abs").string(), tar_entry::file, "x"}}),
       errors::unsafe_entry},
      {"a ./ path", plus({{"./Tervala.app/x", tar_entry::file, "x"}}), errors::unsafe_entry},
      {"a symlink escaping the tree",
       plus({{"Tervala.app/Contents/out", tar_entry::symlink, "../../../outside"}}),
       errors::unsafe_entry},
      {"an absolute link target",
       plus({{"Tervala.app/Contents/abs", tar_entry::symlink, outside.string()}}),
       errors::unsafe_entry},
      {"a link out through another link",
       plus({{"Tervala.app/self", tar_entry::symlink, "."},
             {"Tervala.app/up", tar_entry::symlink, "self/../.."}}),
       errors::unsafe_entry},
      {"a file written through a link",
       plus({{"Tervala.app/via", tar_entry::symlink, "Contents"},
             {"Tervala.app/via/planted", tar_entry::file, "x"}}),
       errors::unsafe_entry},
      {"a hard link",
       plus(
           {{"Tervala.app/Contents/hard", tar_entry::hardlink, "Tervala.app/Contents/Info.plist"}}),
       errors::unsafe_entry},
      {"a device node", plus({{"Tervala.app/Contents/null", tar_entry::chardev, ""}}),
       errors::unsafe_entry},
      {"a fifo", plus({{"Tervala.app/Contents/pipe", tar_entry::fifo, ""}}), errors::unsafe_entry},
      {"two top-level entries", plus({{"README", tar_entry::file, "x"}}), errors::bad_bundle},
      {"two bundles",
       [&] {
         // Each of the two bundles is complete by itself, so it is their number that gets the
         // archive refused.
         auto e = good();
         auto second = testing::bundle_entries("0.1.20", "Other.app");
         e.insert(e.end(), second.begin(), second.end());
         return testing::make_tar_gz(e);
       }(),
       errors::bad_bundle},
      {"no .app", testing::make_tar_gz(testing::bundle_entries("0.1.20", "Tervala")),
       errors::bad_bundle},
      {"the bundle is a link", testing::make_tar_gz({{"Tervala.app", tar_entry::symlink, "x"}}),
       errors::bad_bundle},
      {"empty archive", testing::make_tar_gz({}), errors::bad_bundle},
      {"more than 8 GiB in a header", huge, errors::too_large},
      {"Info.plist of another version", testing::make_tar_gz(testing::bundle_entries("0.1.18")),
       errors::version_mismatch},
      {"no executable",
       testing::make_tar_gz(testing::bundle_entries("0.1.20", "Tervala.app", "Other")),
       errors::bad_bundle},
      {"cut off", good_archive.substr(0, good_archive.size() / 2), errors::bad_archive},
      {"not an archive", std::string("\x1f\x8b", 2) + "garbage", errors::bad_archive},
  };
  // One updater serves all rows, so a refused install must not leave state that disturbs the next
  // one.
  auto u = env.make();
  for (const auto& c : cases) {
    // Every row is signed and sized for its own bytes, so the refusal has to come from the
    // contents. The archive cut in half, for example, arrives at its announced length and must
    // give bad_archive rather than short_download.
    auto got = install(*u, env.serve(c.archive));
    ASSERT_FALSE(got.ok()) << c.name;
    EXPECT_EQ(got.error().code, c.code) << c.name << ": " << got.error().message;
    EXPECT_TRUE(env.untouched()) << c.name;
    // untouched() looks only inside apps, so this line and the next cover the other places that
    // the entries aim at.
    EXPECT_TRUE(testing::names_in(outside).empty()) << c.name;
    EXPECT_FALSE(fs::exists(env.tmp / "evil")) << c.name;
    EXPECT_EQ(u->apply_staged(), env.exe.string()) << c.name;
  }
}

// After the swap the bundle sits among the user's other applications: a link must resolve inside
// the bundle, never to the folder holding it or to a sibling.
TEST(BundleUpdater, LinksResolveOnlyInsideTheBundle) {
  install_env env;
  struct case_t {
    const char* name;
    std::vector<tar_entry> links;
    const char* code;  // "" for a bundle that installs
  };
  // Links must be followed, not just shortened as text. In the chain case, Contents/self/../../x
  // shortens to Tervala.app/x, which looks inside; but self leads back to Contents, so the two
  // steps up really reach the folder holding the bundle. The row that installs has to stay last,
  // because it replaces the 0.1.19 bundle that untouched() compares against.
  const std::vector<case_t> cases = {
      {"a link to a sibling",
       {{"Tervala.app/sibling", tar_entry::symlink, "../Other.app"}},
       errors::unsafe_entry},
      {"a link to the folder holding the bundle",
       {{"Tervala.app/Contents/up", tar_entry::symlink, "../../x"}},
       errors::unsafe_entry},
      {"an absolute link",
       {{"Tervala.app/Contents/abs", tar_entry::symlink, "/etc"}},
       errors::unsafe_entry},
      {"a chain out through a link to its own folder",
       {{"Tervala.app/Contents/self", tar_entry::symlink, "."},
        {"Tervala.app/Contents/out", tar_entry::symlink, "self/../../x"}},
       errors::unsafe_entry},
      {"a chain through a directory link, and a link to the bundle itself",
       {{"Tervala.app/Contents/Resources/exe", tar_entry::symlink, "current/Tervala"},
        {"Tervala.app/Contents/Resources/top", tar_entry::symlink, "../.."}},
       ""},
  };
  auto u = env.make();
  for (const auto& c : cases) {
    auto entries = testing::bundle_entries("0.1.20");
    entries.insert(entries.end(), c.links.begin(), c.links.end());
    auto got = install(*u, env.serve(testing::make_tar_gz(entries)));
    if (*c.code == '\0') {
      ASSERT_TRUE(got.ok()) << c.name << ": " << got.error().message;
      ASSERT_EQ(u->apply_staged(), env.exe.string()) << c.name;
      // Reads through two links: exe points to current/Tervala, and current points to ../MacOS,
      // which ends at Contents/MacOS/Tervala.
      EXPECT_EQ(testing::read_file(env.bundle / "Contents/Resources/exe"),
                "#!/bin/sh\necho 0.1.20\n");
      // From Contents/Resources, ../.. is the bundle folder itself, the highest place a link may
      // reach.
      EXPECT_TRUE(fs::exists(env.bundle / "Contents/Resources/top/Contents/Info.plist"));
      continue;
    }
    // Not an ASSERT, so that the clean-up below still runs when an install wrongly succeeds; the
    // following test then keeps error() from being read on a success.
    EXPECT_FALSE(got.ok()) << c.name;
    if (!got.ok()) {
      EXPECT_EQ(got.error().code, c.code) << c.name << ": " << got.error().message;
    }
    recover(env.bundle);  // drops a bundle staged by mistake, so the next case starts clean
    EXPECT_TRUE(env.untouched()) << c.name;
  }
}

TEST(BundleUpdater, UnpackedTotalIsCountedWhileExtracting) {
  install_env env;
  auto o = env.options();
  // Three blobs of 30 KiB make 90 KiB. Each fits under the 64 KiB limit, and so do two at 60 KiB,
  // so only a running total across entries catches the third. The repeated letter compresses well,
  // which keeps the archive far smaller than what it unpacks to.
  o.max_unpacked = 64 * 1024;
  auto entries = testing::bundle_entries("0.1.20");
  for (int i = 0; i < 3; ++i)
    entries.push_back({"Tervala.app/Contents/Resources/blob" + std::to_string(i), tar_entry::file,
                       std::string(30 * 1024, 'b')});
  auto got = install(*env.make(o), env.serve(testing::make_tar_gz(entries)));
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.error().code, errors::too_large);
  EXPECT_TRUE(env.untouched());
}

// A size outside the bounds gives bad_size whatever is served, while one within them that differs
// from the bytes received gives short_download, for a surplus as well as for a shortfall.
TEST(BundleUpdater, SizeMustMatchAndStayInBounds) {
  install_env env;
  auto archive = testing::make_tar_gz(testing::bundle_entries("0.1.20"));
  struct case_t {
    const char* name;
    std::int64_t size;
    std::string served;
    const char* code;
  };
  const case_t cases[] = {
      {"size 0", 0, archive, errors::bad_size},
      {"size above 1 GiB", (std::int64_t{1} << 30) + 1, archive, errors::bad_size},
      {"more bytes than announced", static_cast<std::int64_t>(archive.size()), archive + "x",
       errors::short_download},
      {"fewer bytes than announced", static_cast<std::int64_t>(archive.size()) + 1, archive,
       errors::short_download},
  };
  for (const auto& c : cases) {
    auto u = env.make();
    // Signs the bytes really served, including the extra "x", so the announced size set next is
    // the only thing that is wrong.
    auto info = env.serve(c.served);
    info.size = c.size;
    auto got = install(*u, info);
    ASSERT_FALSE(got.ok()) << c.name;
    EXPECT_EQ(got.error().code, c.code) << c.name;
    EXPECT_TRUE(env.untouched()) << c.name;
  }
}

TEST(BundleUpdater, CancelledInstallLeavesNothingBehind) {
  install_env env;
  auto ctx = context::with_cancel(context::background());
  // Cancelled before the install starts. The archive, signature and size are all in order, so
  // cancellation is the only reason left for the failure.
  ctx->cancel();
  auto got = env.make()->install(
      ctx, env.serve(testing::make_tar_gz(testing::bundle_entries("0.1.20"))), {});
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.error().code, errors::cancelled);
  EXPECT_TRUE(env.untouched());
}

}  // namespace
}  // namespace tervala::update
