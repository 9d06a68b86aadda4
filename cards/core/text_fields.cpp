/*
 * Cuts a stored text at a separator and reads counts strictly, so a malformed field yields no
 * value instead of a partial one.
 */
#include "cards/core/text_fields.h"

#include <charconv>

namespace cards {

std::vector<std::string_view> SplitFields(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

std::optional<int> ParseCount(std::string_view s) {
  // Nine digits at most, so even 999999999 stays within a 32-bit int.
  if (s.empty() || s.size() > 9 || s[0] == '-' || s[0] == '+') return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace cards
