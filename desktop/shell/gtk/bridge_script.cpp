/*
 * Produces the JavaScript that connects a page with the native side, by filling placeholders in
 * script templates. bridge_script makes the closure that holds the token and the send function,
 * and drag_region_script is a fragment that needs that send in scope. The other two scripts stand
 * alone: one remembers the last clicked link, the other sets the title bar's sizes as CSS
 * properties.
 */
#include "bridge_script.h"

#include <cmath>
#include <cstdio>

namespace tervala {

namespace {

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // The search goes on after the inserted text, so a replacement that contains the placeholder is
  // not expanded again. The text to find must not be empty.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::string css_pixels(int device, double zoom) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", device / zoom);
  std::string s = buffer;  // "32.00" -> "32", "29.10" -> "29.1"
  // The two decimals guarantee a point, which stops the trimming, so "30.00" becomes "30." and
  // then "30". A 32 pixel height at zoom 1.25 gives "25.60" and then "25.6px".
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s + "px";
}

}  // namespace

// Without the named message handler the script stops and defines nothing. Arguments that cannot be
// turned into JSON give a rejected promise rather than an exception.
std::string bridge_script(std::string_view handler, std::string_view token, std::string_view extra,
                          bool widgets_paused) {
  // Captured at document start, so later page code cannot swap the pieces the bridge relies on.
  std::string script = R"JS((() => {
  "use strict";
  const handlers = window.webkit && window.webkit.messageHandlers;
  const handler = handlers && handlers["@HANDLER@"];
  if (!handler) return;
  const post = handler.postMessage.bind(handler);
  const stringify = JSON.stringify;
  const token = "@TOKEN@";
  const send = (method, args) => {
    let message;
    try {
      message = stringify({ token, method: String(method), args });
    } catch (error) {
      return Promise.reject(error);
    }
    return post(message);
  };
  Object.defineProperty(window, "__tervala", {
    value: Object.freeze({
      call: (method, ...args) => send(method, args),
      codeWidgetsPaused: @PAUSED@,
    }),
    enumerable: false,
    configurable: false,
    writable: false,
  });
  /*@EXTRA@*/
})();
)JS";
  replace_all(script, "@HANDLER@", handler);
  // Handler and token are placed inside quoted JavaScript strings without escaping, so they must
  // not contain quotes, backslashes or line breaks.
  replace_all(script, "@TOKEN@", token);
  replace_all(script, "@PAUSED@", widgets_paused ? "true" : "false");
  // The extra code goes in last, so placeholder-like text within it stays as it is. It lands
  // inside the closure, where it can call send.
  replace_all(script, "/*@EXTRA@*/", extra);
  return script;
}

// Listening in the capture phase on the window notes the link before handlers further down the
// page run, and isTrusted leaves out clicks made by script. A note can be taken once: asking
// clears it, even when the address differs or 5 seconds have passed.
std::string link_record_script() {
  return R"JS((() => {
  "use strict";
  let last = null;
  const note = (event) => {
    if (!event.isTrusted) return;
    last = null;
    for (const node of event.composedPath()) {
      if ((node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) && node.href) {
        last = { href: node.href, at: performance.now() };
        return;
      }
    }
  };
  for (const type of ["click", "auxclick"]) addEventListener(type, note, true);
  Object.defineProperty(globalThis, "__tervalaTakeLink", {
    value: (url) => {
      const hit = last !== null && last.href === url && performance.now() - last.at < 5000;
      last = null;
      return hit;
    },
  });
})();
)JS";
}

std::string title_bar_properties_script(const title_bar_metrics& m, double zoom) {
  // A zoom of zero, below zero or not finite counts as 1, since css_pixels divides by it.
  if (!std::isfinite(zoom) || zoom <= 0) zoom = 1;
  std::string script = R"JS((() => {
  const style = document.documentElement && document.documentElement.style;
  if (!style) return;
  style.setProperty("--titlebar-height", "@H@");
  style.setProperty("--titlebar-inset-left", "@L@");
  style.setProperty("--titlebar-inset-right", "@R@");
  style.setProperty("--titlebar-buttons-bottom", "@B@");
})();
)JS";
  // Page zoom enlarges CSS lengths, so dividing by it keeps the page's measures in line with the
  // native title bar.
  replace_all(script, "@H@", css_pixels(m.height, zoom));
  replace_all(script, "@L@", css_pixels(m.inset_left, zoom));
  replace_all(script, "@R@", css_pixels(m.inset_right, zoom));
  replace_all(script, "@B@", css_pixels(m.buttons_bottom, zoom));
  return script;
}

// The exempt list keeps controls inside a drag region usable. The click count is reduced to 1 or
// 2, so a triple click is sent as 2, and a failed call is ignored.
std::string drag_region_script() {
  return R"JS(const exempt =
    "button, a[href], input, select, textarea, label, summary, option, " +
    "[contenteditable]:not([contenteditable='false']), [role='button'], [role='link'], " +
    "[role='textbox'], [role='slider'], [role='tab']";
  window.addEventListener(
    "mousedown",
    (event) => {
      // Only a real press: the window moves with the pointer button the user holds.
      if (event.button !== 0 || !event.isTrusted) return;
      const target = event.target;
      if (!(target instanceof Element)) return;
      // Custom properties inherit, so the pressed element's own value already says whether it
      // lies in a drag region and outside every "no-drag" part of it.
      if (getComputedStyle(target).getPropertyValue("--app-region").trim() !== "drag") return;
      if (target.closest(exempt)) return;
      event.preventDefault();
      send("_shell.BeginDrag", [event.detail >= 2 ? 2 : 1]).catch(() => {});
    },
    true,
  );)JS";
}

}  // namespace tervala
