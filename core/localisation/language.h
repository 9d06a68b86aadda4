#pragma once
// The scene's language choice: the code stored under "SelectedLanguageCode",
// else the device's language through the list of supported languages, else
// the default entry. One instance per scene; a duplicate removes its object.

#include <map>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/services/system_language.h"

namespace UniLocalisation {

struct LanguageDefinition {
  LanguageDefinition() = default;
  LanguageDefinition(engine::SystemLanguage language, std::string code)
      : systemLanguage(language), languageCode(std::move(code)) {}

  engine::SystemLanguage systemLanguage = engine::SystemLanguage::English;
  std::string languageCode;
  bool rightToLeft = false;
  bool flip = false;
};

class Language : public engine::Component {
 public:
  static inline core::Event<> onLanguageChange;
  static constexpr const char* mc_oSelectedLanguageCodeSaveKey = "SelectedLanguageCode";
  static constexpr const char* mc_oUndefinedLanguageCode = "Undefined Language Code";

  static Language* Instance() { return ms_oInstance.get(); }

  // Scene data.
  bool overrideSystemLanguageInEditor = false;
  engine::SystemLanguage editorOverrideSystemLanguage = engine::SystemLanguage::English;
  engine::SystemLanguage defaultSystemLanguage = engine::SystemLanguage::English;
  std::vector<LanguageDefinition> supportedLanguages{LanguageDefinition(engine::SystemLanguage::English, "en")};
  LanguageDefinition selectedLanguage;

  const std::string& SelectedLanguageCode() const { return selectedLanguageCode; }
  // Stores the code under "SelectedLanguageCode", then selects it.
  void SetSelectedLanguageCode(const std::string& code);
  void SetLanguageCodeFromHTML(const std::string& a_oLanguageCode) { SetSelectedLanguageCode(a_oLanguageCode); }

  // The code of the entry for defaultSystemLanguage; empty (logged) without one.
  std::string DefaultLanguageCode() const;
  // The device's language mapped through the supported languages, else the default entry's code.
  std::string InitialLanguageCode() const;

  void OnLanguageChange();
  // False (logged) when a system language is listed twice.
  bool FillDictionnary();
  void Initialize();

  void Awake() override;

 private:
  void SelectedLanguageCode(const std::string& code);
  const LanguageDefinition* DefinitionOf(engine::SystemLanguage language) const;

  std::string selectedLanguageCode;
  std::map<engine::SystemLanguage, LanguageDefinition> languageDefinitionBySystemLanguage;

  static inline engine::Ref<Language> ms_oInstance;
};

}  // namespace UniLocalisation
