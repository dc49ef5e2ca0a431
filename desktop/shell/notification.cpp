// Cleaning, cutting and rate-limiting of desktop notifications.
#include "notification.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "text.h"

namespace tervala {

namespace {

// Writes one to four bytes by the size of `c`, six bits in each byte after the first: U+2026
// becomes E2 80 A6. Surrogates and values above U+10FFFF are not checked for here, because
// next_char() never returns them.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

constexpr char32_t replacement = 0xFFFD;

// Decodes one character at `i` (advancing it); malformed, overlong and surrogate sequences
// decode as U+FFFD and consume one byte.
char32_t next_char(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t c = 0;
  // The smallest code point that needs this length. C0 AF decodes to 0x2F, which is below 0x80, so
  // it is overlong and refused further down.
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, c = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, c = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, c = b0 & 0x07, min = 0x10000;
  } else {
    // A continuation byte with no lead byte before it, or a byte from F8 up, which starts no
    // sequence.
    ++i;
    return replacement;
  }
  // The sequence would run past the end of the text. This test also keeps the reads in the loop
  // below in range.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return replacement;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh and
      // a valid character there is not lost.
      ++i;
      return replacement;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return replacement;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return c;
}

bool is_control(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Characters that reorder the text around them could make a title read as something else.
bool is_bidi_control(char32_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E ||
         c == 0x200F || c == 0x061C;
}

bool id_char(char c) {
  return text::is_letter(c) || text::is_digit(c) || c == '-' || c == '_';
}

}  // namespace

std::string_view to_string(notify_outcome outcome) {
  switch (outcome) {
    case notify_outcome::shown:
      return "shown";
    case notify_outcome::folded:
      return "folded";
    case notify_outcome::unavailable:
      return "unavailable";
  }
  return "unavailable";
}

// Decodes, replaces and re-encodes one character at a time, so the limit counts code points and
// the output is valid UTF-8 whatever came in.
std::string plain_notification_text(std::string_view text, std::size_t max_chars,
                                    bool keep_newlines) {
  std::string out;
  // Four bytes is the longest encoding of a character. This is only a first guess: a malformed
  // byte grows to three.
  out.reserve(std::min(text.size(), max_chars * 4));
  std::size_t count = 0;
  std::size_t i = 0;
  // The byte length of `out` before its last character, to swap that character for "…".
  std::size_t before_last = 0;
  while (i < text.size()) {
    char32_t c = next_char(text, i);
    // Dropped without being counted, so CR LF becomes a single line feed.
    if (c == '\r' && keep_newlines) continue;
    if (c == '\n' && keep_newlines) {
      // kept as it is
    } else if (is_control(c) || is_bidi_control(c)) {
      c = ' ';
    }
    // Tested before appending, so a text of exactly `max_chars` stays whole. With a limit of 3,
    // "abcd" reaches 'd' with `before_last` at 2 and gives "ab…".
    if (count == max_chars) {
      out.resize(before_last);
      append_utf8(out, U'…');
      return out;
    }
    before_last = out.size();
    append_utf8(out, c);
    ++count;
  }
  return out;
}

// The length tests come first, so front() and path[1] are read only when they exist. A second
// slash is refused because browsers read "//name" as another host, and they treat a backslash like
// a slash.
std::string notification_route(std::string_view path) {
  const bool ok = !path.empty() && path.size() <= 2048 && path.front() == '/' &&
                  (path.size() == 1 || (path[1] != '/' && path[1] != '\\')) &&
                  path.find('\\') == std::string_view::npos && [&] {
                    for (char ch : path) {
                      const auto b = static_cast<unsigned char>(ch);
                      // Bytes from 0x80 up are refused too, so a non-ASCII route has to arrive
                      // percent-encoded.
                      if (b <= 0x20 || b == 0x7F || b >= 0x80) return false;
                    }
                    return true;
                  }();
  return ok ? std::string(path) : std::string(fallback_notification_route);
}

// The same tag gives the same id on each call, which is what lets a repeat replace the earlier
// notification.
std::string notification_id(std::string_view tag, std::string_view fresh) {
  if (tag.empty()) return std::string(fresh);
  bool clean = tag.size() <= 64;
  for (char c : tag) clean = clean && id_char(c);
  if (clean) return "tag-" + std::string(tag);
  // Any other tag by its hash (FNV-1a), so a repeat still finds the notification it replaces.
  std::uint64_t h = 14695981039346656037ull;
  for (char c : tag) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  static constexpr char hex[] = "0123456789abcdef";
  std::string id = "tag-h";
  // Sixteen digits, highest first, with leading zeros kept, so a hashed id is always 21 characters
  // long.
  for (int shift = 60; shift >= 0; shift -= 4) id.push_back(hex[(h >> shift) & 15]);
  return id;
}

// The id is fixed, so a new summary replaces the previous one.
desktop_notification folded_summary(int count) {
  return desktop_notification{"folded", "另有 " + std::to_string(count) + " 条新告警", "",
                              std::string(fallback_notification_route)};
}

// Relies on `m_sent` being oldest first, so callers must pass times that do not go backwards. An
// entry exactly one window old no longer counts.
void notification_limiter::expire(clock::time_point now) {
  while (!m_sent.empty() && now - m_sent.front() >= m_window) m_sent.pop_front();
}

bool notification_limiter::admit(clock::time_point now) {
  expire(now);
  // While folded ones wait, newer ones join them: the summary goes out before any of them.
  if (m_folded == 0 && static_cast<int>(m_sent.size()) < m_limit) {
    m_sent.push_back(now);
    return true;
  }
  ++m_folded;
  return false;
}

// Five sent from 0 s on and a sixth folded at 10 s give a wait of 50 s, until the one from 0 s
// leaves the window.
std::optional<notification_limiter::clock::duration> notification_limiter::summary_wait(
    clock::time_point now) {
  expire(now);
  if (m_folded == 0) return std::nullopt;
  if (static_cast<int>(m_sent.size()) < m_limit) return clock::duration::zero();
  // At a limit of 1 or more the queue is not empty here, and expire() has left only entries
  // younger than the window, so the wait is above zero.
  return m_sent.front() + m_window - now;
}

int notification_limiter::take_summary(clock::time_point now) {
  const auto wait = summary_wait(now);
  if (!wait || *wait > clock::duration::zero()) return 0;
  m_sent.push_back(now);
  // Clearing the count also lets admit() send single notifications again.
  return std::exchange(m_folded, 0);
}

}  // namespace tervala
