// Code widgets in the real window, signed in to a loopback server: a click on a link inside a
// widget's frame opens nothing, and a widget whose code never returns (which stops the whole
// page) is met with the host's offer to reload with code widgets paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "front_end.h"
#include "gtk/gtk_shell.h"
#include "gtk/testing/gtk_testing.h"
#include "loopback_server.h"
#include "page_script.h"
#include "scratch_home.h"
#include "startup.h"

namespace tervala {
namespace {

using namespace std::chrono_literals;
namespace gt = gtk_testing;
using testing::read_text;
using testing::script;

testing::scratch_home* home = nullptr;

// A project answer whose board holds `cards`.
std::string project(const std::string& id, const nlohmann::json& cards) {
  return nlohmann::json{{"summary",
                         {{"project", {{"id", id}, {"name", "夹具项目"}}},
                          {"status", "ok"},
                          {"resources", nlohmann::json::array()}}},
                        {"board", cards}}
      .dump();
}

nlohmann::json code_card(const std::string& id, const std::string& title, const std::string& code) {
  return {{"id", id}, {"type", "custom"}, {"title", title}, {"config", {{"code", code}}}};
}

const nlohmann::json stat_card = {
    {"id", "online"}, {"type", "stat"}, {"title", "在线人数"}, {"data", {{"value", 4217}}}};

constexpr const char* link_code = R"JS(function Widget() {
  return <a href="https://example.com" style={{ display: "block", height: 140 }}>示例网站</a>;
})JS";

constexpr const char* endless_code = R"JS(function Widget() {
  while (true) {}
  return null;
})JS";

// Takes the page to its route `path`, as its own links do (the window only ever loads "/").
void go_to(const window& w, const std::string& path) {
  // After the script has answered: the page may stop answering once the route draws.
  script(w, "setTimeout(() => { history.pushState(null, '', " + nlohmann::json(path).dump() +
                "); dispatchEvent(new PopStateEvent('popstate')); }); return null");
  EXPECT_TRUE(
      gt::wait_until([&] { return gt::page_address(w) == "tervala://localhost" + path; }, 10s))
      << gt::page_address(w);
}

// Loads the window's page afresh, as the page's own script would.
void load_afresh(const window& w) {
  script(w, "setTimeout(() => location.assign('/'), 1200); return null");
  gt::pump(1500ms);
  ASSERT_TRUE(gt::wait_until(
      [&] { return gt::page_loaded(w) && gt::page_address(w) == "tervala://localhost/"; }, 30s))
      << gt::page_address(w);
}

// The centre of the first widget frame, in window pixels, scrolled into view.
std::pair<int, int> frame_centre(const window& w) {
  auto box = script(w, R"JS(
    const frame = document.querySelector(".widget-sandbox iframe");
    if (!frame) return null;
    frame.scrollIntoView({ block: "center" });
    const r = frame.getBoundingClientRect();
    return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];)JS");
  if (!box.is_array()) return {-1, -1};
  return {box[0].get<int>(), box[1].get<int>()};
}

int frame_height(const window& w) {
  auto h = script(w, R"JS(
    const frame = document.querySelector(".widget-sandbox iframe");
    return frame ? Math.round(frame.getBoundingClientRect().height) : 0;)JS");
  return h.is_number() ? h.get<int>() : 0;
}

void check_widgets(gtk_shell& shell, testing::loopback_server& server) {
  ASSERT_TRUE(gt::wait_until([&] { return gt::windows(shell).size() == 1; }, 20s));
  auto w = gt::windows(shell).front();
  ASSERT_TRUE(gt::wait_until([&] { return gt::page_loaded(*w); }, 30s)) << "the page never loaded";
  script(*w,
         "localStorage.setItem('tv.connections', JSON.stringify([{ id: 'srv00001', name: "
         "'夹具', url: '" +
             server.origin() +
             "', token: 'tv-secret', kind: 'server' }])); "
             "localStorage.setItem('tv.active', 'srv00001'); return null");

  // A click on a link in a widget frame opens nothing: not in the frame, not in the browser.
  go_to(*w, "/projects/links");
  ASSERT_TRUE(gt::wait_until([&] { return frame_height(*w) >= 140; }, 30s))
      << "the link widget never drew: " << script(*w, "return document.body.innerText");
  std::vector<std::string> asked;
  gt::navigation_recording recording(asked);
  const auto [x, y] = frame_centre(*w);
  gt::pump(300ms);
  gt::click(*w, x, y);
  // The page's frame policy refuses the frame's navigation before anything loads; the sandbox
  // host sees its frame load something it did not write and stops the widget.
  ASSERT_TRUE(gt::wait_until(
      [&] {
        return script(*w, "return document.body.innerText.includes('组件试图离开自身页面')") ==
               true;
      },
      15s))
      << "the click did not reach the link";
  // Then a link of the page itself, which does open: once it has, the first had its chance.
  script(*w, R"JS(
    const a = document.createElement("a");
    a.href = "https://example.com/after";
    a.textContent = "after";
    a.style.cssText = "position:fixed;left:0;top:0;width:200px;height:80px;display:block;z-index:2147483647;background:#fff";
    document.body.appendChild(a);
    return null;)JS");
  gt::pump(200ms);
  gt::click(*w, 100, 40);
  const auto opened = home->root() / "opened.txt";
  ASSERT_TRUE(gt::wait_until(
      [&] { return read_text(opened).find("https://example.com/after") != std::string::npos; },
      15s))
      << "opened: '" << read_text(opened) << "'";
  gt::pump(500ms);
  EXPECT_EQ(read_text(opened), "https://example.com/after\n");
  EXPECT_EQ(gt::page_address(*w), "tervala://localhost/projects/links");
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "https://example.com/"), 0)
      << "the frame's navigation got as far as a request";

  // A widget that never returns stops the page; the host offers a way out.
  go_to(*w, "/projects/hang");
  ASSERT_TRUE(gt::wait_until([&] { return gt::offer_text(*w) == "页面无响应"; }, 60s))
      << "no offer for the page that stopped answering";
  gt::pump(300ms);
  std::filesystem::create_directories(TERVALA_TEST_SCREENSHOTS);
  EXPECT_TRUE(gt::save_offer_screenshot(
      *w, std::string(TERVALA_TEST_SCREENSHOTS) + "/window-unresponsive-offer.png"));
  // Waiting takes the offer away, and it comes back while the page still does not answer.
  ASSERT_TRUE(gt::press_offer_button(*w, "等待"));
  EXPECT_EQ(gt::offer_text(*w), "");
  ASSERT_TRUE(gt::wait_until([&] { return gt::offer_text(*w) == "页面无响应"; }, 30s))
      << "the offer did not come back";
  ASSERT_TRUE(gt::press_offer_button(*w, "重新加载（暂停自定义组件）"));
  EXPECT_EQ(gt::offer_text(*w), "");

  // The page is back: its timers run; on the board the other card draws and the code card
  // waits for its own "运行".
  ASSERT_TRUE(gt::wait_until(
      [&] { return gt::page_loaded(*w) && gt::page_address(*w) == "tervala://localhost/"; }, 30s))
      << gt::page_address(*w);
  EXPECT_EQ(script(*w, "return await new Promise((r) => setTimeout(() => r('ticked'), 100))"),
            "ticked");
  go_to(*w, "/projects/hang");
  ASSERT_TRUE(gt::wait_until(
      [&] {
        return script(*w, "return document.body.innerText.includes('自定义组件已暂停')") == true;
      },
      30s))
      << "the code card is not paused";
  EXPECT_EQ(script(*w, R"JS(
    const card = [...document.querySelectorAll(".widget")].find((c) => c.innerText.includes("在线人数"));
    return card ? card.innerText.includes("4,217") || card.innerText.includes("4217") : "no card";)JS"),
            true);
  EXPECT_EQ(script(*w, "return document.querySelectorAll('.widget-sandbox iframe').length"), 0);
  EXPECT_EQ(script(*w, "return window.__tervala.codeWidgetsPaused"), true);
  gt::pump(1s);
  EXPECT_TRUE(gt::save_screenshot(
      *w, std::string(TERVALA_TEST_SCREENSHOTS) + "/window-widgets-paused.png"));

  // The pause was for that load only: the next one runs code widgets again.
  load_afresh(*w);
  EXPECT_EQ(script(*w, "return window.__tervala.codeWidgetsPaused"), false);
  go_to(*w, "/projects/links");
  EXPECT_TRUE(gt::wait_until([&] { return frame_height(*w) >= 140; }, 30s));
  EXPECT_EQ(gt::offer_text(*w), "");
}

TEST(window_widgets, widget_links_open_nothing_and_a_hung_widget_has_a_way_out) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  testing::loopback_server server;
  server.answer("GET", "/api/projects/links",
                project("links", {code_card("link", "链接", link_code), stat_card}));
  server.answer("GET", "/api/projects/hang",
                project("hang", {stat_card, code_card("endless", "死循环", endless_code)}));
  gtk_shell shell(gtk_shell_config{"Tervala", "dev.tervala.client.test-widgets"});
  gt::after_ready(shell, [&] {
    check_widgets(shell, server);
    shell.quit();
  });
  auto run = start(shell, embedded_front_end(), nullptr);
  EXPECT_TRUE(run) << run.error().message;
}

}  // namespace
}  // namespace tervala

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Set before GLib reads them: the test writes its window state and web storage here.
  tervala::testing::scratch_home scratch;
  scratch.apply();
  tervala::testing::install_recording_browser(scratch, {"http", "https"});
  tervala::home = &scratch;
  return RUN_ALL_TESTS();
}
