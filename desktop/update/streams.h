// Small byte-stream pieces shared by the release source and the updater.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../shell/updater.h"

namespace tervala::update {

/// A stream over bytes held in memory.
class memory_stream final : public byte_stream {
 public:
  explicit memory_stream(std::string data) : m_data(std::move(data)) {}
  result<std::size_t> read(std::span<std::byte> buffer) override;
  void close() override {}

 private:
  std::string m_data;
  std::size_t m_offset = 0;
};

/// A buffered reader over another stream; peek() looks ahead without consuming.
class buffered_reader {
 public:
  buffered_reader(std::unique_ptr<byte_stream> source, std::size_t capacity);
  /// Makes `n` bytes available (fewer only at the end of the stream) and returns them.
  result<std::span<const std::byte>> peek(std::size_t n);
  result<std::size_t> read(std::span<std::byte> buffer);
  void close();

 private:
  std::unique_ptr<byte_stream> m_source;
  std::vector<std::byte> m_buffer;
  std::size_t m_start = 0;
  std::size_t m_end = 0;
};

/// Reads until `limit` bytes have come or the stream ends.
result<std::string> read_up_to(byte_stream& stream, std::size_t limit);

/// Strict standard base64 (with padding). Empty on malformed input.
std::vector<unsigned char> decode_base64(std::string_view text, bool* ok);
std::string encode_base64(std::span<const unsigned char> bytes);

}  // namespace tervala::update
