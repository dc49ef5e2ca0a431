/*
 * Drives release_source against a loopback server that plays three mirrors. A test publishes
 * routes, adjusts the settings, makes a source from them, calls manifest until a mirror gives an
 * acceptable document, and then opens the archive and reads it. The source keeps its place in the
 * list of mirrors and the accepted document between calls, so version, size, selected and open
 * depend on the manifest call before them. Archive errors can appear at open or while reading, and
 * the tests look at both.
 */
#include <gtest/gtest.h>

#include <thread>

#include "errors.h"
#include "release_test_support.h"
#include "streams.h"

namespace tervala::update {
namespace {

using testing::loopback_mirrors;
using testing::reply;

// 10000 bytes that begin with the two gzip magic bytes and go on with filler. This is no real
// archive, and it need not be: the source checks the start and the length and does not unpack.
const std::string gz_body = std::string("\x1f\x8b", 2) + std::string(9998, 'x');

context_ptr bg() {
  return context::background();
}

// Reads to the end of the stream. The limit of 1 GiB is far above the 128 MiB a manifest may
// announce, so it does not cut off a body here.
result<std::string> read_all(byte_stream& s) {
  return read_up_to(s, std::size_t{1} << 30);
}

TEST(ReleaseSource, ManifestRules) {
  loopback_mirrors m;
  // Gives the text of a good manifest after one change, so a refused case points at that change.
  auto doc = [&](auto change) {
    auto d = m.manifest("0.1.20", 1000);
    change(d);
    return d.dump();
  };
  // Adds spaces before the closing brace, which keeps the JSON valid while bringing it to exactly
  // the wanted length. The total must not be below the text's own length, as the unsigned
  // subtraction would wrap.
  auto padded = [&](std::size_t total) {
    std::string text = m.manifest("0.1.20", 1000).dump();
    text.insert(text.size() - 1, std::string(total - text.size(), ' '));
    return text;
  };
  struct rule_case {
    std::string name;
    reply r;
    bool accepted;
  };
  // The manifest limit is inclusive at 65536 bytes. The URL has to be the canonical one on the
  // download server even when a code host delivers the manifest. An HTML content type is refused
  // although the body itself is a good manifest.
  std::vector<rule_case> cases = {
      {"good", reply::file(doc([](auto&) {})), true},
      {"65536 bytes", reply::file(padded(65536)), true},
      {"65537 bytes", reply::file(padded(65537)), false},
      {"size 0", reply::file(doc([](auto& d) { d["size"] = 0; })), false},
      {"size 1", reply::file(doc([](auto& d) { d["size"] = 1; })), true},
      {"size 134217728", reply::file(doc([](auto& d) { d["size"] = 134217728; })), true},
      {"size 134217729", reply::file(doc([](auto& d) { d["size"] = 134217729; })), false},
      {"version v0.1.20", reply::file(m.manifest("v0.1.20", 1000).dump()), false},
      {"version 0.1.20-beta", reply::file(m.manifest("0.1.20-beta", 1000).dump()), false},
      {"version 0.1", reply::file(m.manifest("0.1", 1000).dump()), false},
      {"version 1000.0.0", reply::file(m.manifest("1000.0.0", 1000).dump()), false},
      {"url on a code host",
       reply::file(doc([&](auto& d) { d["url"] = m.server.base() + m.archive_path(1, "0.1.20"); })),
       false},
      {"signature of 63 bytes",
       reply::file(doc([](auto& d) { d["signature"] = std::string(84, 'A'); })), false},
      {"signature of 64 bytes",
       reply::file(doc([](auto& d) { d["signature"] = std::string(86, 'B') + "=="; })), true},
      {"signature of 65 bytes",
       reply::file(doc([](auto& d) { d["signature"] = std::string(87, 'A') + "="; })), false},
      {"HTML with status 200", reply::file(doc([](auto&) {}), "text/html; charset=utf-8"), false},
      {"status 404", reply::error(404, "Not Found"), false},
      {"not JSON", reply::file("<xml/>"), false},
      {"member names in capitals",
       reply::file(R"({"VERSION":"0.1.20","URL":")" + m.canonical_url("0.1.20") +
                   R"(","SIZE":1000,"SIGNATURE":")" + testing::any_signature + R"("})"),
       true},
  };
  for (auto& c : cases) {
    m.server.route(m.manifest_path(1), c.r);
    // A new source for each case, because one that has already asked a mirror goes on to the next.
    auto source = m.source();
    auto got = source->manifest(bg(), false);
    EXPECT_EQ(got.ok(), c.accepted) << c.name;
    if (got.ok()) {
      auto json = nlohmann::json::parse(*read_all(**got));
      EXPECT_EQ(json["version"], "0.1.20") << c.name;
      // The stream holds the normalised document, not the mirror's own bytes: the case with
      // capital names sends four members and still yields six.
      EXPECT_EQ(json.size(), 6u) << c.name;
      EXPECT_EQ(source->selected(), m.settings.codehost_1) << c.name;
    } else {
      // The message is the same whatever the reason, so a caller cannot tell a refused manifest
      // from a missing one.
      EXPECT_EQ(got.error().message, "no client update manifest available") << c.name;
    }
  }
}

TEST(ReleaseSource, AsksTheMirrorsInTheOrderOfTheZone) {
  struct zone_case {
    // The offset is in seconds. Of the cases below, 28800, which is UTC+8, puts the second code
    // host first; half an hour more already gives the usual order.
    long offset;
    std::vector<int> order;
  };
  for (auto [offset, order] :
       {zone_case{28800, {2, 1, 3}}, zone_case{3600, {1, 2, 3}}, zone_case{0, {1, 2, 3}},
        zone_case{-28800, {1, 2, 3}}, zone_case{28800 + 1800, {1, 2, 3}}}) {
    // Nothing is published, so each mirror fails in turn and the request list shows the complete
    // order.
    loopback_mirrors m;
    m.settings.utc_offset = offset;
    auto got = m.source()->manifest(bg(), false);
    ASSERT_FALSE(got.ok());
    std::vector<std::string> expected;
    for (int mirror : order) expected.push_back(m.manifest_path(mirror));
    EXPECT_EQ(m.server.requests(), expected) << "offset " << offset;
  }
}

TEST(ReleaseSource, EachCallGoesOnFromTheNextMirror) {
  loopback_mirrors m;
  // The first acceptable manifest is returned even though a later mirror has a newer version.
  // Comparing versions and asking again is up to the caller.
  m.publish(1, m.manifest("0.1.19", 10));
  m.publish(3, m.manifest("0.1.20", 20));
  auto source = m.source();
  auto first = source->manifest(bg(), false);
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(source->version(), "0.1.19");
  EXPECT_TRUE(source->has_remaining());
  auto second = source->manifest(bg(), false);  // mirror 2 answers 404, mirror 3 gives 0.1.20
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(source->version(), "0.1.20");
  EXPECT_EQ(source->size(), 20);
  EXPECT_EQ(source->selected(), m.server.base() + "/dl/clients");
  EXPECT_FALSE(source->has_remaining());
  // Once the list is used up, a further call reports an error and does not start over from the
  // first mirror.
  EXPECT_EQ(source->manifest(bg(), false).error().message, "no client update manifest available");
}

TEST(ReleaseSource, RequiredVersionSkipsOtherVersions) {
  loopback_mirrors m;
  // The first mirror offers a newer version, but not the required one, so the same call passes it
  // over and takes the second.
  m.publish(1, m.manifest("0.1.21", 10));
  m.publish(2, m.manifest("0.1.20", 10));
  auto source = m.source();
  source->set_required_version("0.1.20");
  ASSERT_TRUE(source->manifest(bg(), false).ok());
  EXPECT_EQ(source->selected(), m.settings.codehost_2);
}

TEST(ReleaseSource, SendsAcceptEncodingIdentityAndNamesTheStatusOnFailure) {
  loopback_mirrors m;
  m.server.route("/gone", reply::error(410, "Gone"));
  // A web page with status 200 is no release. The content type is matched regardless of case, and
  // the message still quotes the status line, here 200 OK.
  m.server.route("/page", reply::file("<html></html>", "TEXT/HTML"));
  auto source = m.source();
  auto gone = source->get(bg(), m.server.base() + "/gone");
  ASSERT_FALSE(gone.ok());
  EXPECT_EQ(gone.error().message, "release unavailable: 410 Gone");
  auto page = source->get(bg(), m.server.base() + "/page");
  ASSERT_FALSE(page.ok());
  EXPECT_EQ(page.error().message, "release unavailable: 200 OK");
  // Asking for identity keeps a server from compressing the transfer, which would make its length
  // differ from the announced size.
  auto headers = m.server.request_headers("/gone");
  EXPECT_NE(std::find(headers.begin(), headers.end(), "Accept-Encoding: identity"), headers.end());
}

TEST(ReleaseSource, RedirectsOnlyToHttpsWithoutUserInformationAndAtMostFive) {
  loopback_mirrors m(false);
  testing::mirror_server secure(true);
  // The HTTPS server's certificate comes from its own authority, so the source needs this file to
  // accept the connection. It is set before m.source() is called.
  m.settings.ca_file = secure.ca_file();
  std::string doc = m.manifest("0.1.20", 10).dump();
  secure.route("/manifest", reply::file(doc));
  // /hopN redirects N more times before the manifest.
  for (int n = 1; n <= 5; ++n)
    secure.route(
        "/hop" + std::to_string(n),
        reply::redirect(secure.base() + (n == 1 ? "/manifest" : "/hop" + std::to_string(n - 1))));
  // Places user information right after the scheme, leaving host and port as they are, so this
  // address would reach the same server.
  std::string user_base = secure.base();
  user_base.insert(std::string("https://").size(), "user:secret@");
  struct redirect_case {
    std::string name;
    std::string target;
    bool accepted;
  };
  // /start is a redirect itself and has to be counted: by way of /hop3 there are 1 + 3 = 4, by way
  // of /hop4 five, which is the limit, and by way of /hop5 six.
  const std::vector<redirect_case> cases = {
      {"to https", secure.base() + "/manifest", true},
      {"four redirects", secure.base() + "/hop3", true},
      {"five redirects", secure.base() + "/hop4", true},
      {"six redirects", secure.base() + "/hop5", false},
      {"to http", m.server.base() + "/plain", false},
      {"with user information", user_base + "/manifest", false},
      {"to another scheme", "ftp://127.0.0.1/manifest", false},
  };
  // The plain address does have a good document, so the refusal is due to the scheme and not to a
  // missing page.
  m.server.route("/plain", reply::file(doc));
  for (const auto& c : cases) {
    // Replaces the route of the case before, so the first step is the same plain address each
    // time.
    m.server.route("/start", reply::redirect(c.target));
    auto got = m.source()->get(bg(), m.server.base() + "/start");
    EXPECT_EQ(got.ok(), c.accepted) << c.name;
    if (!got.ok()) {
      EXPECT_EQ(got.error().message, "invalid release redirect") << c.name;
    }
  }
  EXPECT_EQ(m.server.count("/plain"), 0);  // the refused target is never asked
}

TEST(ReleaseSource, SlowMirrorIsLeftAfterItsAttemptDeadline) {
  loopback_mirrors m;
  m.settings.attempt_timeout = std::chrono::milliseconds(200);
  reply slow = reply::file(m.manifest("0.1.21", 10).dump());
  // The delay is far longer than the 200 ms for an attempt, so the test finishes quickly only if
  // the deadline ends the wait.
  slow.header_delay = std::chrono::seconds(100);
  m.server.route(m.manifest_path(1), slow);
  m.publish(2, m.manifest("0.1.20", 10));
  auto source = m.source();
  ASSERT_TRUE(source->manifest(bg(), false).ok());
  EXPECT_EQ(source->version(), "0.1.20");
}

TEST(ReleaseSource, HeaderWaitAndRequestLimitEndRequests) {
  loopback_mirrors m;
  // This limit covers the wait for the response headers, and running into it gives the transport's
  // timeout code.
  m.settings.header_timeout = std::chrono::milliseconds(150);
  reply slow_headers = reply::file("late");
  slow_headers.header_delay = std::chrono::seconds(100);
  m.server.route("/late", slow_headers);
  auto late = m.source()->get(bg(), m.server.base() + "/late");
  ASSERT_FALSE(late.ok());
  EXPECT_EQ(late.error().code, http::errors::timeout);

  // This limit covers the whole request, body included.
  m.settings.request_timeout = std::chrono::milliseconds(300);
  m.publish(3, m.manifest("0.1.20", static_cast<std::int64_t>(gz_body.size())));
  reply dribble = reply::file(gz_body);
  // The headers and the first 100 of 10000 bytes come at once, followed by a long pause. Opening
  // therefore succeeds and the limit strikes while reading, where it is reported as interrupted
  // and not as a timeout.
  dribble.chunk = 100;
  dribble.chunk_delay = std::chrono::seconds(100);
  m.server.route(m.archive_path(3, "0.1.20"), dribble);
  auto source = m.source();
  ASSERT_TRUE(source->manifest(bg(), false).ok());
  auto body = source->open(bg(), m.canonical_url("0.1.20"));
  ASSERT_TRUE(body.ok());
  auto all = read_all(**body);
  ASSERT_FALSE(all.ok());
  EXPECT_EQ(all.error().code, errors::interrupted);
}

TEST(ReleaseSource, CancellingTheContextEndsAWaitingRequest) {
  loopback_mirrors m;
  reply slow = reply::file("x");
  slow.header_delay = std::chrono::seconds(100);
  m.server.route(m.manifest_path(1), slow);
  auto ctx = context::with_cancel(bg());
  // Waits until the server has seen a request before cancelling, so the cancel meets a source that
  // is waiting for headers and not one that has yet to start.
  std::thread canceller([&] {
    while (m.server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ctx->cancel();
  });
  auto source = m.source();
  auto got = source->manifest(ctx, false);
  // Joined before the checks, since an early return with a joinable thread would end the process.
  canceller.join();
  ASSERT_FALSE(got.ok());
  // A cancel keeps its own code and is not turned into the message for having no manifest.
  EXPECT_EQ(got.error().code, errors::cancelled);
  EXPECT_EQ(m.server.requests().size(), 1u);  // the other mirrors are not asked
}

// Separates what open finds from what reading finds. When open_ok is false there is no body, and
// read_ok is not looked at.
struct archive_case {
  std::string name;
  reply r;
  bool open_ok;
  bool read_ok;
};

TEST(ReleaseSource, ArchiveBodyChecksStartLengthAndEnd) {
  loopback_mirrors m;
  auto with = [&](auto change) {
    reply r = reply::file(gz_body);
    change(r);
    return r;
  };
  // The manifest announces 10000 bytes. A length header of 10001 or 9999 contradicts that and is
  // refused at open. Without the header open has nothing to compare, so a body cut at 5000 bytes
  // is found out when it ends too early. A wrong first byte is refused at open, which means that
  // open already looks at the start of the body.
  std::vector<archive_case> cases = {
      {"whole", with([](reply&) {}), true, true},
      {"no length header", with([](reply& r) { r.omit_length = true; }), true, true},
      {"length one byte more",
       with([](reply& r) { r.content_length = static_cast<long long>(gz_body.size()) + 1; }), false,
       false},
      {"length one byte less",
       with([](reply& r) { r.content_length = static_cast<long long>(gz_body.size()) - 1; }), false,
       false},
      {"cut half-way", with([](reply& r) { r.drop_after = gz_body.size() / 2; }), true, false},
      {"cut half-way, no length", with([](reply& r) {
         r.drop_after = gz_body.size() / 2;
         r.omit_length = true;
       }),
       true, false},
      {"not gzip", with([](reply& r) { r.body[0] = 'P'; }), false, false},
      {"status 404", reply::error(404, "Not Found"), false, false},
      {"HTML page", with([](reply& r) { r.content_type = "text/html"; }), false, false},
  };
  for (auto& c : cases) {
    m.publish(1, m.manifest("0.1.20", static_cast<std::int64_t>(gz_body.size())));
    m.server.route(m.archive_path(1, "0.1.20"), c.r);
    auto source = m.source();
    ASSERT_TRUE(source->manifest(bg(), false).ok()) << c.name;
    auto body = source->open(bg(), m.canonical_url("0.1.20"));
    EXPECT_EQ(body.ok(), c.open_ok) << c.name;
    if (!body.ok()) {
      // A missing archive, a web page, a wrong length and a wrong start all give the same code and
      // message.
      EXPECT_EQ(body.error().code, errors::interrupted) << c.name;
      EXPECT_EQ(body.error().message, "interrupted release download") << c.name;
      continue;
    }
    auto all = read_all(**body);
    EXPECT_EQ(all.ok(), c.read_ok) << c.name;
    if (all.ok()) {
      EXPECT_EQ(*all, gz_body) << c.name;
    } else {
      // A short body must end in an error. If it looked like a normal end, the caller would take
      // half an archive for a whole one.
      EXPECT_EQ(all.error().code, errors::interrupted) << c.name;
    }
  }
}

TEST(ReleaseSource, ArchiveComesFromTheMirrorThatGaveTheManifest) {
  for (int mirror : {1, 2, 3}) {
    loopback_mirrors m;
    // One mirror alone has the release, so for the third the source first has to get past two that
    // answer without a manifest.
    m.publish_release(mirror, "0.1.20", gz_body);
    auto source = m.source();
    ASSERT_TRUE(source->manifest(bg(), false).ok());
    // The caller passes the canonical address on the download server, whichever mirror was chosen.
    // The source translates it to the archive path of that mirror, as the count below shows.
    auto body = source->open(bg(), m.canonical_url("0.1.20"));
    ASSERT_TRUE(body.ok()) << mirror;
    EXPECT_EQ(*read_all(**body), gz_body);
    EXPECT_EQ(m.server.count(m.archive_path(mirror, "0.1.20")), 1) << mirror;
  }
}

TEST(ReleaseSource, OpensOnlyTheCanonicalArchiveOfTheAcceptedVersion) {
  loopback_mirrors m;
  m.publish_release(1, "0.1.20", gz_body);
  auto source = m.source();
  // Before a manifest is accepted there is no version to match, so even the right address is
  // refused.
  auto early = source->open(bg(), m.canonical_url("0.1.20"));
  ASSERT_FALSE(early.ok());
  EXPECT_EQ(early.error().message, "unexpected archive");
  ASSERT_TRUE(source->manifest(bg(), false).ok());
  // Three near misses: another version, the mirror's own address for the right archive, and the
  // canonical address with a query added. The address must match as a whole.
  for (const std::string& address :
       {m.canonical_url("0.1.21"), m.server.base() + m.archive_path(1, "0.1.20"),
        m.canonical_url("0.1.20") + "?x"}) {
    auto got = source->open(bg(), address);
    ASSERT_FALSE(got.ok()) << address;
    EXPECT_EQ(got.error().message, "unexpected archive") << address;
  }
  // The refusals happen before any request for the archive goes out.
  EXPECT_EQ(m.server.count(m.archive_path(1, "0.1.20")), 0);
}

TEST(ReleaseSource, ArchiveNameAndDefaults) {
  auto source = release_source::new_source(default_release_settings());
  // The target macro is a string literal, joined to its neighbours at compile time, so the
  // expected name follows the platform the tests are built for.
  EXPECT_EQ(source->archive("0.1.20"), "tervala-0.1.20-" TERVALA_TEST_TARGET ".tar.gz");
  ASSERT_EQ(source->bases().size(), 3u);
  // The download server comes last, after the two code hosts, with its clients folder added to the
  // configured address.
  EXPECT_EQ(source->bases()[2], std::string(TERVALA_TEST_DOWNLOAD_SERVER) + "/clients");
}

}  // namespace
}  // namespace tervala::update
