#pragma once
// The localised text store: the texts of a language are loaded from its XML
// resources on first use and kept for the whole run. A lookup falls back to
// the default language, then to the text id itself.
//
// Text format: every text resource below the resource folder named by the
// language code ("en-GB/strings.xml", "fr/menu.xml", ...) is one XML
// document; each element named "String", at any depth, defines the text of
// the id in its "id" attribute as its inner text:
//   <Texts><Menu><String id="play">Play</String></Menu></Texts>
// The first definition of an id wins; later ones are reported and ignored.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace UniLocalisation {

class Localisation {
 public:
  class LocalisedLanguage {
   public:
    // Loads every resource of the language at once.
    explicit LocalisedLanguage(std::string languageCode);

    const std::string& languageCode() const { return languageCode_; }
    const std::map<std::string, std::string, std::less<>>& stringById() const { return stringById_; }
    // Null when the language does not define the id.
    const std::string* Find(std::string_view id) const;

   private:
    void LoadResource(const std::string& resourceName, const std::string& text);

    std::string languageCode_;
    std::map<std::string, std::string, std::less<>> stringById_;
  };

  // The text in the selected language.
  static std::string GetString(std::string_view stringId);
  static std::string GetString(std::string_view stringId, std::string_view languageCode);

  // The cached language, loaded and cached on first use.
  static const LocalisedLanguage& GetLanguage(std::string_view languageCode);
  static const LocalisedLanguage& GetDefaultLanguage();

  // The override once set, else "en-GB".
  static std::string DefaultLanguageCode();
  static void SetDefaultLanguageCode(std::string code);
  // The code last selected; "en-GB" until one is (whatever the default override says).
  static std::string SelectedLanguageCode();
  static void SetSelectedLanguageCode(std::string code);

  // Each line reversed, the newlines kept in place (for right-to-left scripts).
  static std::string FlipString(std::string_view a_oStringToFlip);
  static std::string Reverse(std::string_view a_oStringToReverse);

  // Forgets every cached language and selection, as at the start of a run (tests).
  static void ResetForTesting();

 private:
  static std::string GetOrientedString(std::string_view stringId, std::string_view languageCode);
  static std::string LookUpString(std::string_view stringId, std::string_view languageCode);
  static const LocalisedLanguage& CreateLanguage(std::string_view languageCode);
};

// A text id as scene data holds it; Value is its text in the selected language.
struct LocalisedString {
  std::string localisationID;
  std::string Value() const { return Localisation::GetString(localisationID); }
};

}  // namespace UniLocalisation
