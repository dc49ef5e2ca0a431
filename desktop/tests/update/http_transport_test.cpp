/*
 * Runs the HTTP client against a loopback server, and against a separate probe program for name
 * lookups that hang. The server tests register a route, call get, and then read the body through
 * update::read_up_to. Since get returns before the body has arrived, a failure can appear either
 * in its result or later in a read. The last test checks the choice of proxy through environment
 * variables and sends no request.
 */
#include "http_transport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <thread>

#include "mirror_server.h"
#include "streams.h"

namespace tervala::http {
namespace {

using testing::mirror_server;
using testing::reply;

TEST(HttpTransport, StreamsTheBodyAsItArrives) {
  mirror_server server;
  std::string body(3 << 20, 'a');
  // The 26 letters do not divide 1 MiB evenly: index 1048576 leaves a remainder of 22 and holds
  // 'w', not 'a'. A part that is repeated or shifted by 1 MiB therefore shows up in the
  // comparison.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
  reply r = reply::file(body);
  r.hold_after = 1 << 20;  // the server stops here until the client has read the first part
  server.route("/big", r);
  transport client;
  auto response = client.get(context::background(), server.base() + "/big");
  ASSERT_TRUE(response.ok());
  EXPECT_EQ(response->content_length, static_cast<std::int64_t>(body.size()));
  // Asks for just the amount sent before the hold. A larger request would wait for bytes that come
  // after release_hold below.
  auto first = update::read_up_to(*response->body, 1 << 20);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(*first, body.substr(0, 1 << 20));
  server.release_hold();
  auto rest = update::read_up_to(*response->body, body.size());
  ASSERT_TRUE(rest.ok());
  EXPECT_EQ(*first + *rest, body);
}

TEST(HttpTransport, CancellingTheContextEndsABodyRead) {
  mirror_server server;
  reply r = reply::file(std::string(1 << 20, 'z'));
  r.hold_after = 1000;
  server.route("/stall", r);
  auto ctx = context::with_cancel(context::background());
  transport client;
  auto response = client.get(ctx, server.base() + "/stall");
  // The response arrives before the cancel, so the error checked at the end comes from reading the
  // body.
  ASSERT_TRUE(response.ok());
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ctx->cancel();
  });
  auto all = update::read_up_to(*response->body, 1 << 20);
  // The thread is joined before the first check that can return, because destroying a std::thread
  // that is still joinable ends the process.
  canceller.join();
  ASSERT_FALSE(all.ok());
  EXPECT_EQ(all.error().code, errors::cancelled);
}

TEST(HttpTransport, FollowsRedirectsByDefaultAndNamesStatusLines) {
  mirror_server server;
  server.route("/a", reply::redirect("/b", 301));
  server.route("/b", reply::file("here"));
  reply bare = reply::error(503, "");
  server.route("/busy", bare);
  transport client;
  auto got = client.get(context::background(), server.base() + "/a");
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(*update::read_up_to(*got->body, 100), "here");
  auto busy = client.get(context::background(), server.base() + "/busy");
  // An error status is still a successful request at this level; judging the status is left to the
  // caller.
  ASSERT_TRUE(busy.ok());
  EXPECT_EQ(busy->status_text, "503 Service Unavailable");  // filled in when the line has none
}

struct probe_run {
  int exit = -1;
  std::string output;
};

// Joins the probe's error output to its normal output, so a failed run explains itself in the
// test's message. If the pipe cannot be opened, exit stays -1.
probe_run run_silent_resolver_probe(const std::string& mode, int ms) {
  std::string command = std::string("'") + TERVALA_SILENT_RESOLVER_PROBE + "' " + mode + " " +
                        std::to_string(ms) + " 2>&1";
  probe_run run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buf[256];
  while (std::fgets(buf, sizeof buf, pipe)) run.output += buf;
  int st = ::pclose(pipe);
  if (WIFEXITED(st)) run.exit = WEXITSTATUS(st);
  return run;
}

// A lookup that is never answered keeps libcurl's resolver thread busy for the resolver's whole
// bound (ten seconds here); neither a cancel nor a deadline may wait for it.
TEST(HttpTransport, CancelAndDeadlineEndARequestWhoseNameLookupHangs) {
  struct case_t {
    const char* mode;
    int after_ms;
    const char* code;
    int bound_ms;
  };
  const case_t cases[] = {
      {"cancel", 500, errors::cancelled, 3000},
      {"deadline", 2000, errors::timeout, 5000},
  };
  for (const auto& c : cases) {
    auto run = run_silent_resolver_probe(c.mode, c.after_ms);
    // Exit code 77 means skipped, a common convention among test programs, and the probe's output
    // is given as the reason.
    if (run.exit == 77) GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exit, 0) << c.mode << ": " << run.output;
    std::istringstream line(run.output);
    std::string code;
    long ms = -1;
    line >> code >> ms;
    std::cout << c.mode << " after " << c.after_ms << " ms: " << code << " in " << ms << " ms\n";
    EXPECT_EQ(code, c.code) << c.mode;
    // The two bounds frame the time: a cancel after 500 ms must end the request between 400 and
    // 3000 ms, a deadline of 2000 ms between 1900 and 5000 ms. Both upper bounds lie well below
    // the resolver's ten seconds.
    EXPECT_GE(ms, c.after_ms - 100) << c.mode << ": the lookup did not hang";
    EXPECT_LT(ms, c.bound_ms) << c.mode << ": returned only when the lookup gave up";
  }
}

TEST(HttpTransport, ProxyFollowsTheSystemSettingsButNeverForLoopback) {
  // GIO reads the usual variables when no desktop proxy settings are present.
  setenv("http_proxy", "http://127.0.0.1:3128", 1);
  setenv("no_proxy", "", 1);
  EXPECT_EQ(proxy_for("http://127.0.0.1:8080/x"), "");
  EXPECT_EQ(proxy_for("http://localhost/x"), "");
  std::string remote = proxy_for("http://releases.example.invalid/x");
  // The variables belong to the whole process, so they are cleared before later tests can see
  // them.
  unsetenv("http_proxy");
  unsetenv("no_proxy");
  EXPECT_EQ(remote, "http://127.0.0.1:3128");
}

}  // namespace
}  // namespace tervala::http
