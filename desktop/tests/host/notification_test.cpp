// Desktop notifications as the page asks for them through "Client.Notify": plain text cut by
// characters, routes of the page root only, at most five a minute with the rest summed up, the
// windows' call for attention, and no call at all from a document elsewhere.
#include <gtest/gtest.h>

#include "client_service.h"
#include "headless/headless_shell.h"
#include "startup.h"

namespace tervala {
namespace {

using namespace std::chrono_literals;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "磁", three bytes, counts
// as one. The answer is a number of characters only for text that is valid UTF-8, which is why the
// long-text test checks valid_utf8 on the same output first.
std::size_t characters(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

// Valid UTF-8 throughout: what a D-Bus string must be.
bool valid_utf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the sequence: 0xF0 >> 3 is 30, so four bytes. A
    // continuation byte in this place, such as 0x80, matches no pattern and gives 0, which ends
    // the check.
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // The length is held against the end of the string before the loop below reads s[i + k].
    // "ab\xE7\xA3" stops here: at i = 2 the lead byte asks for three bytes and two are left.
    if (len == 0 || i + len > s.size()) return false;
    for (int k = 1; k < len; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(len);
  }
  return true;
}

TEST(notification_text, is_plain_valid_text_cut_on_a_character) {
  const std::string han = "磁";  // three bytes
  const std::string emoji = "\xF0\x9F\x94\xA5";
  struct row {
    const char* name;
    std::string in;
    std::size_t limit;
    bool newlines;
    std::string out;
  };
  // Some literals are split because a hex escape takes in whatever hex digits follow: "\x01b"
  // would be the single byte 0x1B. The limit counts characters and includes the ellipsis, so six x
  // at limit 5 give four x and "…". Bytes that form no valid character become one U+FFFD each: ED
  // A0 80 gives three, while in C3 followed by "(" the bracket survives.
  const row rows[] = {
      {"markup stays text", "<b>CPU</b> &amp; <a href='x'>y</a>", 120, false,
       "<b>CPU</b> &amp; <a href='x'>y</a>"},
      {"control characters become spaces",
       "a\x01"
       "b\x1b[31mc\x7f"
       "d\tz",
       120, false, "a b [31mc d z"},
      {"a title keeps no line break", "one\ntwo\r\n", 120, false, "one two  "},
      {"a body keeps its line breaks", "one\ntwo\r\nthree", 400, true, "one\ntwo\nthree"},
      {"C1 controls and line separators",
       "a\xC2\x85"
       "b\xE2\x80\xA8"
       "c",
       120, false, "a b c"},
      {"bidirectional overrides", "evil\xE2\x80\xAEgpj.exe", 120, false, "evil gpj.exe"},
      {"invalid bytes",
       "a\xFF"
       "b\xC3(c\xED\xA0\x80"
       "d\xE0\x80\xAF",
       120, false,
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD(c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
       "d\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a sequence cut short at the end", "ab\xE7\xA3", 120, false, "ab\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"exactly the limit is left whole", std::string(5, 'x'), 5, false, "xxxxx"},
      {"one over is cut with an ellipsis", std::string(6, 'x'), 5, false, "xxxx…"},
      {"three-byte characters count once", han + han + han + han + han + han, 5, false,
       han + han + han + han + "…"},
      {"four-byte characters count once", emoji + emoji + emoji, 2, false, emoji + "…"},
      {"empty", "", 120, false, ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const auto out = plain_notification_text(r.in, r.limit, r.newlines);
    EXPECT_EQ(out, r.out);
    EXPECT_TRUE(valid_utf8(out));
  }
}

TEST(notification_text, a_megabyte_of_anything_comes_out_at_the_limit) {
  std::string mixed;
  while (mixed.size() < (1u << 20)) mixed += "告警\x01<i>\xFF\xF0\x9F\x94\xA5";
  for (const std::size_t limit : {notification_title_limit, notification_body_limit}) {
    // Skipping one or two bytes starts the input inside the three bytes of "告", and skipping three
    // starts it at "警", so both the beginning and the cut meet different alignments.
    for (std::size_t skip = 0; skip < 4; ++skip) {  // cuts falling at every byte of a sequence
      SCOPED_TRACE(testing::Message() << limit << " from byte " << skip);
      const auto out = plain_notification_text(std::string_view(mixed).substr(skip), limit, true);
      EXPECT_TRUE(valid_utf8(out));
      // Equality, not an upper bound: the input is far longer than either limit, so the result
      // must fill the limit exactly, with the ellipsis as its last character.
      EXPECT_EQ(characters(out), limit);
      EXPECT_TRUE(out.ends_with("…"));
    }
  }
}

TEST(notification_route, only_a_route_of_the_page_root_is_kept) {
  // A path that fails the check is replaced as a whole by "/alerts", never repaired. A second
  // slash, a backslash, a space or a control character is enough. The last two rows fix the length
  // bound: 2048 bytes with the slash are kept, 2049 are not.
  const std::pair<std::string, std::string> rows[] = {
      {"/alerts", "/alerts"},
      {"/projects/p%2F1/alerts", "/projects/p%2F1/alerts"},
      {"/", "/"},
      {"/settings?tab=1#x", "/settings?tab=1#x"},
      {"//evil.example/alerts", "/alerts"},
      {"/\\evil.example", "/alerts"},
      {"\\\\evil.example", "/alerts"},
      {"/projects\\..\\x", "/alerts"},
      {"javascript:alert(1)", "/alerts"},
      {"https://evil.example/", "/alerts"},
      {"tervala://localhost/alerts", "/alerts"},
      {"alerts", "/alerts"},
      {"", "/alerts"},
      {"/a b", "/alerts"},
      {"/a\nb", "/alerts"},
      {"/\t/evil", "/alerts"},
      {"/a\xE2\x80\xAE", "/alerts"},
      {"/" + std::string(2047, 'a'), "/" + std::string(2047, 'a')},
      {"/" + std::string(2048, 'a'), "/alerts"},
  };
  for (const auto& [in, out] : rows) {
    // Cut to 40 bytes so that a failure in one of the 2 KB rows stays readable.
    SCOPED_TRACE(in.substr(0, 40));
    EXPECT_EQ(notification_route(in), out);
  }
}

// The second argument matters only when the tag is empty. A short plain tag appears in the id
// after "tag-"; the long or odd ones here get an id of 21 characters that still depends on the
// whole tag, as one more "y" at the very end changes it.
TEST(notification_id, names_a_tag_stably_and_an_untagged_one_freshly) {
  EXPECT_EQ(notification_id("al_9-x", "n1"), "tag-al_9-x");
  EXPECT_EQ(notification_id("", "n7"), "n7");
  const std::string odd = "<告警> " + std::string(100000, 'x');
  EXPECT_EQ(notification_id(odd, "n1"), notification_id(odd, "n2"));  // a repeat replaces
  EXPECT_NE(notification_id(odd, "n1"), notification_id(odd + "y", "n1"));
  EXPECT_EQ(notification_id(odd, "n1").size(), 5u + 16u);
  EXPECT_NE(notification_id(std::string(65, 'a'), "n1"), "tag-" + std::string(65, 'a'));
}

class notify_test : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(start(shell, page_root{index}, nullptr));
    // A failed assertion here keeps the test body from running, so the tests may use `window` and
    // `page` without checking them. The count comes before front(), which needs a window to be
    // there.
    ASSERT_EQ(shell.windows().size(), 1u);
    window = shell.windows().front();
    page = window->headless();
  }

  // Wraps the options as the call's single argument. The array is spelled out so that options
  // which are themselves an array or a string, as in the malformed requests, still arrive as one
  // argument.
  result<nlohmann::json> notify(nlohmann::json options) {
    return page->call("Client.Notify", nlohmann::json::array({std::move(options)}));
  }
  // Sends a request and returns the answer's text. An error or an answer that is not a string
  // gives "", which matches none of the outcomes the tests expect.
  std::string outcome(const std::string& title, const std::string& tag = "") {
    auto answer =
        notify({{"title", title}, {"body", "支付网关"}, {"tag", tag}, {"path", "/alerts"}});
    EXPECT_TRUE(answer) << answer.error().message;
    return answer && answer->is_string() ? answer->get<std::string>() : "";
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& n : shell.notifications()) out.push_back(n.title);
    return out;
  }

  static constexpr embedded_file index[] = {{"index.html", "<!doctype html>"}};
  headless_shell shell;
  std::shared_ptr<headless_window> window;
  std::shared_ptr<headless_page> page;
};

TEST_F(notify_test, shows_the_request_cleaned_and_cut) {
  // The title has 214 characters once the control byte has become a space: 3 + 10 + 1 + 200. It is
  // therefore cut to 120, its markup kept as text.
  auto answer = notify({{"title", "告警：<b>CPU</b>\x07" + std::string(200, 'x')},
                        {"body", std::string(1 << 20, 'y')},
                        {"tag", "al_1"},
                        {"path", "//evil.example"}});
  ASSERT_TRUE(answer) << answer.error().message;
  EXPECT_EQ(*answer, "shown");
  ASSERT_EQ(shell.notifications().size(), 1u);
  const auto& n = shell.notifications().front();
  EXPECT_EQ(n.id, "tag-al_1");
  EXPECT_TRUE(n.title.starts_with("告警：<b>CPU</b> xxx"));
  EXPECT_EQ(characters(n.title), 120u);
  EXPECT_EQ(characters(n.body), 400u);
  EXPECT_EQ(n.route, "/alerts");
}

TEST_F(notify_test, takes_five_a_minute_and_sums_up_the_rest_once) {
  // The clock moves a second after each request, so the five shown go out at 0 to 4 s, requests 6
  // and 7 are folded at 5 and 6 s, and the loop ends at 7 s.
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(outcome("告警：" + std::to_string(i)), i <= 5 ? "shown" : "folded") << i;
    shell.advance(1s);
  }
  EXPECT_EQ(titles(),
            (std::vector<std::string>{"告警：1", "告警：2", "告警：3", "告警：4", "告警：5"}));
  // The first place frees a minute after the first went out; one more waits with the summary.
  shell.advance(52s);  // 59 s after the first
  EXPECT_EQ(outcome("告警：8"), "folded");
  EXPECT_EQ(shell.notifications().size(), 5u);
  shell.advance(1s);
  ASSERT_EQ(shell.notifications().size(), 6u);
  // The summary counts requests 6, 7 and 8, and goes out at 60 s by the clock alone, with no new
  // request to trigger it.
  EXPECT_EQ(shell.notifications().back(), folded_summary(3));
  EXPECT_EQ(shell.notifications().back().title, "另有 3 条新告警");
  EXPECT_EQ(shell.notifications().back().route, "/alerts");
  EXPECT_EQ(shell.pending_tasks(), 0u);
  // The second place frees a second later, and a new alert takes it as it would have anyway.
  shell.advance(1s);
  // At 61 s the last minute holds requests 3, 4 and 5 and the summary. That is four, so this one
  // fits as the fifth.
  EXPECT_EQ(outcome("告警：9"), "shown");
  EXPECT_EQ(shell.notifications().back().title, "告警：9");
}

TEST_F(notify_test, a_flood_of_a_thousand_sends_five_and_one_summary) {
  for (int i = 0; i < 1000; ++i)
    (void)outcome("告警：" + std::to_string(i), "al_" + std::to_string(i));
  EXPECT_EQ(shell.notifications().size(), 5u);
  // One timer serves the 995 folded requests; a timer for each would show here as a pile of
  // pending tasks.
  EXPECT_EQ(shell.pending_tasks(), 1u);
  shell.advance(59'999ms);
  EXPECT_EQ(shell.notifications().size(), 5u);
  shell.advance(1ms);
  ASSERT_EQ(shell.notifications().size(), 6u);
  EXPECT_EQ(shell.notifications().back().title, "另有 995 条新告警");
  // Ten idle minutes bring no second summary, so sending the first one cleared the count.
  shell.advance(10min);
  EXPECT_EQ(shell.notifications().size(), 6u);
}

TEST_F(notify_test, a_repeated_tag_replaces_and_untagged_ones_stand_apart) {
  (void)outcome("a", "al_1");
  (void)outcome("b", "al_1");
  (void)outcome("c");
  (void)outcome("d");
  const auto& n = shell.notifications();
  // The headless shell records each send, replaced ones included, so replacement shows as two
  // entries with the same id and not as a shorter list.
  ASSERT_EQ(n.size(), 4u);
  EXPECT_EQ(n[0].id, n[1].id);
  EXPECT_NE(n[2].id, n[3].id);
  EXPECT_NE(n[2].id, n[0].id);
}

TEST_F(notify_test, a_click_brings_the_window_forward_on_the_route) {
  // Focus is taken away first; otherwise the focus check after the click would hold without the
  // click doing anything.
  window->set_focused(false);
  ASSERT_TRUE(notify({{"title", "t"}, {"tag", "al_2"}, {"path", "/projects/p%2F1/alerts"}}));
  ASSERT_TRUE(shell.click_notification("tag-al_2"));
  EXPECT_EQ(window->presented(), 1);
  EXPECT_TRUE(window->focused());
  EXPECT_EQ(page->routes(), std::vector<std::string>{"/projects/p%2F1/alerts"});
}

TEST_F(notify_test, a_click_after_the_window_closed_opens_a_new_one_on_the_route) {
  ASSERT_TRUE(notify({{"title", "t"}, {"tag", "al_3"}, {"path", "/alerts"}}));
  window->close();
  ASSERT_TRUE(shell.click_notification("tag-al_3"));
  ASSERT_EQ(shell.windows().size(), 1u);
  // Read through the shell, because the fixture's `window` and `page` still point to the closed
  // window.
  EXPECT_EQ(shell.windows().front()->headless()->routes(), std::vector<std::string>{"/alerts"});
}

TEST_F(notify_test, an_unfocused_window_asks_for_attention_until_focused) {
  EXPECT_EQ(outcome("focused"), "shown");
  EXPECT_FALSE(window->urgent());
  window->set_focused(false);
  shell.set_notification_service(false);  // no service: the window's call matters all the more
  EXPECT_EQ(outcome("unfocused"), "unavailable");
  EXPECT_TRUE(window->urgent());
  window->set_focused(true);
  EXPECT_FALSE(window->urgent());
}

TEST_F(notify_test, without_a_notification_service_nothing_is_sent_or_counted) {
  shell.set_notification_service(false);
  auto can = page->call("Client.CanNotify", nlohmann::json::array());
  ASSERT_TRUE(can);
  EXPECT_EQ(*can, false);
  // Ten requests are twice what a minute allows. Had they been counted, the one sent after the
  // service returns would be folded instead of shown.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(outcome("x"), "unavailable");
  EXPECT_TRUE(shell.notifications().empty());
  EXPECT_EQ(shell.pending_tasks(), 0u);
  shell.set_notification_service(true);
  EXPECT_EQ(*page->call("Client.CanNotify", nlohmann::json::array()), true);
  EXPECT_EQ(outcome("y"), "shown");
}

TEST_F(notify_test, refuses_a_document_elsewhere_and_malformed_requests) {
  // These differ from the page's own origin by scheme, by host, by port or by a user name before
  // the host. The refusal has its own error code, distinct from the one for malformed options.
  for (const char* elsewhere :
       {"http://tervala.localhost/", "tervala://localhost.evil/", "tervala://localhost:8080/",
        "tervala://evil@localhost/", "about:blank", "https://example.com/"}) {
    SCOPED_TRACE(elsewhere);
    page->set_document(elsewhere);
    auto answer = notify({{"title", "t"}});
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code, shell_errors::refused_call);
  }
  // The scheme is matched without regard to case, and path, query and fragment do not matter. The
  // count of one below also shows that the refused calls sent nothing.
  page->set_document("TERVALA://localhost/alerts?x#y");
  EXPECT_TRUE(notify({{"title", "t"}}));
  EXPECT_EQ(shell.notifications().size(), 1u);

  // Options that are not an object, or a field of the wrong type, are an error and are not
  // converted or replaced by a default. A missing field is different: the request just above has a
  // title alone and is accepted.
  for (const nlohmann::json& bad :
       {nlohmann::json("title"), nlohmann::json::array(), nlohmann::json{{"title", 5}},
        nlohmann::json{{"path", nlohmann::json::array({"/alerts"})}}}) {
    SCOPED_TRACE(bad.dump());
    auto answer = notify(bad);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code, shell_errors::bad_arguments);
  }
  EXPECT_EQ(shell.notifications().size(), 1u);
}

}  // namespace
}  // namespace tervala
