// Page calls that are malformed, unauthorised or of the wrong shape answer an error to the page
// and change nothing; none of them may bring the host down.
#include <gtest/gtest.h>

#include "client_service.h"
#include "headless/headless_shell.h"

namespace tervala {
namespace {

// Sends page messages to a headless shell and checks both the error that comes back and the state
// left behind. The fixture binds a client service and a service whose methods throw, sets a page
// root, runs the shell and opens a window; that window's page then sends raw text with
// post_message or a method name with call. The two refusal tests finish by checking zoom, theme
// and the update counter, so a call that answers an error yet still takes effect is caught. The
// rules for service names are tested apart, on a bare shell.
class bridge_test : public ::testing::Test {
 protected:
  void SetUp() override {
    // The update handler counts its runs in `updates`, so a Client.Update that slips past the
    // argument checks shows as a count above zero.
    ASSERT_TRUE(shell.bind(client_service(shell, [this](const std::string& command) {
      ++updates;
      return nlohmann::json{{"phase", command}};
    })));
    service faulty("Faulty");
    // Throw raises std::runtime_error and BadJson the JSON library's own parse error: two
    // exception types that must end in the same method_failed answer.
    faulty.method("Throw",
                  [](const call_context&) -> nlohmann::json { throw std::runtime_error("boom"); });
    faulty.method("BadJson", [](const call_context&) {
      return nlohmann::json::parse("{", nullptr, true);  // throws a parse error
    });
    ASSERT_TRUE(shell.bind(std::move(faulty)));
    // Static storage keeps the table valid after SetUp returns, while the tests still use the
    // shell.
    static const embedded_file index[] = {{"index.html", "<!doctype html>"}};
    ASSERT_TRUE(shell.set_page_root(page_root{index}));
    // The order matters: run fails without a page root, and new_window fails until the shell runs.
    ASSERT_TRUE(shell.run());
    ASSERT_TRUE(shell.new_window(window_options{}));
    page = shell.windows().front()->headless();
  }

  // Wraps a call in an envelope with the right token, so a message built here can only be refused
  // for its method or its arguments.
  std::string message(const nlohmann::json& method, const nlohmann::json& args) const {
    return nlohmann::json{{"token", shell.bridge_token()}, {"method", method}, {"args", args}}
        .dump();
  }

  void expect_nothing_changed() const {
    EXPECT_TRUE(page->zoom_history().empty());
    EXPECT_EQ(shell.theme_source(), "system");
    EXPECT_EQ(updates, 0);
  }

  headless_shell shell;
  std::shared_ptr<headless_page> page;
  int updates = 0;
};

TEST_F(bridge_test, refuses_malformed_and_unauthorised_messages) {
  const std::string token = shell.bridge_token();
  struct row {
    const char* name;
    std::string text;
    const char* code;
  };
  // Text that is not a JSON object is malformed whatever token it holds. An object with a missing,
  // wrong or non-string token is refused. The last three rows carry the right token and get
  // malformed_call for their method or args. token.substr(1) drops the first character, so a
  // comparison of just part of the token would be noticed.
  const row rows[] = {
      {"not JSON", "{\"token\":", shell_errors::malformed_call},
      {"empty", "", shell_errors::malformed_call},
      {"an array", "[1,2]", shell_errors::malformed_call},
      {"a string", "\"Client.SetZoom\"", shell_errors::malformed_call},
      {"no token", R"({"method":"Client.SetZoom","args":[110]})", shell_errors::refused_call},
      {"wrong token", R"({"token":"guess","method":"Client.SetZoom","args":[110]})",
       shell_errors::refused_call},
      {"token one character short",
       nlohmann::json{{"token", token.substr(1)}, {"method", "Client.SetZoom"}, {"args", {110}}}
           .dump(),
       shell_errors::refused_call},
      {"token not a string", R"({"token":1,"method":"Client.SetZoom","args":[110]})",
       shell_errors::refused_call},
      {"no method", nlohmann::json{{"token", token}, {"args", {110}}}.dump(),
       shell_errors::malformed_call},
      {"method not a string", message(42, {110}), shell_errors::malformed_call},
      {"args not an array", message("Client.SetZoom", 110), shell_errors::malformed_call},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto answer = page->post_message(r.text);
    // A success ends the test here, because the lines below read error(), which belongs to a
    // failed result.
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code, r.code);
    EXPECT_FALSE(answer.error().message.empty());
  }
  expect_nothing_changed();
}

TEST_F(bridge_test, refuses_unknown_methods_and_wrong_arguments) {
  struct row {
    const char* name;
    const char* method;
    nlohmann::json args;
    const char* code;
  };
  // In these rows {110} builds the array [110], while an empty list has to be written
  // json::array(), since {} would give null. The number 18446744073709551615 is 2^64-1: the JSON
  // library holds it as unsigned, above the signed maximum 9223372036854775807, and an unchecked
  // cast to 64 signed bits would turn it into -1.
  const row rows[] = {
      {"unknown service", "Nope.SetZoom", {110}, shell_errors::unknown_method},
      {"unknown method", "Client.SetVolume", {1}, shell_errors::unknown_method},
      {"no point", "ClientSetZoom", {110}, shell_errors::unknown_method},
      {"empty method", "", nlohmann::json::array(), shell_errors::unknown_method},
      {"method case differs", "client.setzoom", {110}, shell_errors::unknown_method},
      {"zoom as a string", "Client.SetZoom", {"110"}, shell_errors::bad_arguments},
      {"zoom with a fraction", "Client.SetZoom", {110.5}, shell_errors::bad_arguments},
      {"zoom as a boolean", "Client.SetZoom", {true}, shell_errors::bad_arguments},
      {"zoom as null", "Client.SetZoom", {nullptr}, shell_errors::bad_arguments},
      {"zoom beyond 64 bits", "Client.SetZoom", nlohmann::json::parse("[18446744073709551615]"),
       shell_errors::bad_arguments},
      {"zoom missing", "Client.SetZoom", nlohmann::json::array(), shell_errors::bad_arguments},
      {"zoom twice", "Client.SetZoom", {110, 120}, shell_errors::bad_arguments},
      {"dark as a number", "Client.SetDark", {1}, shell_errors::bad_arguments},
      {"dark as a string", "Client.SetDark", {"true"}, shell_errors::bad_arguments},
      {"update with a number", "Client.Update", {5}, shell_errors::bad_arguments},
      {"update with an object",
       "Client.Update",
       {{{"action", "check"}}},
       shell_errors::bad_arguments},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto answer = page->call(r.method, r.args);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code, r.code);
  }
  expect_nothing_changed();
}

TEST_F(bridge_test, a_method_that_throws_answers_an_error) {
  for (const char* method : {"Faulty.Throw", "Faulty.BadJson"}) {
    SCOPED_TRACE(method);
    auto answer = page->call(method, nlohmann::json::array());
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().code, shell_errors::method_failed);
  }
  // The bridge still works afterwards.
  EXPECT_TRUE(page->call("Client.SetZoom", {120}));
  // 120 percent reaches the page as the factor 1.2, which shows that the two exceptions left the
  // bridge usable.
  EXPECT_DOUBLE_EQ(page->zoom(), 1.2);
}

TEST(bridge, binding_checks_names) {
  headless_shell shell;
  // Gives each service one valid method, so a refusal can only come from the service name.
  auto one = [](const char* name) {
    service s(name);
    s.method("Ping", [](const call_context&) { return true; });
    return s;
  };
  EXPECT_TRUE(shell.bind(one("Client")));
  EXPECT_FALSE(shell.bind(one("Client"))) << "a second service of the same name";
  // Calls are written Service.Method, so a point inside a name would make "Has.Point.Ping"
  // ambiguous. The other rows are an empty name, a leading underscore, a leading digit and a
  // space.
  for (const char* bad : {"", "_shell", "9Lives", "Has.Point", "Has Space"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(shell.bind(one(bad)));
  }
  service bad_method("Other");
  // The same rule holds for method names: "Other.Set.Zoom" could be split in two places.
  bad_method.method("Set.Zoom", [](const call_context&) {});
  EXPECT_FALSE(shell.bind(std::move(bad_method)));
  EXPECT_FALSE(shell.bind(service("Empty"))) << "a service without methods";
}

}  // namespace
}  // namespace tervala
