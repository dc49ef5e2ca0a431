// Test hooks for the GTK backend: run script in a window's page, read its zoom, take a
// screenshot, watch the navigations the engine asks about. Linked only into test programs.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../gtk_shell.h"

namespace tervala::gtk_testing {

/// Runs `fn` on the main loop once the shell is ready and its ready actions have run.
void after_ready(gtk_shell& shell, std::function<void()> fn);
/// Iterates the main loop until `done()` holds or `timeout` passes; returns done().
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout);
/// Iterates the main loop for `duration`.
void pump(std::chrono::milliseconds duration);

/// The shell's open windows, oldest first.
std::vector<std::shared_ptr<window>> windows(gtk_shell& shell);
/// True once the page has finished loading.
bool page_loaded(const window& w);
/// The address the page shows.
std::string page_address(const window& w);
/// The web view's zoom level.
double zoom_level(const window& w);
/// A boolean property of the web view's engine settings ("enable-webrtc").
bool engine_setting(const window& w, const char* name);
/// True while the window has the focus.
bool window_active(const window& w);
/// True while the window asks for attention (the urgency hint).
bool urgency_hint(const window& w);
/// Takes the focus from every window of the shell, as another application's window would.
void unfocus(const window& w);

/// The window's outer size and position as the window system reports them.
struct geometry {
  int x = 0, y = 0, width = 0, height = 0;
};
geometry window_geometry(const window& w);

/// Asks the window system to move and resize the window.
void move_resize(const window& w, int x, int y, int width, int height);
/// Clicks the primary button at (x, y) of the page, in window pixels, as the pointer would.
void click(const window& w, int x, int y);
/// The heading of the dialog that offers a way out of a page that stopped answering; empty
/// while none is shown.
std::string offer_text(const window& w);
/// Clicks the button of that dialog whose label is `label`; false when there is none.
bool press_offer_button(const window& w, const std::string& label);
/// Activates the application as launching it again would.
void activate(gtk_shell& shell);
/// True once the application has begun to quit.
bool quitting(gtk_shell& shell);
/// The per-launch token that the bridge script puts into every message.
std::string bridge_token(gtk_shell& shell);

/// Runs `body` as the body of an async function in the page's own world and answers its
/// awaited return value as JSON (null for undefined), or the error it threw.
result<nlohmann::json> run_script(const window& w, const std::string& body,
                                  std::chrono::milliseconds timeout);
/// Saves what the window shows as a PNG file.
status save_screenshot(const window& w, const std::string& path);
/// Saves what the dialog of offer_text() shows as a PNG file.
status save_offer_screenshot(const window& w, const std::string& path);

/// While it exists, records the address of every navigation the engine asks any web view about.
class navigation_recording {
 public:
  explicit navigation_recording(std::vector<std::string>& into);
  ~navigation_recording();
  navigation_recording(const navigation_recording&) = delete;
  navigation_recording& operator=(const navigation_recording&) = delete;

 private:
  unsigned m_signal = 0;
  unsigned long m_hook = 0;
};

}  // namespace tervala::gtk_testing
