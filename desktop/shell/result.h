// A value or an error, returned across module boundaries instead of throwing.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tervala {

/// An error with a stable code (for callers to branch on) and a short English message.
struct error_info {
  std::string code;
  std::string message;
};

template <typename T>
class result {
 public:
  result(T value) : m_v(std::move(value)) {}           // NOLINT: implicit by design
  result(error_info error) : m_v(std::move(error)) {}  // NOLINT

  bool ok() const { return m_v.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(m_v); }
  const T& value() const& { return std::get<0>(m_v); }
  T&& value() && { return std::get<0>(std::move(m_v)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  const error_info& error() const { return std::get<1>(m_v); }

 private:
  std::variant<T, error_info> m_v;
};

/// The result of an operation that gives nothing back on success.
struct ok_t {};
using status = result<ok_t>;
inline status ok() {
  return ok_t{};
}

inline error_info make_error(std::string code, std::string message) {
  return error_info{std::move(code), std::move(message)};
}

}  // namespace tervala
