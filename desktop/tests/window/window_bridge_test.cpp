// The GTK backend driven in-process through the host's own start-up: the embedded page loads,
// marks itself as the desktop client, reaches "Client" through the bridge, and nothing else
// (sandboxed frames, guessed messages, outside addresses, a page elsewhere on the loopback page
// host) gets through.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "front_end.h"
#include "gtk/gtk_shell.h"
#include "gtk/testing/gtk_testing.h"
#include "gtk/window_state.h"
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
testing::loopback_server* server = nullptr;

// The message a rejected bridge call gives the page, or "resolved".
std::string rejection(const window& w, const std::string& call) {
  auto answer =
      script(w, "try { await " + call +
                    "; return 'resolved'; } catch (e) { return String(e && e.message || e); }");
  return answer.is_string() ? answer.get<std::string>() : answer.dump();
}

std::string testing_dump(const std::vector<std::string>& v) {
  std::string out = "asked:";
  for (auto& s : v) out += " " + s;
  return out;
}

void contains(const std::string& text, const std::string& part) {
  EXPECT_NE(text.find(part), std::string::npos) << "'" << text << "' lacks '" << part << "'";
}

void check_window(gtk_shell& shell) {
  ASSERT_TRUE(gt::wait_until([&] { return gt::windows(shell).size() == 1; }, 20s));
  auto w = gt::windows(shell).front();
  ASSERT_TRUE(gt::wait_until([&] { return gt::page_loaded(*w); }, 30s)) << "the page never loaded";
  EXPECT_EQ(gt::page_address(*w), "tervala://localhost/");

  // The page's client bridge found the host.
  ASSERT_TRUE(gt::wait_until(
      [&] {
        return script(*w, "return document.documentElement.dataset.client ?? null") == "desktop";
      },
      20s))
      << "the root element never got data-client=\"desktop\"";
  EXPECT_EQ(script(*w, "return typeof window.__tervala.call"), "function");
  EXPECT_EQ(script(*w, "return Object.getOwnPropertyDescriptor(window, '__tervala').writable"),
            false);

  // No peer connections and no capture devices, in the page or in any frame of it.
  for (const char* setting : {"enable-webrtc", "enable-media-stream"}) {
    EXPECT_FALSE(gt::engine_setting(*w, setting)) << setting;
  }
  EXPECT_EQ(script(*w, "return [typeof RTCPeerConnection, typeof navigator.mediaDevices]"),
            (nlohmann::json{"undefined", "undefined"}));

  // A zoom change reaches the web view.
  ASSERT_TRUE(gt::wait_until([&] { return std::abs(gt::zoom_level(*w) - 1.0) < 1e-9; }, 10s));
  const int wide = script(*w, "return window.innerWidth").get<int>();
  EXPECT_TRUE(script(*w, "return await window.__tervala.call('Client.SetZoom', 125)").is_null());
  EXPECT_DOUBLE_EQ(gt::zoom_level(*w), 1.25);
  ASSERT_TRUE(gt::wait_until(
      [&] { return script(*w, "return window.innerWidth").get<int>() < wide; }, 10s));
  EXPECT_NEAR(script(*w, "return window.innerWidth").get<int>(), wide / 1.25, 2);
  EXPECT_EQ(script(*w,
                   "return getComputedStyle(document.documentElement)"
                   ".getPropertyValue('--titlebar-height').trim()"),
            "25.6px");
  EXPECT_NE(script(*w,
                   "return getComputedStyle(document.documentElement)"
                   ".getPropertyValue('--titlebar-inset-right').trim()"),
            "0px");
  // Out of range: ignored without an error.
  EXPECT_TRUE(script(*w, "return await window.__tervala.call('Client.SetZoom', 151)").is_null());
  EXPECT_DOUBLE_EQ(gt::zoom_level(*w), 1.25);

  // Bad calls reject in the page and change nothing.
  contains(rejection(*w, "window.__tervala.call('Client.SetZoom', 'x')"), "argument 1");
  contains(rejection(*w, "window.__tervala.call('Client.SetZoom')"), "argument");
  contains(rejection(*w, "window.__tervala.call('Nope.Method')"), "unknown method");
  contains(rejection(*w, "window.__tervala.call('Client.SetZoom', 10n)"), "BigInt");
  contains(rejection(*w,
                     "window.webkit.messageHandlers.tervala.postMessage("
                     "JSON.stringify({method: 'Client.SetZoom', args: [90]}))"),
           "call refused");
  contains(rejection(*w, "window.webkit.messageHandlers.tervala.postMessage({method: 'x'})"),
           "malformed");
  contains(rejection(*w, "window.webkit.messageHandlers.tervala.postMessage('{\"token\":')"),
           "malformed");
  EXPECT_DOUBLE_EQ(gt::zoom_level(*w), 1.25);

  // A sandboxed inline frame loads, but it has no bridge and its guessed messages are refused.
  auto framed = script(*w, R"JS(
    const frame = document.createElement("iframe");
    frame.sandbox = "allow-scripts";
    frame.srcdoc = `<script>
      const report = (m) => parent.postMessage(m, "*");
      const bridge = typeof window.__tervala;
      const handlers = window.webkit && window.webkit.messageHandlers;
      const h = handlers && handlers.tervala;
      const rtc = [typeof RTCPeerConnection, typeof webkitRTCPeerConnection, typeof navigator.mediaDevices];
      if (!h) report({ bridge, rtc, reply: "no handler" });
      else h.postMessage(JSON.stringify({ token: "0".repeat(64), method: "Client.SetZoom", args: [80] }))
        .then(() => report({ bridge, rtc, reply: "resolved" }),
              (e) => report({ bridge, rtc, reply: String((e && e.message) || e) }));
    <\/script>`;
    const answer = new Promise((resolve) =>
      addEventListener("message", (e) => { if (e.source === frame.contentWindow) resolve(e.data); }));
    document.body.appendChild(frame);
    const result = await answer;
    frame.remove();
    return result;)JS");
  EXPECT_EQ(framed["bridge"], "undefined");
  EXPECT_EQ(framed["rtc"], (nlohmann::json{"undefined", "undefined", "undefined"}));
  EXPECT_NE(framed["reply"], "resolved") << framed.dump();
  EXPECT_DOUBLE_EQ(gt::zoom_level(*w), 1.25);

  // Outside addresses, not by the user: the main frame stays on the client page, a frame stays
  // blank, and the browser is not asked (checked with the link clicks below). Scripts run by
  // the test count as user gestures, and so do timers they start for up to a second; these
  // navigations come later, as a page script's own would.
  std::vector<std::string> asked;
  gt::navigation_recording recording(asked);
  auto was_asked = [&](const std::string& url) {
    return std::find(asked.begin(), asked.end(), url) != asked.end();
  };
  script(*w, R"JS(
    const f = document.createElement("iframe");
    document.body.appendChild(f);
    window.__probeFrame = f;
    setTimeout(() => { f.src = "https://127.0.0.1:65000/framed"; }, 1500);
    setTimeout(() => { location.href = "https://127.0.0.1:65000/outside"; }, 1600);
    return null;)JS");
  ASSERT_TRUE(gt::wait_until([&] { return was_asked("https://127.0.0.1:65000/outside"); }, 10s))
      << testing_dump(asked);
  ASSERT_TRUE(gt::wait_until([&] { return was_asked("https://127.0.0.1:65000/framed"); }, 10s));
  gt::pump(500ms);
  EXPECT_TRUE(gt::page_address(*w).starts_with("tervala://localhost/")) << gt::page_address(*w);
  EXPECT_EQ(
      script(*w, "const d = window.__probeFrame.contentDocument; return d ? d.URL : 'navigated'"),
      "about:blank");

  // The page origin answers with full headers and a secure context; servers are reachable
  // across origins with the bearer key, and their bodies and event streams arrive as sent.
  auto own = script(*w, R"JS(
    const page = await fetch("/index.html");
    const missing = await fetch("/no-such-file.js");
    return { secure: window.isSecureContext, status: page.status,
             type: page.headers.get("content-type"), missing: missing.status };)JS");
  EXPECT_EQ(own, (nlohmann::json{{"secure", true},
                                 {"status", 200},
                                 {"type", "text/html; charset=utf-8"},
                                 {"missing", 404}}));
  const std::string at = "const origin = '" + server->origin() + "';\n";
  auto ping = script(*w, at + R"JS(
    const r = await fetch(origin + "/api/ping", {
      headers: { Authorization: "Bearer tv-secret", "Content-Type": "application/json" } });
    return await r.json();)JS");
  EXPECT_EQ(ping["authorization"], "Bearer tv-secret");
  EXPECT_EQ(ping["origin"], "tervala://localhost");
  EXPECT_GE(server->preflights(), 1);
  auto parts = script(*w, at + R"JS(
    const reader = (await fetch(origin + "/api/parts")).body.getReader();
    const decoder = new TextDecoder();
    let text = "";
    while (!text.includes("\n")) {
      const { value, done } = await reader.read();
      if (done) return { before: "ended early", text };
      text += decoder.decode(value, { stream: true });
    }
    const before = text;
    await fetch(origin + "/api/ack");
    for (;;) {
      const { value, done } = await reader.read();
      if (done) break;
      text += decoder.decode(value, { stream: true });
    }
    return { before, text };)JS");
  EXPECT_EQ(parts, (nlohmann::json{{"before", "first\n"}, {"text", "first\nsecond\n"}}));
  auto events = script(*w, at + R"JS(
    return await new Promise((resolve, reject) => {
      const source = new EventSource(origin + "/api/stream");
      const got = [];
      source.onmessage = (e) => {
        got.push(JSON.parse(e.data).data);
        if (got.length === 2) { source.close(); resolve(got); }
      };
      source.onerror = () => { source.close(); reject(new Error("the event stream failed")); };
    });)JS");
  EXPECT_EQ(events, (nlohmann::json{1, 2}));

  // The native appearance follows "Client.SetDark" (the page's media query with it).
  script(*w, "await window.__tervala.call('Client.SetDark', true); return null");
  EXPECT_TRUE(gt::wait_until(
      [&] {
        return script(*w, "return matchMedia('(prefers-color-scheme: dark)').matches") == true;
      },
      10s));
  script(*w, "await window.__tervala.call('Client.SetDark', false); return null");
  EXPECT_TRUE(gt::wait_until(
      [&] {
        return script(*w, "return matchMedia('(prefers-color-scheme: dark)').matches") == false;
      },
      10s));

  std::filesystem::create_directories(TERVALA_TEST_SCREENSHOTS);
  EXPECT_TRUE(
      gt::save_screenshot(*w, std::string(TERVALA_TEST_SCREENSHOTS) + "/window-zoom-125.png"));

  // The minimum size is exact, in page pixels too.
  script(*w, "await window.__tervala.call('Client.SetZoom', 100); return null");
  gt::move_resize(*w, 120, 90, 300, 200);
  ASSERT_TRUE(gt::wait_until(
      [&] {
        auto g = gt::window_geometry(*w);
        return g.x == 120 && g.y == 90 && g.width == 780 && g.height == 540;
      },
      10s))
      << "geometry " << gt::window_geometry(*w).width << "x" << gt::window_geometry(*w).height;
  ASSERT_TRUE(gt::wait_until([&] { return script(*w, "return window.innerWidth") == 780; }, 10s));
  EXPECT_EQ(script(*w, "return window.innerHeight"), 540);

  // A click on a link to another site opens the system browser; a mail link opens nothing; a
  // link in a sandboxed frame opens nothing either, even with no page policy for frames. The
  // page stays where it is.
  script(*w, R"JS(
    for (const [id, href, top] of [["probe-mail", "mailto:ops@example.com", 120],
                                   ["probe-link", "https://example.com/docs?x=1", 260]]) {
      const a = document.createElement("a");
      a.id = id;
      a.href = href;
      a.textContent = id;
      a.style.cssText = `position:fixed;left:0;top:${top}px;width:300px;height:100px;display:block;z-index:2147483647;background:#fff`;
      document.body.appendChild(a);
    }
    const frame = document.createElement("iframe");
    frame.sandbox = "allow-scripts";
    frame.style.cssText = "position:fixed;left:0;top:400px;width:300px;height:100px;border:0;z-index:2147483647";
    frame.srcdoc = `<body style="margin:0">
      <a href="https://example.com/framed-link" onclick="parent.postMessage('link', '*')" style="display:block;height:50vh;background:#eef">framed</a>
      <a href="https://example.com/framed-popup" onclick="parent.postMessage('popup', '*')" target="_blank" style="display:block;height:50vh;background:#fee">popup</a>`;
    window.__frameClicks = [];
    addEventListener("message", (e) => { if (e.source === frame.contentWindow) window.__frameClicks.push(e.data); });
    document.body.appendChild(frame);
    await new Promise((resolve) => frame.addEventListener("load", resolve, { once: true }));
    return null;)JS");
  gt::pump(200ms);
  gt::click(*w, 150, 475);
  ASSERT_TRUE(gt::wait_until(
      [&] { return script(*w, "return window.__frameClicks.join()") == "popup"; }, 10s));
  gt::click(*w, 150, 425);
  ASSERT_TRUE(gt::wait_until(
      [&] { return script(*w, "return window.__frameClicks.join()") == "popup,link"; }, 10s));
  gt::click(*w, 150, 170);
  gt::click(*w, 150, 310);
  const auto opened = home->root() / "opened.txt";
  ASSERT_TRUE(gt::wait_until(
      [&] { return read_text(opened).find("https://example.com/docs?x=1") != std::string::npos; },
      15s))
      << "the browser was not asked to open the link: '" << read_text(opened) << "'";
  gt::pump(500ms);
  EXPECT_TRUE(was_asked("mailto:ops@example.com")) << "the mail link was not clicked";
  EXPECT_TRUE(was_asked("https://example.com/framed-link")) << "the framed link was not clicked";
  EXPECT_EQ(read_text(opened), "https://example.com/docs?x=1\n");
  EXPECT_TRUE(gt::page_address(*w).starts_with("tervala://localhost/")) << gt::page_address(*w);

  // Closing the window keeps the application; activating it opens a window where the last was.
  w->close();
  ASSERT_TRUE(gt::wait_until([&] { return gt::windows(shell).empty(); }, 10s));
  EXPECT_FALSE(gt::quitting(shell));
  auto saved = load_window_state(window_state_path(home->state(), "Tervala", "workspace"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(*saved, (window_state{120, 90, 780, 540, false, false}));

  gt::activate(shell);
  ASSERT_TRUE(gt::wait_until([&] { return gt::windows(shell).size() == 1; }, 10s));
  auto again = gt::windows(shell).front();
  ASSERT_TRUE(gt::wait_until(
      [&] {
        auto g = gt::window_geometry(*again);
        return g.x == 120 && g.y == 90 && g.width == 780 && g.height == 540;
      },
      10s));
  ASSERT_TRUE(gt::wait_until([&] { return gt::page_loaded(*again); }, 30s));
  // The page starts afresh with its storage intact: the zoom it stored comes back.
  EXPECT_EQ(script(*again, "return localStorage.getItem('tv.client.zoom')"), "100");
  gt::activate(shell);
  gt::pump(300ms);
  EXPECT_EQ(gt::windows(shell).size(), 1u) << "activation with a visible window opens nothing";

  // A widget frame as the sandbox host makes it, under the policy the host adds to the page:
  // the inline document still loads and its code runs (eval included), but it has no bridge,
  // and its attempt to navigate itself to an outside address is refused before anything loads,
  // without asking the browser.
  auto widget = script(*again, R"JS(
    const policy = document.createElement("meta");
    policy.httpEquiv = "Content-Security-Policy";
    policy.content = "frame-src 'none'";
    document.head.appendChild(policy);
    const frame = document.createElement("iframe");
    frame.title = "自定义组件";
    frame.sandbox = "allow-scripts";
    frame.referrerPolicy = "no-referrer";
    frame.allow = "camera 'none'; microphone 'none'; geolocation 'none'; clipboard-read 'none'; clipboard-write 'none'; fullscreen 'none'";
    frame.srcdoc = `<!doctype html><html lang="zh-CN"><head>
      <meta http-equiv="Content-Security-Policy" content="default-src 'none'; script-src 'unsafe-inline' 'unsafe-eval'; style-src 'unsafe-inline'; connect-src 'none'; form-action 'none'; base-uri 'none'; frame-src 'none'; worker-src 'none'">
      <meta http-equiv="x-dns-prefetch-control" content="off"></head><body><div id="root"></div><script>
      const report = (m) => parent.postMessage(m, "*");
      const h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tervala;
      const reply = h ? h.postMessage(JSON.stringify({ method: "Client.SetZoom", args: [80] }))
        .then(() => "resolved", (e) => String((e && e.message) || e)) : Promise.resolve("no handler");
      reply.then((r) => {
        report({ step: "ran", bridge: typeof window.__tervala, reply: r, evaluated: new Function("return 41 + 1")() });
        setTimeout(() => { location.href = "https://127.0.0.1:65000/widget-escape"; }, 1500);
        setTimeout(() => report({ step: "still here" }), 3000);
      });
    <\/script></body></html>`;
    const steps = [];
    window.__widgetSteps = steps;
    addEventListener("message", (e) => { if (e.source === frame.contentWindow) steps.push(e.data); });
    document.body.appendChild(frame);
    while (steps.length === 0) await new Promise((r) => setTimeout(r, 50));
    return steps[0];)JS");
  EXPECT_EQ(widget["step"], "ran") << widget.dump();
  EXPECT_EQ(widget["bridge"], "undefined");
  EXPECT_NE(widget["reply"], "resolved") << widget.dump();
  EXPECT_EQ(widget["evaluated"], 42);
  EXPECT_TRUE(gt::wait_until(
      [&] { return script(*again, "return window.__widgetSteps.length") == 2; }, 10s));
  EXPECT_EQ(script(*again, "return window.__widgetSteps[1].step"), "still here");
  EXPECT_FALSE(was_asked("https://127.0.0.1:65000/widget-escape")) << testing_dump(asked);
  EXPECT_EQ(read_text(opened), "https://example.com/docs?x=1\n");
  EXPECT_DOUBLE_EQ(gt::zoom_level(*again), 1.0);
}

// Whatever listens on port 80 of the loopback address answers for the loopback page host, which
// the navigation policy lets the window load. A page there is not the client's: it gets no
// bridge, and even a message carrying the bridge token is refused.
void check_foreign_page(gtk_shell& shell, const testing::loopback_server& elsewhere) {
  ASSERT_TRUE(gt::wait_until([&] { return gt::windows(shell).size() == 1; }, 20s));
  auto w = gt::windows(shell).front();
  ASSERT_TRUE(gt::wait_until([&] { return gt::page_loaded(*w); }, 30s)) << "the page never loaded";
  EXPECT_EQ(script(*w, "return typeof window.__tervala"), "object");
  // Later than a second after the test's own script, so not a user's navigation.
  script(*w,
         "setTimeout(() => { location.href = 'http://tervala.localhost/'; }, 1500); return null");
  ASSERT_TRUE(gt::wait_until(
      [&] {
        return gt::page_address(*w) == "http://tervala.localhost/" && gt::page_loaded(*w) &&
               script(*w, "return document.title") == "Elsewhere";
      },
      20s))
      << "the window did not load the loopback page host: " << gt::page_address(*w);
  EXPECT_GE(elsewhere.pages(), 1);

  EXPECT_EQ(script(*w, "return typeof window.__tervala"), "undefined");
  const double zoom = gt::zoom_level(*w);
  // Even with the token (as if it had leaked), a call from there is refused.
  const std::string token = gt::bridge_token(shell);
  const std::pair<const char*, nlohmann::json> calls[] = {
      {"Client.SetZoom", nlohmann::json::array({90})},
      {"Client.Update", nlohmann::json::array({"check"})}};
  for (const auto& [method, args] : calls) {
    const std::string message =
        nlohmann::json{{"token", token}, {"method", method}, {"args", args}}.dump();
    const std::string answer = rejection(*w, "window.webkit.messageHandlers.tervala.postMessage(" +
                                                 nlohmann::json(message).dump() + ")");
    contains(answer, "call refused");
  }
  gt::pump(300ms);
  EXPECT_DOUBLE_EQ(gt::zoom_level(*w), zoom);
}

TEST(window_bridge, the_page_reaches_client_and_nothing_else_does) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  // Its own identifier, so a running copy of the client cannot take the activation.
  testing::loopback_server loopback;
  server = &loopback;
  gtk_shell shell(gtk_shell_config{"Tervala", "dev.tervala.client.test"});
  gt::after_ready(shell, [&] {
    check_window(shell);
    shell.quit();
  });
  auto run = start(shell, embedded_front_end(), nullptr);
  EXPECT_TRUE(run) << run.error().message;
}

TEST(window_bridge, a_page_on_the_loopback_page_host_gets_no_bridge) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  std::unique_ptr<testing::loopback_server> elsewhere;
  try {
    elsewhere = std::make_unique<testing::loopback_server>(80);
  } catch (const std::exception& e) {
    GTEST_SKIP() << "cannot serve the loopback page host (port 80 needs root or a free port): "
                 << e.what();
  }
  int update_calls = 0;
  gtk_shell shell(gtk_shell_config{"Tervala", "dev.tervala.client.test-foreign"});
  gt::after_ready(shell, [&] {
    check_foreign_page(shell, *elsewhere);
    shell.quit();
  });
  auto run = start(shell, embedded_front_end(), [&](const std::string&) {
    ++update_calls;
    return nlohmann::json::object();
  });
  EXPECT_TRUE(run) << run.error().message;
  EXPECT_EQ(update_calls, 0) << "the page elsewhere reached Client.Update";
}

}  // namespace
}  // namespace tervala

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Set before GLib reads them: the test writes its window state and web storage here.
  tervala::testing::scratch_home scratch;
  scratch.apply();
  tervala::testing::install_recording_browser(scratch, {"http", "https", "mailto"});
  tervala::home = &scratch;
  return RUN_ALL_TESTS();
}
