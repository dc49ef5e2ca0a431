// The client update dialog in the real window: the embedded front end on the GTK shell, the
// "Client" service wired to the update manager, the bundle updater and the release source, all
// against a loopback release. The dialog opens by itself after the quiet check, follows the
// download, and asks for the restart once the new bundle is staged.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <regex>

#include "bundle_updater.h"
#include "front_end.h"
#include "gtk/gtk_shell.h"
#include "gtk/testing/gtk_testing.h"
#include "release_fixtures.h"
#include "release_test_support.h"
#include "startup.h"
#include "update_manager.h"

namespace tervala {
namespace {

using namespace std::chrono_literals;
namespace gt = gtk_testing;
namespace fs = std::filesystem;

const std::string notes =
    "新增服务器巡检看板\n修复告警推送在夜间模式下的延迟\n优化 Agent 对话的流式渲染";

nlohmann::json script(const window& w, const std::string& body) {
  auto answer = gt::run_script(w, body, 20s);
  EXPECT_TRUE(answer) << body << "\n-> " << answer.error().message;
  return answer ? *answer : nlohmann::json();
}

// The text of an element, its children's texts joined by line breaks.
std::string text(const window& w, const std::string& selector) {
  auto answer =
      script(w, "const e = document.querySelector('" + selector +
                    "'); if (!e) return null; const parts = [...e.children];"
                    " return parts.length > 1 ? parts.map((c) => c.textContent).join('\\n')"
                    " : e.textContent");
  return answer.is_string() ? answer.get<std::string>() : "";
}

bool dialog_shows(const window& w, const std::string& heading) {
  return script(w,
                "const d = document.querySelector('dialog.update-dialog'); return !!d && d.open") ==
             true &&
         text(w, "dialog.update-dialog h2") == heading;
}

void screenshot(const window& w, const std::string& name) {
  gt::pump(300ms);  // the window's pixels lag the page by a frame or two
  fs::create_directories(TERVALA_TEST_SCREENSHOTS);
  EXPECT_TRUE(gt::save_screenshot(w, std::string(TERVALA_TEST_SCREENSHOTS) + "/" + name));
}

// Incompressible bytes, so the archive is as large as its payload and the meter has megabytes to
// show.
std::string noise(std::size_t size) {
  std::mt19937 gen(20260106);
  std::string out(size, '\0');
  for (auto& c : out) c = static_cast<char>(gen() & 0xff);
  return out;
}

// A throw-away home, so the web view's storage and the window state start empty.
class scratch_env {
 public:
  explicit scratch_env(const fs::path& root) {
    for (const char* name :
         {"HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME"}) {
      fs::path dir = root / name;
      fs::create_directories(dir);
      ::setenv(name, dir.c_str(), 1);
    }
  }
};

// What the user sees in the window, from the quiet check to the restart.
void walk_update(gtk_shell& shell, testing::mirror_server& mirror,
                 const std::atomic<int>& relaunches) {
  ASSERT_TRUE(gt::wait_until([&] { return gt::windows(shell).size() == 1; }, 20s));
  auto w = gt::windows(shell).front();
  ASSERT_TRUE(gt::wait_until([&] { return gt::page_loaded(*w); }, 30s)) << "the page never loaded";
  EXPECT_EQ(script(*w, "return document.visibilityState"), "visible");

  // Nobody asks: the quiet check 10 s after start finds the release and opens the dialog.
  ASSERT_TRUE(gt::wait_until([&] { return dialog_shows(*w, "发现新版本"); }, 40s))
      << "heading: " << text(*w, "dialog.update-dialog h2");
  EXPECT_EQ(text(*w, ".update-dialog-versions"), "Tervala 0.1.19\u3000→\u30000.1.20");
  EXPECT_EQ(text(*w, ".update-dialog-notes"), notes);
  EXPECT_EQ(script(*w,
                   "return [...document.querySelectorAll('dialog.update-dialog button')]"
                   ".map((b) => b.innerText.trim())"),
            nlohmann::json({"稍后", "下载更新"}));
  EXPECT_EQ(script(*w,
                   "return getComputedStyle(document.querySelector('dialog.update-dialog'))"
                   ".getPropertyValue('--app-region').trim()"),
            "no-drag");
  EXPECT_EQ(script(*w,
                   "return document.querySelector('dialog.update-dialog')"
                   ".contains(document.activeElement)"),
            true);
  screenshot(*w, "window-update-available.png");

  // Download: the meter follows the bytes until the mirror holds the rest back.
  script(*w, "document.querySelector('dialog.update-dialog button.primary').click(); return null");
  const std::regex counts(R"((\d+\.\d\d) MB / (\d+\.\d\d) MB\n(\d+)%)");
  std::smatch m;
  std::string shown;
  ASSERT_TRUE(gt::wait_until(
      [&] {
        shown = text(*w, ".update-dialog-counts");
        return std::regex_match(shown, m, counts) && std::stoi(m[3]) > 0;
      },
      30s))
      << "counts: " << shown;
  EXPECT_EQ(text(*w, "dialog.update-dialog h2"), "正在下载更新");
  EXPECT_EQ(m[2].str(), "6.00");
  EXPECT_LT(std::stoi(m[3]), 100);
  EXPECT_EQ(script(*w,
                   "return document.querySelector('dialog.update-dialog progress')"
                   ".getAttribute('aria-valuenow')"),
            m[3].str());
  screenshot(*w, "window-update-downloading.png");

  // The rest arrives: verified, unpacked and staged, then ready for the restart.
  mirror.release_hold();
  ASSERT_TRUE(gt::wait_until([&] { return dialog_shows(*w, "更新已就绪"); }, 60s))
      << "heading: " << text(*w, "dialog.update-dialog h2");
  EXPECT_EQ(text(*w, ".update-dialog-notes"),
            "签名校验已通过。重启后即可使用新版，也可以留到下次启动时生效。");
  screenshot(*w, "window-update-ready.png");

  script(*w, "document.querySelector('dialog.update-dialog button.primary').click(); return null");
  EXPECT_TRUE(gt::wait_until([&] { return relaunches.load() == 1; }, 10s)) << "restart never asked";
  EXPECT_TRUE(dialog_shows(*w, "更新已就绪"));
}

TEST(window_update, the_dialog_offers_downloads_and_stages_a_loopback_release) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  testing::temp_dir tmp;
  scratch_env env(tmp / "home");

  // The release: version 0.1.20, about 6 MB, signed with a key made for this test, offered by
  // the first mirror and held half-way through the download.
  testing::loopback_mirrors mirrors;
  auto key = testing::make_key_pair();
  auto entries = testing::bundle_entries("0.1.20");
  entries.push_back(
      {"Tervala.app/Contents/Resources/payload.bin", testing::tar_entry::file, noise(6 << 20)});
  const std::string archive = testing::make_tar_gz(entries);
  auto manifest = mirrors.manifest("0.1.20", static_cast<std::int64_t>(archive.size()),
                                   testing::sign_archive(key, archive));
  manifest["notes"] = "  " + notes + "  \n";
  mirrors.publish(1, manifest);
  // Slow enough that progress is reported on the way, then held half-way.
  auto held = testing::reply::file(archive);
  held.chunk_delay = 10ms;
  held.hold_after = archive.size() / 2;
  mirrors.server.route(mirrors.archive_path(1, "0.1.20"), held);

  // The running client: a bundle of 0.1.19 that may be replaced, wired as the host's entry point
  // wires it, with this release's mirrors and key in place of the build settings, and the
  // restart recorded rather than done.
  const fs::path executable = testing::install_bundle(tmp / "installed", "0.1.19");
  update::bundle_updater_options options = update::default_updater_options();
  options.feed_url = mirrors.settings.download_server + "/clients/update-darwin-universal.json";
  options.public_key = key.public_key;
  options.current_version = "0.1.19";
  options.executable = executable;
  auto bundle_updater = std::make_unique<update::bundle_updater>(options);
  ASSERT_TRUE(bundle_updater->enabled()) << bundle_updater->enabled().error().message;

  // Its own identifier, so a running copy of the client cannot take the activation.
  gtk_shell shell(gtk_shell_config{"Tervala", "dev.tervala.client.update-test"});
  shell.set_updater(std::move(bundle_updater));
  std::atomic<int> relaunches = 0;
  auto settings = mirrors.settings;
  update::update_manager updates(
      std::shared_ptr<updater>(std::shared_ptr<void>(), &shell.updater()),
      [settings] { return update::release_source::new_source(settings); },
      [&relaunches] { ++relaunches; });

  gt::after_ready(shell, [&] {
    walk_update(shell, mirrors.server, relaunches);
    shell.quit();
  });
  auto run = start(shell, embedded_front_end(), [&updates](const std::string& command) {
    return update::state_json(updates.command(command));
  });
  EXPECT_TRUE(run) << run.error().message;

  // The shell ended as the client does: the staged 0.1.20 bundle took the installed one's place.
  EXPECT_EQ(testing::read_file(tmp / "installed" / "Tervala.app" / "Contents" / "Info.plist"),
            testing::info_plist("0.1.20"));
}

// An updater that offers 0.1.20 and stages it at once. It has no executable to start, so the
// shell's relaunch ends the run with an error rather than starting a program.
class instant_updater final : public updater {
 public:
  void set_source(std::shared_ptr<update_source>) override {}
  result<update_info> check(const context_ptr&) override {
    return update_info{"0.1.20", "notes", "u", "s", "", 100};
  }
  status install(const context_ptr&, const update_info&, const progress_fn&) override {
    return ok();
  }
  std::string apply_staged() override {
    ++applied;
    return "";
  }
  std::atomic<int> applied = 0;
};

// "install" relaunches the client, which destroys the window and its web view; the page's
// call that asked for it is answered first, from outside the relaunch.
TEST(window_update, install_answers_the_page_before_the_relaunch_runs) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  testing::temp_dir tmp;
  scratch_env env(tmp / "home");
  gtk_shell shell(gtk_shell_config{"Tervala", "dev.tervala.client.relaunch-test"});
  auto owned = std::make_unique<instant_updater>();
  instant_updater& instant = *owned;
  shell.set_updater(std::move(owned));
  // Wired as the host's entry point wires it.
  update::update_manager updates(
      std::shared_ptr<updater>(std::shared_ptr<void>(), &shell.updater()),
      [] { return update::release_source::new_source(update::release_settings{}); },
      [&shell] { (void)shell.relaunch(); });

  gt::after_ready(shell, [&] {
    ASSERT_TRUE(gt::wait_until([&] { return gt::windows(shell).size() == 1; }, 20s));
    auto w = gt::windows(shell).front();
    ASSERT_TRUE(gt::wait_until([&] { return gt::page_loaded(*w); }, 30s));
    EXPECT_EQ(script(*w, R"JS(
      const call = (command) => window.__tervala.call("Client.Update", command);
      const until = async (phase) => {
        for (let i = 0; i < 500; i++) {
          const state = await call("status");
          if (state.phase === phase) return;
          await new Promise((resolve) => setTimeout(resolve, 10));
        }
        throw new Error("never " + phase);
      };
      await call("check");
      await until("available");
      await call("download");
      await until("ready");
      return "ready";)JS"),
              "ready");
    // Not awaited here, and its own result not checked: the window, and the script's result with
    // it, may already be gone with the relaunch when the script returns.
    (void)gt::run_script(*w, "window.__tervala.call('Client.Update', 'install'); return null", 20s);
    EXPECT_TRUE(gt::wait_until([&] { return gt::quitting(shell); }, 10s)) << "no relaunch";
    if (!gt::quitting(shell)) shell.quit();
  });
  int installs = 0;
  bool relaunch_began_in_the_call = false;
  auto run = start(shell, embedded_front_end(), [&](const std::string& command) {
    auto state = updates.command(command);
    if (command == "install") {
      ++installs;
      // The page's call is answered as soon as this returns: the window must still be there.
      relaunch_began_in_the_call = gt::quitting(shell) || gt::windows(shell).empty();
    }
    return update::state_json(state);
  });
  EXPECT_EQ(installs, 1);
  EXPECT_FALSE(relaunch_began_in_the_call) << "the relaunch ran inside the page's call";
  // The relaunch did run afterwards: the staged bundle was asked for, and there was nothing to
  // start.
  EXPECT_EQ(instant.applied, 1);
  ASSERT_FALSE(run);
  EXPECT_EQ(run.error().message, "cannot find the executable to relaunch");
}

}  // namespace
}  // namespace tervala
