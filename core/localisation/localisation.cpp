/*
 * Resolves a text id to its text in a language, loading each language from its XML resources the
 * first time it is asked for. The GetString overloads pass through GetOrientedString to
 * LookUpString, which asks GetLanguage for a loaded language and tries the default one when the id
 * is missing. The cache and both language codes live in the one object returned by State(), so
 * every caller shares them. Nothing here locks that object, so calls must not overlap on different
 * threads.
 */
#include "core/localisation/localisation.h"

#include <pugixml.hpp>

#include "core/localisation/text_case.h"
#include "engine/log/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/xml.h"

namespace UniLocalisation {

namespace {

// The two flags, not the strings, say whether a code was set, so an empty code still counts as
// one. The transparent std::less<> lets the map be searched with a string_view without building a
// std::string.
struct StoreState {
  const std::string defaultLanguageCode = "en-GB";
  bool defaultLanguageCodeOverrided = false;
  std::string overridedDefaultLanguageCode;
  bool languageCodeSelected = false;
  std::string selectedLanguageCode;
  std::map<std::string, std::unique_ptr<Localisation::LocalisedLanguage>, std::less<>> languageByLanguageCode;
};

// A function-local static is built on the first call, so the store also works when used during
// another file's static initialisation.
StoreState& State() {
  static StoreState state;
  return state;
}

}  // namespace

// An empty or refused code gives a language without texts. GetLanguage caches it like any other,
// and its lookups fall through to the default language.
Localisation::LocalisedLanguage::LocalisedLanguage(std::string languageCode) : languageCode_(std::move(languageCode)) {
  stringById_.clear();
  // A code is a folder name, never a path: the resource layer refuses anything that climbs out.
  if (languageCode_.empty() || !engine::Resources::IsSafePath(languageCode_)) return;
  // All resources feed the same map, so the order of this list decides which file wins when two
  // define the same id. A resource that cannot be loaded is passed over and the rest still count.
  for (const std::string& resource : engine::Resources::List(languageCode_)) {
    const auto text = engine::Resources::LoadText(resource);
    if (!text) continue;
    LoadResource(resource, *text);
  }
}

void Localisation::LocalisedLanguage::LoadResource(const std::string& resourceName, const std::string& text) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (!parsed) {
    engine::Log::Error("Error parsing : " + resourceName + "Msg : " + parsed.description() + " at offset " +
                       std::to_string(parsed.offset));
  }
  // The texts read before a parse error still count: pugixml keeps what it built.
  for (const engine::XmlNode& element : engine::FindAll(document, "String")) {
    const auto id = engine::Attribute(element, "id");
    if (!id) {
      engine::Log::Warning("A String element without an id in " + resourceName + " (" + languageCode_ +
                           ") is skipped.");
      continue;
    }
    // Read before the duplicate check because the error message quotes the rejected text too.
    std::string value = engine::InnerText(element);
    if (auto it = stringById_.find(*id); it != stringById_.end()) {
      engine::Log::Error("The translation for " + *id + " in " + languageCode_ + " Already exist : " + it->second +
                         "\nThe new translation : " + value + " will be ignored.");
      continue;
    }
    stringById_.emplace(*id, std::move(value));
  }
}

// The pointer leads into the map and lasts as long as this language object. An id defined with an
// empty text is found, not null, so it does not trigger the fallback.
const std::string* Localisation::LocalisedLanguage::Find(std::string_view id) const {
  auto it = stringById_.find(id);
  return it == stringById_.end() ? nullptr : &it->second;
}

std::string Localisation::GetString(std::string_view stringId) {
  return GetOrientedString(stringId, SelectedLanguageCode());
}

std::string Localisation::GetString(std::string_view stringId, std::string_view languageCode) {
  return GetOrientedString(stringId, languageCode);
}

std::string Localisation::GetOrientedString(std::string_view stringId, std::string_view languageCode) {
  return LookUpString(stringId, languageCode);
}

// With "fr" asked for and "en-GB" as default, "play" is sought in fr, then in en-GB, and comes
// back as "play" itself if neither has it.
std::string Localisation::LookUpString(std::string_view stringId, std::string_view languageCode) {
  if (const std::string* text = GetLanguage(languageCode).Find(stringId)) return *text;
  const std::string defaultCode = DefaultLanguageCode();
  // Avoids searching the same language twice. The comparison is exact, so "en-gb" and "en-GB"
  // count as two languages here and in the cache.
  if (languageCode != defaultCode) {
    if (const std::string* text = GetLanguage(defaultCode).Find(stringId)) return *text;
  }
  return std::string(stringId);
}

// The reference stays valid until ResetForTesting, the one place that removes entries.
const Localisation::LocalisedLanguage& Localisation::GetLanguage(std::string_view languageCode) {
  auto& cache = State().languageByLanguageCode;
  if (auto it = cache.find(languageCode); it != cache.end()) return *it->second;
  return CreateLanguage(languageCode);
}

const Localisation::LocalisedLanguage& Localisation::GetDefaultLanguage() { return GetLanguage(DefaultLanguageCode()); }

const Localisation::LocalisedLanguage& Localisation::CreateLanguage(std::string_view languageCode) {
  auto language = std::make_unique<LocalisedLanguage>(std::string(languageCode));
  // emplace keeps an entry that is already there, so references handed out earlier are not
  // replaced.
  auto [it, inserted] = State().languageByLanguageCode.emplace(std::string(languageCode), std::move(language));
  (void)inserted;
  return *it->second;
}

std::string Localisation::DefaultLanguageCode() {
  const StoreState& s = State();
  return s.defaultLanguageCodeOverrided ? s.overridedDefaultLanguageCode : s.defaultLanguageCode;
}

void Localisation::SetDefaultLanguageCode(std::string code) {
  State().overridedDefaultLanguageCode = std::move(code);
  State().defaultLanguageCodeOverrided = true;
}

// With "fr" as the default override and nothing selected, this still gives "en-GB"; lookups then
// try en-GB first and fr second.
std::string Localisation::SelectedLanguageCode() {
  const StoreState& s = State();
  return s.languageCodeSelected ? s.selectedLanguageCode : s.defaultLanguageCode;
}

void Localisation::SetSelectedLanguageCode(std::string code) {
  State().selectedLanguageCode = std::move(code);
  State().languageCodeSelected = true;
}

// "ab\ncd" becomes "ba\ndc". A trailing newline leaves an empty last line, which adds nothing
// after it.
std::string Localisation::FlipString(std::string_view a_oStringToFlip) {
  std::string out;
  out.reserve(a_oStringToFlip.size());
  size_t start = 0;
  for (;;) {
    const size_t newline = a_oStringToFlip.find('\n', start);
    // On the last line npos is passed on as the count, which substr cuts to the end of the text.
    out += Reverse(a_oStringToFlip.substr(start, newline == std::string_view::npos ? newline : newline - start));
    if (newline == std::string_view::npos) break;
    out += '\n';
    start = newline + 1;
  }
  return out;
}

std::string Localisation::Reverse(std::string_view a_oStringToReverse) { return ReverseCharacters(a_oStringToReverse); }

// Destroys the cached languages, so references from GetLanguage and pointers from Find must not be
// kept across this call.
void Localisation::ResetForTesting() {
  StoreState& s = State();
  s.defaultLanguageCodeOverrided = false;
  s.overridedDefaultLanguageCode.clear();
  s.languageCodeSelected = false;
  s.selectedLanguageCode.clear();
  s.languageByLanguageCode.clear();
}

}  // namespace UniLocalisation
