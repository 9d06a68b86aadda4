/*
 * Maps language values to display names and locale strings to language values using two constant
 * tables searched in order. A locale is cut down to its lower-case language code, which is looked
 * up in the code table; Chinese is settled beforehand because its script depends on the rest of
 * the locale. Whatever isn't found ends as Unknown.
 */
#include "engine/services/system_language.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {
namespace {

using L = SystemLanguage;

// The array size must match the number of rows. A larger size would compile and leave blank
// entries at the end, and in the code table a blank key would match an empty locale.
constexpr std::array<std::pair<L, std::string_view>, 44> kNames{{
    {L::Afrikaans, "Afrikaans"}, {L::Arabic, "Arabic"}, {L::Basque, "Basque"},
    {L::Belarusian, "Belarusian"}, {L::Bulgarian, "Bulgarian"}, {L::Catalan, "Catalan"},
    {L::Chinese, "Chinese"}, {L::Czech, "Czech"}, {L::Danish, "Danish"}, {L::Dutch, "Dutch"},
    {L::English, "English"}, {L::Estonian, "Estonian"}, {L::Faroese, "Faroese"},
    {L::Finnish, "Finnish"}, {L::French, "French"}, {L::German, "German"}, {L::Greek, "Greek"},
    {L::Hebrew, "Hebrew"}, {L::Hungarian, "Hungarian"}, {L::Icelandic, "Icelandic"},
    {L::Indonesian, "Indonesian"}, {L::Italian, "Italian"}, {L::Japanese, "Japanese"},
    {L::Korean, "Korean"}, {L::Latvian, "Latvian"}, {L::Lithuanian, "Lithuanian"},
    {L::Norwegian, "Norwegian"}, {L::Polish, "Polish"}, {L::Portuguese, "Portuguese"},
    {L::Romanian, "Romanian"}, {L::Russian, "Russian"}, {L::SerboCroatian, "SerboCroatian"},
    {L::Slovak, "Slovak"}, {L::Slovenian, "Slovenian"}, {L::Spanish, "Spanish"},
    {L::Swedish, "Swedish"}, {L::Thai, "Thai"}, {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"}, {L::Vietnamese, "Vietnamese"},
    {L::ChineseSimplified, "ChineseSimplified"}, {L::ChineseTraditional, "ChineseTraditional"},
    {L::Hindi, "Hindi"}, {L::Unknown, "Unknown"},
}};

// ISO 639-1 codes (and the older ones some systems still use).
constexpr std::array<std::pair<std::string_view, L>, 47> kCodes{{
    {"af", L::Afrikaans}, {"ar", L::Arabic}, {"eu", L::Basque}, {"be", L::Belarusian},
    {"bg", L::Bulgarian}, {"ca", L::Catalan}, {"cs", L::Czech}, {"da", L::Danish},
    {"nl", L::Dutch}, {"en", L::English}, {"et", L::Estonian}, {"fo", L::Faroese},
    {"fi", L::Finnish}, {"fr", L::French}, {"de", L::German}, {"el", L::Greek},
    {"he", L::Hebrew}, {"iw", L::Hebrew}, {"hu", L::Hungarian}, {"is", L::Icelandic},
    {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian}, {"ja", L::Japanese},
    {"ko", L::Korean}, {"lv", L::Latvian}, {"lt", L::Lithuanian}, {"nb", L::Norwegian},
    {"nn", L::Norwegian}, {"no", L::Norwegian}, {"pl", L::Polish}, {"pt", L::Portuguese},
    {"ro", L::Romanian}, {"ru", L::Russian}, {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian},
    {"bs", L::SerboCroatian}, {"sk", L::Slovak}, {"sl", L::Slovenian}, {"es", L::Spanish},
    {"sv", L::Swedish}, {"th", L::Thai}, {"tr", L::Turkish}, {"uk", L::Ukrainian},
    {"vi", L::Vietnamese}, {"hi", L::Hindi}, {"zh", L::ChineseSimplified},
}};

// The cast to unsigned char matters because tolower is undefined for negative values, which plain
// char can hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// The returned view points at a string literal, so it stays valid for the whole run.
std::string_view SystemLanguageName(SystemLanguage language) {
  for (const auto& [value, name] : kNames)
    if (value == language) return name;
  return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // Drop the encoding and modifier: "sr_RS.UTF-8@latin" -> "sr_RS".
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Lower-casing here lets the comparisons below use lower case only, so "zh_TW" and "zh-tw" are
  // treated alike.
  const std::string name = Lower(locale);
  // Both separators are accepted: "pt_BR" and "pt-BR" give "pt". A name without one is used whole,
  // so "C" becomes "c", matches no row and gives Unknown.
  const std::string code = name.substr(0, name.find_first_of("_-"));
  if (code == "zh") {
    // Skips the two letters and the separator: "zh_TW" leaves "tw", "zh-Hant-HK" leaves "hant-hk",
    // and plain "zh" leaves nothing.
    const std::string rest = name.size() > 2 ? name.substr(3) : std::string();
    // Taiwan, Hong Kong, Macau or an explicit Hant script select Traditional. The script comes
    // before the region, so "zh_Hans_TW" leaves "hans_tw" and falls through to Simplified.
    if (rest == "tw" || rest == "hk" || rest == "mo" || rest == "hant" || rest.starts_with("hant")) return L::ChineseTraditional;
    return L::ChineseSimplified;
  }
  for (const auto& [c, value] : kCodes)
    if (c == code) return value;
  return L::Unknown;
}

}  // namespace engine
