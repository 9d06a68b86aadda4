/*
 * Chooses the language at start and passes every change on. Awake indexes the supported languages,
 * then Initialize gives Localisation the default code and selects the stored code or one derived
 * from the device. Both the start and later choices go through the private SelectedLanguageCode,
 * which updates Localisation and then raises onLanguageChange.
 */
#include "core/localisation/language.h"

#include "core/data_storage.h"
#include "core/localisation/localisation.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/application.h"
#include "engine/services/services.h"

namespace UniLocalisation {

void Language::Awake() {
  if (!core::ClaimStaticInstanceQuietly(ms_oInstance, *this)) return;
  if (!FillDictionnary()) return;
  Initialize();
}

bool Language::FillDictionnary() {
  languageDefinitionBySystemLanguage.clear();
  for (const LanguageDefinition& definition : supportedLanguages) {
    auto [it, inserted] = languageDefinitionBySystemLanguage.emplace(definition.systemLanguage, definition);
    // emplace does not overwrite, so a repeated system language shows up as a failed insertion
    // instead of silently replacing the first entry.
    if (!inserted) {
      engine::Log::Error("Language: the system language " +
                         std::string(engine::SystemLanguageName(definition.systemLanguage)) +
                         " is listed twice in the supported languages; the set-up stops here.");
      return false;
    }
  }
  return true;
}

void Language::Initialize() {
  // Checked before anything is selected: without a default entry even a stored choice is not read.
  const LanguageDefinition* fallback = DefinitionOf(defaultSystemLanguage);
  if (!fallback) {
    engine::Log::Error("Language: the default system language " +
                       std::string(engine::SystemLanguageName(defaultSystemLanguage)) +
                       " has no entry in the supported languages; the set-up stops here.");
    return;
  }
  // Set before the selection, so listeners called by it already find the default in place.
  Localisation::SetDefaultLanguageCode(fallback->languageCode);
  const std::string stored = DataStorage().GetValue(mc_oSelectedLanguageCodeSaveKey, mc_oUndefinedLanguageCode);
  // The code derived from the device is not stored, so until a language is chosen explicitly each
  // start follows the device's setting again.
  SelectedLanguageCode(stored == mc_oUndefinedLanguageCode ? InitialLanguageCode() : stored);
}

const LanguageDefinition* Language::DefinitionOf(engine::SystemLanguage language) const {
  auto it = languageDefinitionBySystemLanguage.find(language);
  // Points into the map and is valid only until FillDictionnary clears it.
  return it == languageDefinitionBySystemLanguage.end() ? nullptr : &it->second;
}

std::string Language::DefaultLanguageCode() const {
  if (const LanguageDefinition* definition = DefinitionOf(defaultSystemLanguage)) return definition->languageCode;
  engine::Log::Error("Language: the default system language has no entry in the supported languages.");
  return {};
}

std::string Language::InitialLanguageCode() const {
  engine::SystemLanguage device = engine::Services::device().systemLanguage();
  // The override counts only in the editor and passes through the same lookup, so it too needs a
  // supported entry or the default is used.
  if (overrideSystemLanguageInEditor && engine::Application::isEditor()) device = editorOverrideSystemLanguage;
  if (const LanguageDefinition* definition = DefinitionOf(device)) return definition->languageCode;
  return DefaultLanguageCode();
}

void Language::SetSelectedLanguageCode(const std::string& code) {
  // Stored even when the code is already selected, which turns a language taken from the device
  // into a lasting choice.
  DataStorage().SetValue(mc_oSelectedLanguageCodeSaveKey, code);
  SelectedLanguageCode(code);
}

void Language::SelectedLanguageCode(const std::string& code) {
  // Selecting the current code again raises no event, so listeners do no needless work.
  if (code == selectedLanguageCode) return;
  selectedLanguageCode = code;
  // Localisation must switch before the event, or listeners that refresh their texts would still
  // read the previous language.
  OnLanguageChange();
  onLanguageChange.Invoke();
}

void Language::OnLanguageChange() { Localisation::SetSelectedLanguageCode(selectedLanguageCode); }

}  // namespace UniLocalisation
