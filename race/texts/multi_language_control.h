#pragma once
// The race's own text table: the text resource "race/LangTexts" read for the
// current language into a table shared by every screen, and the label fonts
// swapped by language family.
//
//   label.SetText(race::MultiLanguageControl::GetText("loading"));
//
// A missing, empty or repeated text never fails: the caller gets a marker
// text naming the key. The language is EN after every scene load unless the
// scene changes it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/resources/xml.h"
#include "engine/ui/text.h"
#include "race/texts/languages.h"

namespace race {

// One font family with the materials its labels may use, by role.
struct LanguageFontSet {
  Languages languageType = Languages::EN;
  engine::SdfFontAssetPtr fontAsset;
  engine::SdfMaterialPtr defaultFontMaterial;
  engine::SdfMaterialPtr blackOutlineFontMaterial;
  engine::SdfMaterialPtr titleFontMaterial;
  engine::SdfMaterialPtr titleUnderlayFontMaterial;
  engine::SdfMaterialPtr titleUnderlayBlackFontMaterial;
  engine::SdfMaterialPtr titleUnderlayBlueFontMaterial;
  engine::SdfMaterialPtr transparentOutline;
};

class MultiLanguageControl : public engine::Component {
 public:
  static constexpr const char* kResourcePath = "race/LangTexts";
  static constexpr const char* kStoredLanguageKey = "CurrentLang";

  static MultiLanguageControl* Instance() { return instance_.get(); }
  static inline core::Event<> OnLanguageChanged;

  // Scene data.
  std::vector<LanguageFontSet> allFonts;

  // The text of `key` in the current language, or a marker text.
  static std::string GetText(std::string_view key);
  static Languages CurrentLanguage() { return currentLanguage_; }
  // Stores the language's name under "CurrentLang" and reloads the texts.
  static void SetCurrentLanguage(Languages language);
  void ChangeLanguage(Languages lan);

  // The table, loaded when empty (one attempt per language until it changes).
  static const std::map<std::string, std::string, std::less<>>& Content();
  static void CreateContent();
  // Reads the table from a text resource's content; a broken one is logged and leaves the table empty.
  static void CreateContentFromText(std::string_view xmlText, std::string_view source);
  static void AddContent(engine::XmlNode textList);
  // Forgets the table and the language (the hub clears the race's state).
  static void ClearStatics();

  const LanguageFontSet* currentFont() const { return currentFont_; }
  void UpdateCurrentFont();
  void ChangeFontForAllTextsInScene();
  void ChangeFontsForSelectedTextsInScene(const std::vector<engine::SdfText*>& selectedTexts);
  engine::SdfMaterialPtr GetEquivalentFontMaterial(const engine::SdfMaterialPtr& oldFontMaterial,
                                                   const LanguageFontSet& currentFont) const;
  void SetStaticLabelTexts() {}

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ChangeFont(engine::SdfText& label);

  static inline engine::Ref<MultiLanguageControl> instance_;
  static inline std::map<std::string, std::string, std::less<>> content_;
  static inline Languages currentLanguage_ = Languages::EN;
  static inline bool contentTried_ = false;
  const LanguageFontSet* currentFont_ = nullptr;
};

}  // namespace race
