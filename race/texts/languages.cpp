/*
 * Converts between language values and their short names through one table, and maps each language
 * to the one whose font set it uses. Out-of-range values are named EN, while an unknown name gives
 * no language.
 */
#include "race/texts/languages.h"

#include <array>

namespace race {
namespace {
// Indexed by the enumerator's value, so the order must follow Languages: PT is 6 and reads
// kNames[6].
constexpr std::array<std::string_view, kLanguageCount> kNames{"EN", "TR", "RU", "ZH", "KO", "JA",
                                                              "PT", "DE", "FR", "ES", "IT"};
}

std::string_view LanguageName(Languages language) {
  const int index = static_cast<int>(language);
  return index >= 0 && index < kLanguageCount ? kNames[static_cast<size_t>(index)] : std::string_view("EN");
}

std::optional<Languages> LanguageFromName(std::string_view name) {
  for (int i = 0; i < kLanguageCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<Languages>(i);
  return std::nullopt;
}

Languages FontFamilyOf(Languages language) {
  switch (language) {
    case Languages::RU:
    case Languages::ZH:
    case Languages::KO:
    case Languages::JA:
      return language;
    default:
      return Languages::EN;
  }
}

}  // namespace race
