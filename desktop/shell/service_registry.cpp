// Bound services: argument conversion, the registry and the dispatch of page messages.
#include <algorithm>
#include <limits>

#include "shell.h"
#include "text.h"

namespace tervala {

namespace detail {

template <>
result<bool> from_argument<bool>(const nlohmann::json& value) {
  if (!value.is_boolean()) return make_error(shell_errors::bad_arguments, "expected a boolean");
  return value.get<bool>();
}

// The JSON library keeps non-negative integers it parses as unsigned, so the upper bound is tested
// before converting: 9223372036854775808 would otherwise turn negative. A number written as 1.0 is
// a float and is refused.
template <>
result<std::int64_t> from_argument<std::int64_t>(const nlohmann::json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return make_error(shell_errors::bad_arguments, "integer out of range");
    }
    return value.get<std::int64_t>();
  }
  return make_error(shell_errors::bad_arguments, "expected an integer");
}

// Goes through the 64-bit conversion to share its type and range checks, then narrows: 2147483648
// passes there and is refused here.
template <>
result<int> from_argument<int>(const nlohmann::json& value) {
  auto wide = from_argument<std::int64_t>(value);
  if (!wide) return wide.error();
  if (*wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max()) {
    return make_error(shell_errors::bad_arguments, "integer out of range");
  }
  return static_cast<int>(*wide);
}

// Integers are accepted as well, since JavaScript writes 2.0 as 2.
template <>
result<double> from_argument<double>(const nlohmann::json& value) {
  if (!value.is_number()) return make_error(shell_errors::bad_arguments, "expected a number");
  return value.get<double>();
}

template <>
result<std::string> from_argument<std::string>(const nlohmann::json& value) {
  if (!value.is_string()) return make_error(shell_errors::bad_arguments, "expected a string");
  return value.get<std::string>();
}

template <>
result<nlohmann::json> from_argument<nlohmann::json>(const nlohmann::json& value) {
  return value;
}

// Success without a value reaches the page as null, the same reply a void method gives.
result<nlohmann::json> to_reply(status s) {
  if (!s) return s.error();
  return nlohmann::json(nullptr);
}

}  // namespace detail

// A second method of the same name replaces the first. Nothing is checked here;
// service_registry::add() refuses bad names and empty handlers.
service& service::raw_method(std::string name, handler fn) {
  m_methods[std::move(name)] = std::move(fn);
  return *this;
}

// Allowing no '.' is what lets call() split "Service.Method" at the first dot.
bool is_valid_service_name(std::string_view name) {
  if (name.empty() || name.size() > 64 || !text::is_letter(name.front())) return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return text::is_letter(c) || text::is_digit(c) || c == '_'; });
}

// Checks everything before storing, so a refused service leaves the registry unchanged.
status service_registry::add(service s) {
  const std::string& name = s.name();
  // A leading '_' marks a backend's own service; is_valid_service_name() refuses it for hosts.
  const bool internal = name.size() > 1 && name.front() == '_' &&
                        is_valid_service_name(std::string_view(name).substr(1));
  if (!internal && !is_valid_service_name(name)) {
    return make_error(shell_errors::invalid_argument, "invalid service name: " + name);
  }
  if (s.methods().empty()) {
    return make_error(shell_errors::invalid_argument, "service has no methods: " + name);
  }
  // An empty handler is refused now because calling one would throw std::bad_function_call at the
  // page's first call.
  for (const auto& [method, fn] : s.methods()) {
    if (!is_valid_service_name(method) || !fn) {
      return make_error(shell_errors::invalid_argument, "invalid method name: " + method);
    }
  }
  // emplace() would leave the existing entry in place without an error, so a duplicate is looked
  // for first.
  if (m_services.contains(name)) {
    return make_error(shell_errors::invalid_argument, "service already bound: " + name);
  }
  // `name` refers to a string inside `s`, so it must not be read after this line.
  m_services.emplace(name, std::move(s));
  return ok();
}

// An absent dot, an unknown service and an unknown method give the same error. "A.b.c" looks for
// method "b.c" in A, a name that add() never lets in.
result<nlohmann::json> service_registry::call(std::string_view method, const nlohmann::json& args,
                                              const call_context& context) const {
  const auto dot = method.find('.');
  if (dot == std::string_view::npos) {
    return make_error(shell_errors::unknown_method, "unknown method: " + std::string(method));
  }
  auto svc = m_services.find(method.substr(0, dot));
  if (svc == m_services.end()) {
    return make_error(shell_errors::unknown_method, "unknown method: " + std::string(method));
  }
  const auto& methods = svc->second.methods();
  // The method map has no transparent comparison, unlike the service map, so the key must be a
  // std::string.
  auto fn = methods.find(std::string(method.substr(dot + 1)));
  if (fn == methods.end()) {
    return make_error(shell_errors::unknown_method, "unknown method: " + std::string(method));
  }
  // Exceptions from a handler stop here and become an error reply, so they do not unwind into the
  // backend's event loop. The text of what() goes into that reply.
  try {
    return fn->second(context, args);
  } catch (const std::exception& e) {
    return make_error(shell_errors::method_failed, std::string(method) + " failed: " + e.what());
  } catch (...) {
    return make_error(shell_errors::method_failed, std::string(method) + " failed");
  }
}

result<nlohmann::json> service_registry::handle_message(std::string_view message,
                                                        std::string_view token,
                                                        const call_context& context) const {
  // With exceptions off, a parse failure gives a discarded value, which is tested next.
  auto parsed = nlohmann::json::parse(message, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    return make_error(shell_errors::malformed_call, "malformed call: not a JSON object");
  }
  auto t = parsed.find("token");
  // Comes before the method is looked at, so a message without the right token learns nothing
  // about which methods exist. An empty expected token refuses every message. The type is tested
  // before get_ref(), which throws on a mismatch.
  if (token.empty() || t == parsed.end() || !t->is_string() ||
      !text::same_token(t->get_ref<const std::string&>(), token)) {
    return make_error(shell_errors::refused_call, "call refused");
  }
  auto m = parsed.find("method");
  if (m == parsed.end() || !m->is_string()) {
    return make_error(shell_errors::malformed_call, "malformed call: no method");
  }
  auto a = parsed.find("args");
  // Leaving out "args" means no arguments, but an explicit null is not an array and is refused
  // below.
  const nlohmann::json args = a == parsed.end() ? nlohmann::json::array() : *a;
  if (!args.is_array()) {
    return make_error(shell_errors::malformed_call, "malformed call: args is not an array");
  }
  return call(m->get_ref<const std::string&>(), args, context);
}

}  // namespace tervala
