#pragma once
// The race's languages. The names are also the element names of the text
// resource and the stored language names.

#include <optional>
#include <string_view>

namespace race {

enum class Languages { EN = 0, TR = 1, RU = 2, ZH = 3, KO = 4, JA = 5, PT = 6, DE = 7, FR = 8, ES = 9, IT = 10 };

inline constexpr int kLanguageCount = 11;

std::string_view LanguageName(Languages language);
std::optional<Languages> LanguageFromName(std::string_view name);
// The font family a language is drawn with: Latin scripts share EN's.
Languages FontFamilyOf(Languages language);

}  // namespace race
