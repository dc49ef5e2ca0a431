/*
 * Takes an application bundle through a self-update, from reading the manifest to the swap.
 * install does its work in a private directory beside the bundle, hands the result to stage_bundle
 * and records its version; apply_staged acts only on that record and checks the staged bundle
 * again before swapping. A source has to be set first, as check and install fail without one. The
 * mutex guards the source pointer and the staged version, while the options and the bundle path
 * stay as the constructor set them.
 */
#include "bundle_updater.h"

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "build_settings.h"
#include "check.h"
#include "download.h"
#include "errors.h"
#include "fs_util.h"
#include "info_plist.h"
#include "unpack.h"
#include "verify.h"

namespace tervala::update {
namespace {

constexpr std::size_t max_plist_bytes = 1 << 20;

// A private directory next to the bundle for one install: created 0700 under a random name,
// so nothing else can place or swap files in it while it is used.
result<fs::path> make_work_dir(const bundle_paths& paths) {
  // Uses the directory whose write access enabled() tests. mkdtemp replaces the six X characters
  // in place, so pattern then holds the real path.
  std::string pattern = (paths.installed.parent_path() / (paths.work_prefix + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    return make_error(errors::write_failed, "cannot write next to the application");
  return fs::path(pattern);
}

// The staged bundle must be the release that was offered (no rollback to an older signed
// release) and must hold the executable that will be started.
status check_bundle(const fs::path& bundle, const std::string& version, const std::string& exe) {
  fs::path plist = bundle / "Contents" / "Info.plist";
  struct stat st;
  // lstat does not follow links, so a plist that is a symbolic link fails the regular-file test.
  // The size limit comes before the file is read into memory.
  if (::lstat(plist.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::uint64_t>(st.st_size) > max_plist_bytes)
    return make_error(errors::bad_bundle, "bundle has no Contents/Info.plist");
  std::ifstream in(plist, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto found = plist_string(text.str(), "CFBundleShortVersionString");
  // Compares the text exactly, so 1.2 and 1.2.0 count as different versions. A plist without the
  // key gets the same error.
  if (!found || *found != version)
    return make_error(errors::version_mismatch, "bundle version differs from the release");
  fs::path program = bundle / "Contents" / "MacOS" / exe;
  if (::lstat(program.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || !(st.st_mode & S_IXUSR))
    return make_error(errors::bad_bundle, "bundle has no executable " + exe);
  return ok();
}

}  // namespace

bundle_updater_options default_updater_options() {
  bundle_updater_options o;
  o.feed_url = build::feed_url;
  o.public_key = build::public_key;
  o.current_version = build::version;
  std::error_code ec;
  // If the link cannot be read, ec keeps this from throwing and the path stays empty; bundle_of
  // then finds no bundle and enabled() turns updates off.
  o.executable = fs::read_symlink("/proc/self/exe", ec);
  return o;
}

// Climbs three levels: /opt/X.app/Contents/MacOS/x gives MacOS, Contents and then /opt/X.app,
// which is returned. The length test refuses a directory named just .app.
std::optional<fs::path> bundle_of(const fs::path& executable) {
  fs::path macos = executable.parent_path();
  fs::path contents = macos.parent_path();
  fs::path bundle = contents.parent_path();
  std::string name = bundle.filename().string();
  if (executable.filename().empty() || macos.filename() != "MacOS" ||
      contents.filename() != "Contents" || name.size() <= 4 ||
      name.compare(name.size() - 4, 4, ".app") != 0)
    return std::nullopt;
  return bundle;
}

// m_bundle is computed from m_options, not from the moved-from argument, so m_options has to stay
// declared before it.
bundle_updater::bundle_updater(bundle_updater_options options)
    : m_options(std::move(options)), m_bundle(bundle_of(m_options.executable)) {}

status bundle_updater::enabled() const {
  if (m_options.feed_url.empty())
    return make_error(errors::not_enabled, "this build has no update feed");
  if (m_options.public_key.empty())
    return make_error(errors::not_enabled, "this build has no update public key");
  if (!m_bundle) return make_error(errors::not_enabled, "not running from an application bundle");
  // The parent directory matters because the work directory is created there.
  if (::access(m_bundle->parent_path().c_str(), W_OK) != 0)
    return make_error(errors::not_enabled, "cannot write next to the application bundle");
  return ok();
}

void bundle_updater::set_source(std::shared_ptr<update_source> source) {
  std::lock_guard lock(m_mutex);
  m_source = std::move(source);
}

// Returns its own shared pointer, so a long check or install keeps its source alive even if
// set_source replaces it, and the lock is not held during transfers.
std::shared_ptr<update_source> bundle_updater::current_source() {
  std::lock_guard lock(m_mutex);
  return m_source;
}

// A release that is not newer gives an empty update_info, not an error.
result<update_info> bundle_updater::check(const context_ptr& ctx) {
  if (auto s = enabled(); !s) return s.error();
  auto source = current_source();
  if (!source) return make_error(errors::no_source, "no update source");
  auto manifest = source->manifest(ctx, false);
  if (!manifest) return manifest.error();
  return check_manifest(**manifest, m_options.current_version);
}

status bundle_updater::install(const context_ptr& ctx, const update_info& update,
                               const progress_fn& progress) {
  if (auto s = enabled(); !s) return s;
  auto source = current_source();
  if (!source) return make_error(errors::no_source, "no update source");
  // download_archive leaves this range check to its caller and computes size + 1 from the value.
  if (update.size < 1 || update.size > max_install_bytes)
    return make_error(errors::bad_size, "archive size out of range");
  // Refuse before fetching anything when the release could never verify.
  if (auto s = check_verification_inputs(m_options.public_key, update.signature); !s) return s;
  if (sodium_init() < 0) return make_error(errors::bad_signature, "cannot verify signatures");

  bundle_paths paths(*m_bundle);
  auto work = make_work_dir(paths);
  if (!work) return work.error();
  // Once the work directory exists, every failure has to return through here, or the directory
  // would stay behind beside the application.
  auto fail = [&](error_info e) -> status {
    remove_tree(*work);
    return e;
  };

  fs::path archive = *work / "archive.tar.gz";
  auto digest =
      download_archive(ctx, *source, update, archive, progress, m_options.progress_interval);
  if (!digest) return fail(digest.error());
  // Nothing from the mirror is unpacked before its signature verifies.
  if (auto s = verify_signature(*digest, update.signature, m_options.public_key); !s)
    return fail(s.error());
  // The last look at a cancel: unpacking, checking and staging get no context and run to their
  // end.
  if (ctx->done()) return fail(make_error(errors::cancelled, "install cancelled"));

  // A subdirectory of its own keeps the unpacked entries apart from the archive file.
  fs::path tree = *work / "tree";
  if (::mkdir(tree.c_str(), 0700) != 0)
    return fail(make_error(errors::write_failed, "cannot write next to the application"));
  auto bundle = unpack_archive(archive, tree, m_options.max_unpacked);
  if (!bundle) return fail(bundle.error());
  std::error_code ec;
  // Frees the space early. An error can be ignored, since remove_tree clears the whole work
  // directory later.
  fs::remove(archive, ec);
  if (auto s = check_bundle(*bundle, update.version, m_options.executable.filename().string()); !s)
    return fail(s.error());
  if (auto s = stage_bundle(*bundle, paths); !s) return fail(s.error());
  remove_tree(*work);
  // Recorded only after staging succeeded; without a version apply_staged leaves the installed
  // bundle alone.
  std::lock_guard lock(m_mutex);
  m_staged_version = update.version;
  return ok();
}

std::string bundle_updater::apply_staged() {
  std::string version;
  {
    std::lock_guard lock(m_mutex);
    // Taking the version out under the lock lets one staged release be tried once: a second call
    // finds it empty and returns the running executable's path, even if the first attempt failed.
    version.swap(m_staged_version);
  }
  // Only what this process verified and staged is swapped in, and only while it is still whole.
  if (m_bundle && !version.empty()) {
    bundle_paths paths(*m_bundle);
    std::string exe = m_options.executable.filename().string();
    if (check_bundle(paths.staged, version, exe) &&
        apply_staged_bundle(paths, m_options.on_swap_step))
      return (paths.installed / "Contents" / "MacOS" / exe).string();
  }
  return m_options.executable.string();
}

}  // namespace tervala::update
