// The shipped executable from the bundle, as a user runs it: it shows the embedded page, keeps
// running when its window is closed, opens it again where it was when launched again, quits on
// a termination request, and writes nothing inside the bundle.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gtk/window_state.h"
#include "scratch_home.h"

// Last: Xlib defines macros (None, Bool, Status) that clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace tervala {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The environment of this process with some variables replaced or removed (empty value).
std::vector<std::string> environment_with(
    const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool changed = false;
    for (const auto& [n, v] : changes) changed = changed || n == name;
    if (!changed) env.push_back(entry);
  }
  for (const auto& [n, v] : changes) {
    if (!v.empty()) env.push_back(n + "=" + v);
  }
  return env;
}

// Starts the executable (the built one unless another is named); its standard error goes to
// `stderr_file` when given.
pid_t spawn(const std::vector<std::string>& env, const std::string& stderr_file = {},
            const std::string& executable = TERVALA_TEST_EXECUTABLE) {
  std::vector<char*> envp;
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!stderr_file.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  }
  char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Waits for the process to end; its exit status, or nullopt on timeout or a signal.
std::optional<int> wait_exit(pid_t pid, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

bool still_running(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) == 0;
}

// Ends a started process that a failed check left behind.
struct process_guard {
  pid_t pid;
  ~process_guard() {
    if (pid > 0 && still_running(pid)) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
};

template <typename F>
bool eventually(F done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(50ms);
  }
  return true;
}

std::set<std::string> listing(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    out.insert(e.path().string() + " " + std::to_string(e.is_regular_file() ? e.file_size() : 0));
  }
  return out;
}

// The viewable top-level window of process `pid` (windows are children of the root without a
// window manager, as under Xvfb).
struct x_window {
  Window id = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

std::optional<x_window> window_of(Display* display, pid_t pid) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    return std::nullopt;
  }
  std::optional<x_window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data && items == 1 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid) {
      XWindowAttributes a;
      if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable) {
        found = x_window{children[i], a.x, a.y, a.width, a.height};
      }
    }
    if (data) XFree(data);
  }
  if (children) XFree(children);
  return found;
}

void request_close(Display* display, Window w) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = w;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, w, False, NoEventMask, &event);
  XFlush(display);
}

GdkPixbuf* capture(const x_window& w) {
  return gdk_pixbuf_get_from_window(gdk_get_default_root_window(), w.x, w.y, w.width, w.height);
}

// The page has painted once the left part of the window (away from the window buttons) holds
// more than the plain background colour.
bool page_painted(const x_window& w) {
  GdkPixbuf* shot = capture(w);
  if (!shot) return false;
  const int stride = gdk_pixbuf_get_rowstride(shot);
  const int channels = gdk_pixbuf_get_n_channels(shot);
  const guchar* pixels = gdk_pixbuf_get_pixels(shot);
  const guchar* reference = pixels + 40 * stride + 40 * channels;
  bool varied = false;
  for (int y = 40; y < gdk_pixbuf_get_height(shot) - 10 && !varied; y += 2) {
    for (int x = 10; x < gdk_pixbuf_get_width(shot) / 2 && !varied; x += 2) {
      const guchar* p = pixels + y * stride + x * channels;
      varied = p[0] != reference[0] || p[1] != reference[1] || p[2] != reference[2];
    }
  }
  g_object_unref(shot);
  return varied;
}

// Runs a program to its end with the given environment; its exit status (-1 when it did not
// start or was killed).
int run(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return -1;
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The window class of a top-level window: its instance and class names.
std::pair<std::string, std::string> window_class(Display* display, Window w) {
  XClassHint hint{};
  if (!XGetClassHint(display, w, &hint)) return {};
  std::pair<std::string, std::string> out{hint.res_name ? hint.res_name : "",
                                          hint.res_class ? hint.res_class : ""};
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return out;
}

// The keys of a desktop entry's main group (localised keys keep their [locale] suffix).
std::map<std::string, std::string> desktop_entry(const fs::path& file) {
  std::map<std::string, std::string> keys;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos && line[0] != '[' && line[0] != '#')
      keys[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return keys;
}

// Every path below `dir`, relative to it.
// The web engine's storage process outlives the window for a moment and may still make or
// remove SQLite's companion files then; they are the database's, not files of their own.
bool sqlite_companion(const std::string& name) {
  for (const std::string suffix : {"-wal", "-shm", "-journal"})
    if (name.size() > suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  return false;
}

std::set<std::string> paths_below(const fs::path& dir) {
  std::set<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string rel = it->path().lexically_relative(dir).string();
    if (!sqlite_companion(rel)) out.insert(rel);
  }
  return out;
}

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Tests that put the executable's window on the screen: they need the X display and a session bus
// (a second launch activates the first through it).
class on_screen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
      GTEST_SKIP() << "no session bus to activate through";
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
  }
  void TearDown() override {
    if (display) XCloseDisplay(display);
  }
  Display* display = nullptr;
};

TEST(window_app, without_a_display_it_says_so_and_exits_with_1) {
  testing::scratch_home home;
  auto env = home.environment();
  env.emplace_back("DISPLAY", "");
  env.emplace_back("WAYLAND_DISPLAY", "");
  const std::string err = (home.root() / "stderr").string();
  const pid_t pid = spawn(environment_with(env), err);
  ASSERT_GT(pid, 0);
  process_guard guard{pid};
  EXPECT_EQ(wait_exit(pid, 60s), 1);
  const std::string text = read_file(err);
  EXPECT_NE(text.find("cannot open the display"), std::string::npos) << text;
}

TEST_F(on_screen, shows_the_page_and_lives_on_after_its_window_closes) {
  testing::scratch_home home;
  const auto env = environment_with(home.environment());
  const auto bundle_before = listing(TERVALA_TEST_BUNDLE);

  const pid_t pid = spawn(env);
  ASSERT_GT(pid, 0);
  process_guard guard{pid};
  std::optional<x_window> w;
  ASSERT_TRUE(eventually([&] { return (w = window_of(display, pid)).has_value(); }, 30s))
      << "no window appeared";
  ASSERT_TRUE(eventually([&] { return (w = window_of(display, pid)) && page_painted(*w); }, 30s))
      << "the page never painted";
  // The page fills the window (no title bar is added to its height); borders are the theme's.
  EXPECT_GE(w->width, 1360);
  EXPECT_LE(w->width, 1360 + 60);
  EXPECT_GE(w->height, 880);
  EXPECT_LE(w->height, 880 + 60);

  fs::create_directories(TERVALA_TEST_SCREENSHOTS);
  GdkPixbuf* shot = capture(*w);
  ASSERT_NE(shot, nullptr);
  const std::string png = std::string(TERVALA_TEST_SCREENSHOTS) + "/window.png";
  EXPECT_TRUE(gdk_pixbuf_save(shot, png.c_str(), "png", nullptr, nullptr));
  g_object_unref(shot);

  // Closing the only window leaves the application running, its place saved.
  request_close(display, w->id);
  ASSERT_TRUE(eventually([&] { return !window_of(display, pid).has_value(); }, 20s));
  const auto state_file = window_state_path(home.state(), "Tervala", "workspace");
  ASSERT_TRUE(eventually([&] { return fs::exists(state_file); }, 10s));
  auto saved = load_window_state(state_file);
  ASSERT_TRUE(saved.has_value()) << read_file(state_file);
  EXPECT_EQ(saved->width, 1360);
  EXPECT_EQ(saved->height, 880);

  // Launching again activates the running copy, which reopens its window; the new process ends.
  const pid_t second = spawn(env);
  ASSERT_GT(second, 0);
  process_guard second_guard{second};
  EXPECT_EQ(wait_exit(second, 30s), 0);
  std::optional<x_window> reopened;
  ASSERT_TRUE(eventually([&] { return (reopened = window_of(display, pid)).has_value(); }, 30s))
      << "activation did not reopen the window";
  EXPECT_EQ(reopened->x, w->x);
  EXPECT_EQ(reopened->y, w->y);
  EXPECT_EQ(reopened->width, w->width);
  EXPECT_EQ(reopened->height, w->height);
  EXPECT_TRUE(still_running(pid));

  // A termination request quits through the normal path.
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid, 30s), 0);
  EXPECT_EQ(listing(TERVALA_TEST_BUNDLE), bundle_before) << "the bundle was written to";
  EXPECT_TRUE(fs::exists(home.data() / "Tervala")) << "web storage lives in the data folder";
}

TEST_F(on_screen, installs_as_a_desktop_application_starts_from_its_entry_and_uninstalls) {
  testing::scratch_home home;
  // A data folder whose name needs quoting in the entry's Exec line.
  const fs::path share = home.root() / "my data";
  auto changes = home.environment();
  for (auto& [name, value] : changes)
    if (name == "XDG_DATA_HOME") value = share.string();
  const auto env = environment_with(changes);
  const std::string script = std::string(TERVALA_TEST_SOURCE_DIR) + "/scripts/linux-install";
  ASSERT_EQ(run({script, "install", TERVALA_TEST_BUNDLE}, env), 0);

  const std::string id = TERVALA_TEST_BUNDLE_ID;
  const fs::path entry_file = share / "applications" / (id + ".desktop");
  ASSERT_TRUE(fs::exists(entry_file));
  EXPECT_EQ(run({"desktop-file-validate", entry_file.string()}, env), 0) << read_file(entry_file);
  auto entry = desktop_entry(entry_file);
  const fs::path installed = share / "tervala/Tervala.app/Contents/MacOS/Tervala";
  EXPECT_EQ(entry["Exec"], "\"" + installed.string() + "\"");
  EXPECT_EQ(entry["Name"], "Tervala");
  EXPECT_FALSE(entry["Comment"].empty());
  EXPECT_FALSE(entry["Comment[zh_CN]"].empty());
  EXPECT_EQ(entry["StartupWMClass"], id);
  ASSERT_EQ(entry["Icon"], id);
  EXPECT_TRUE(fs::exists(share / "icons/hicolor/scalable/apps" / (id + ".svg")));
  GdkPixbuf* png = gdk_pixbuf_new_from_file(
      (share / "icons/hicolor/256x256/apps" / (id + ".png")).c_str(), nullptr);
  ASSERT_NE(png, nullptr) << "the 256 px icon does not load";
  EXPECT_EQ(gdk_pixbuf_get_width(png), 256);
  EXPECT_EQ(gdk_pixbuf_get_height(png), 256);
  g_object_unref(png);

  // The installed copy starts, paints, and names its window as the entry expects.
  const pid_t pid = spawn(env, {}, installed.string());
  ASSERT_GT(pid, 0);
  process_guard guard{pid};
  std::optional<x_window> w;
  ASSERT_TRUE(eventually([&] { return (w = window_of(display, pid)) && page_painted(*w); }, 30s))
      << "the installed copy never painted";
  EXPECT_EQ(window_class(display, w->id), std::make_pair(id, id));
  ::kill(pid, SIGTERM);
  EXPECT_EQ(wait_exit(pid, 30s), 0);

  // Uninstall leaves the user's data (web storage, window state) and nothing else.
  const auto data_before = paths_below(share / "Tervala");
  ASSERT_FALSE(data_before.empty());
  ASSERT_EQ(run({script, "uninstall"}, env), 0);
  std::set<std::string> left = paths_below(share);
  std::set<std::string> expected{"Tervala"};
  for (const auto& p : data_before) expected.insert("Tervala/" + p);
  EXPECT_EQ(left, expected);
  EXPECT_TRUE(fs::exists(window_state_path(home.state(), "Tervala", "workspace")));
}

}  // namespace
}  // namespace tervala
