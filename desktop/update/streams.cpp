/*
 * Provides in-memory and buffered reading over byte_stream, a bounded read into a string, and
 * base64 in both directions. The readers share one convention: zero bytes for a non-empty buffer
 * means the end. buffered_reader keeps its unread bytes between m_start and m_end; peek() fills
 * that range without consuming it, and read() drains it before asking the source again.
 */
#include "streams.h"

#include <algorithm>
#include <cstring>

namespace tervala::update {

result<std::size_t> memory_stream::read(std::span<std::byte> buffer) {
  std::size_t n = std::min(buffer.size(), m_data.size() - m_offset);
  std::memcpy(buffer.data(), m_data.data() + m_offset, n);
  m_offset += n;
  return n;
}

buffered_reader::buffered_reader(std::unique_ptr<byte_stream> source, std::size_t capacity)
    : m_source(std::move(source)), m_buffer(capacity) {}

result<std::span<const std::byte>> buffered_reader::peek(std::size_t n) {
  // More than the buffer's capacity can never be held at once, so a larger request is cut down to
  // it.
  n = std::min(n, m_buffer.size());
  // Moves the unread bytes to the front to make room behind them. Without this, m_end could
  // already be at the end of the buffer, and the resulting empty read would look like the end of
  // the stream.
  if (m_end - m_start < n && m_start > 0) {
    std::memmove(m_buffer.data(), m_buffer.data() + m_start, m_end - m_start);
    m_end -= m_start;
    m_start = 0;
  }
  while (m_end - m_start < n) {
    auto got = m_source->read(std::span(m_buffer).subspan(m_end));
    if (!got) return got.error();
    if (*got == 0) break;
    m_end += *got;
  }
  // The span points into m_buffer, so a later peek() or read() may overwrite what it shows.
  return std::span<const std::byte>(m_buffer.data() + m_start, std::min(n, m_end - m_start));
}

result<std::size_t> buffered_reader::read(std::span<std::byte> buffer) {
  if (buffer.empty()) return std::size_t{0};
  if (m_start == m_end) {
    // Large reads bypass the buffer, as a buffered reader does.
    if (buffer.size() >= m_buffer.size()) return m_source->read(buffer);
    auto got = m_source->read(m_buffer);
    if (!got) return got.error();
    m_start = 0;
    m_end = *got;
    if (m_end == 0) return std::size_t{0};
  }
  // Hands out what is buffered and does not top it up from the source, so a caller must expect
  // short reads before the end.
  std::size_t n = std::min(buffer.size(), m_end - m_start);
  std::memcpy(buffer.data(), m_buffer.data() + m_start, n);
  m_start += n;
  return n;
}

void buffered_reader::close() {
  if (m_source) m_source->close();
}

result<std::string> read_up_to(byte_stream& stream, std::size_t limit) {
  std::string out;
  std::byte chunk[16384];
  while (out.size() < limit) {
    // The last request shrinks to what the limit leaves: for 65537 bytes, four full chunks of
    // 16384 are followed by a read of 1.
    std::size_t want = std::min(sizeof chunk, limit - out.size());
    auto got = stream.read(std::span(chunk, want));
    if (!got) return got.error();
    if (*got == 0) break;
    out.append(reinterpret_cast<const char*>(chunk), *got);
  }
  return out;
}

namespace {
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int value_of(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::vector<unsigned char> decode_base64(std::string_view text, bool* ok) {
  *ok = false;
  std::vector<unsigned char> out;
  if (text.size() % 4 != 0) return {};
  for (std::size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int v[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Padding counts only in the last two places of the final group; elsewhere "=" reaches
      // value_of() and is rejected.
      if (c == '=' && last && k >= 2) {
        v[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return {};  // data after padding
      v[k] = value_of(c);
      if (v[k] < 0) return {};
    }
    // Four 6-bit values make 24 bits, or three bytes: "TWFu" gives 19, 22, 5, 46 and so "Man".
    // Each "=" drops one byte, so "TQ==" gives just "M".
    unsigned triple = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
    out.push_back(static_cast<unsigned char>(triple >> 16));
    if (pad < 2) out.push_back(static_cast<unsigned char>(triple >> 8));
    if (pad < 1) out.push_back(static_cast<unsigned char>(triple));
  }
  *ok = true;
  return out;
}

std::string encode_base64(std::span<const unsigned char> bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    // Bytes absent from the last group count as zero bits, and "=" replaces the characters they
    // would have filled: a lone "M" becomes "TQ==".
    unsigned triple = bytes[i] << 16;
    if (i + 1 < bytes.size()) triple |= bytes[i + 1] << 8;
    if (i + 2 < bytes.size()) triple |= bytes[i + 2];
    out.push_back(alphabet[(triple >> 18) & 63]);
    out.push_back(alphabet[(triple >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? alphabet[(triple >> 6) & 63] : '=');
    out.push_back(i + 2 < bytes.size() ? alphabet[triple & 63] : '=');
  }
  return out;
}

}  // namespace tervala::update
