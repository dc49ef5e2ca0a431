// Desktop notifications as the page may ask for them: plain text cut to size, a route of the
// page root to open on a click, and at most a few a minute with the rest summed up in one.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace tervala {

inline constexpr std::size_t notification_title_limit = 120;  // characters, not bytes
inline constexpr std::size_t notification_body_limit = 400;
inline constexpr int notifications_per_minute = 5;
/// Where a click leads when the notification names no route of the page root.
inline constexpr std::string_view fallback_notification_route = "/alerts";

/// What the page asks to show. All text, none of it trusted.
struct notification_request {
  std::string title;
  std::string body;
  /// Names the notification: a repeat with the same tag replaces it.
  std::string tag;
  /// The page route to open on a click.
  std::string path;
};

/// A notification as a backend shows it: clean, cut and with a checked route.
struct desktop_notification {
  /// Stable for a tag (so a repeat replaces the one before); letters, digits, '-' and '_'.
  std::string id;
  std::string title;
  std::string body;
  std::string route;
  bool operator==(const desktop_notification&) const = default;
};

enum class notify_outcome {
  shown,
  /// Over the rate: counted into the summary that goes out once the rate allows.
  folded,
  /// No notification service answers on this desktop.
  unavailable,
};

std::string_view to_string(notify_outcome outcome);

/// Valid UTF-8 of at most `max_chars` code points: invalid bytes become U+FFFD, control and
/// bidirectional-override characters a space (line feeds stay when `keep_newlines`), and a
/// longer text is cut on a character boundary with "…" as its last character.
std::string plain_notification_text(std::string_view text, std::size_t max_chars,
                                    bool keep_newlines);

/// `path` when it is a route of the page root: one "/" and then no "/" or "\", no blank or
/// control character, at most 2048 bytes. Anything else gives "/alerts".
std::string notification_route(std::string_view path);

/// The backend's id for a tag; an empty tag gets `fresh` (a notification of its own).
std::string notification_id(std::string_view tag, std::string_view fresh);

/// The summary that stands for `count` folded notifications.
desktop_notification folded_summary(int count);

/// Admits at most `limit` notifications in any `window`; the ones over are folded and wait for
/// a summary, which takes the next free place.
class notification_limiter {
 public:
  using clock = std::chrono::steady_clock;

  explicit notification_limiter(int limit = notifications_per_minute,
                                clock::duration window = std::chrono::minutes(1))
      : m_limit(limit), m_window(window) {}

  /// True when a notification may go out now (it then counts); false folds it.
  bool admit(clock::time_point now);
  /// How long until the summary of the folded ones may go out; none when nothing is folded.
  std::optional<clock::duration> summary_wait(clock::time_point now);
  /// The number of folded notifications, when their summary may go out now (it then counts);
  /// 0 otherwise.
  int take_summary(clock::time_point now);
  int folded() const { return m_folded; }

 private:
  void expire(clock::time_point now);

  int m_limit;
  clock::duration m_window;
  std::deque<clock::time_point> m_sent;
  int m_folded = 0;
};

}  // namespace tervala
