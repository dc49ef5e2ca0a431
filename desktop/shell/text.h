// Small text helpers of the shell's input checks. Internal to the shell library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tervala::text {

/// The value of one hex digit, or -1.
int hex_value(char c);
/// Decodes %XX escapes; nullopt for a malformed escape.
std::optional<std::string> percent_decode(std::string_view in);
/// Without leading and trailing spaces and tabs.
std::string_view trim(std::string_view s);
/// ASCII letters only.
bool is_letter(char c);
/// ASCII digits only.
bool is_digit(char c);
/// Compares two tokens in time that depends only on their length.
bool same_token(std::string_view a, std::string_view b);

}  // namespace tervala::text
