#include "http_transport.h"

#include <gtest/gtest.h>

#include <cstdlib>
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
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
  reply r = reply::file(body);
  r.hold_after = 1 << 20;  // the server stops here until the client has read the first part
  server.route("/big", r);
  transport client;
  auto response = client.get(context::background(), server.base() + "/big");
  ASSERT_TRUE(response.ok());
  EXPECT_EQ(response->content_length, static_cast<std::int64_t>(body.size()));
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
  ASSERT_TRUE(response.ok());
  std::thread canceller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ctx->cancel();
  });
  auto all = update::read_up_to(*response->body, 1 << 20);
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
  ASSERT_TRUE(busy.ok());
  EXPECT_EQ(busy->status_text, "503 Service Unavailable");  // filled in when the line has none
}

TEST(HttpTransport, ProxyFollowsTheSystemSettingsButNeverForLoopback) {
  // GIO reads the usual variables when no desktop proxy settings are present.
  setenv("http_proxy", "http://127.0.0.1:3128", 1);
  setenv("no_proxy", "", 1);
  EXPECT_EQ(proxy_for("http://127.0.0.1:8080/x"), "");
  EXPECT_EQ(proxy_for("http://localhost/x"), "");
  std::string remote = proxy_for("http://releases.example.invalid/x");
  unsetenv("http_proxy");
  unsetenv("no_proxy");
  EXPECT_EQ(remote, "http://127.0.0.1:3128");
}

}  // namespace
}  // namespace tervala::http
