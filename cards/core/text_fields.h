#pragma once
// Splitting and reading the fields of the stored texts (saved board, progress).

#include <optional>
#include <string_view>
#include <vector>

namespace cards {

// Every part between separators, empty ones included.
std::vector<std::string_view> SplitFields(std::string_view text, char separator);
// Decimal digits only (no sign, no spaces), within int.
std::optional<int> ParseCount(std::string_view s);

}  // namespace cards
