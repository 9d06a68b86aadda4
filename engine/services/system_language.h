#pragma once
// The device's system language, as a phone reports it, for localisation.

#include <string_view>

namespace engine {

enum class SystemLanguage {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
  Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
  Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown,
};

std::string_view SystemLanguageName(SystemLanguage language);

// From a POSIX locale name ("pt_BR.UTF-8", "zh_TW", "de"): the language
// part, with Chinese split by region or script. "C", "POSIX", an empty or
// an unknown name give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace engine
