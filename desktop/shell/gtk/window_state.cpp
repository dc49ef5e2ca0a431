/*
 * Stores a window's size, position and flags as a small JSON file and reads them back. Loading
 * bounds the file size and then parses strictly: one bad value rejects the whole state, so callers
 * get a complete state or none. Saving writes a temporary file beside the target and renames it
 * over the old one, so a failed save leaves the previous state in place.
 */
#include "window_state.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tervala {

namespace {

constexpr int max_coordinate = 1 << 20;

// Gives nothing when the key is absent, the value is not an integer (800.5 or "800"), or it lies
// outside low to high, both included.
std::optional<int> read_int(const nlohmann::json& object, const char* key, int low, int high) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // Compared in 64 bits before narrowing: 4294967297 cut to a 32-bit int would pass as 1.
  const auto v = it->get<std::int64_t>();
  if (v < low || v > high) return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

std::optional<window_state> parse_window_state(std::string_view json) {
  auto doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  window_state state;
  auto width = read_int(doc, "width", 1, max_coordinate);
  auto height = read_int(doc, "height", 1, max_coordinate);
  if (!width || !height) return std::nullopt;
  state.width = *width;
  state.height = *height;
  // A position needs both halves: {"x": 10} without "y" rejects the state, while leaving out both
  // is valid. Negative values are allowed, as a monitor can lie left of or above the origin.
  if (doc.contains("x") || doc.contains("y")) {
    state.x = read_int(doc, "x", -max_coordinate, max_coordinate);
    state.y = read_int(doc, "y", -max_coordinate, max_coordinate);
    if (!state.x || !state.y) return std::nullopt;
  }
  for (auto [key, flag] :
       {std::pair{"maximized", &state.maximized}, std::pair{"fullscreen", &state.fullscreen}}) {
    auto it = doc.find(key);
    // An absent flag keeps the default from window_state.
    if (it == doc.end()) continue;
    if (!it->is_boolean()) return std::nullopt;
    *flag = it->get<bool>();
  }
  return state;
}

std::string format_window_state(const window_state& state) {
  nlohmann::json doc = {{"width", state.width},
                        {"height", state.height},
                        {"maximized", state.maximized},
                        {"fullscreen", state.fullscreen}};
  // Half a position is left out, because parse_window_state would refuse the file.
  if (state.x && state.y) {
    doc["x"] = *state.x;
    doc["y"] = *state.y;
  }
  return doc.dump(2) + "\n";
}

std::filesystem::path window_state_path(const std::filesystem::path& state_folder,
                                        const std::string& app_name, const std::string& key) {
  return state_folder / app_name / "windows" / (key + ".json");
}

std::optional<window_state> load_window_state(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text;
  // A state file is a few dozen bytes; anything large is not one of ours.
  constexpr std::size_t limit = 64 * 1024;
  // One byte more than the limit is requested, so that 65536 bytes pass and 65537 show the file is
  // too large. A shorter file ends the read early, and gcount tells its real length.
  text.resize(limit + 1);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  const auto got = static_cast<std::size_t>(in.gcount());
  if (got > limit) return std::nullopt;
  text.resize(got);
  return parse_window_state(text);
}

status save_window_state(const std::filesystem::path& file, const window_state& state) {
  // Reads errno when called, so it must run before close or unlink, which could overwrite the
  // cause.
  auto fail = [&](const std::string& what) {
    return make_error("window-state.write",
                      what + " " + file.string() + ": " + std::strerror(errno));
  };
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    return make_error("window-state.write",
                      "cannot create " + file.parent_path().string() + ": " + ec.message());
  }
  // Kept in the target's folder because rename cannot cross file systems; mkstemp replaces the X's
  // in this string with a unique suffix.
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return fail("cannot create a temporary file for");
  const std::string text = format_window_state(state);
  std::size_t written = 0;
  // write may take only part of the text: if 50 of 120 bytes go out, the next round sends the
  // other 70. An interrupted call is repeated.
  while (written < text.size()) {
    const auto n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      auto e = fail("cannot write");
      ::close(fd);
      ::unlink(temporary.c_str());
      return e;
    }
    written += static_cast<std::size_t>(n);
  }
  // Flushed before the rename so that a power loss cannot leave an empty file in its place.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    auto e = fail("cannot write");
    ::unlink(temporary.c_str());
    return e;
  }
  // rename swaps the file in one step, so a reader finds either the old state or the new one.
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    auto e = fail("cannot replace");
    ::unlink(temporary.c_str());
    return e;
  }
  return ok();
}

}  // namespace tervala
