/*
 * Loads one language's translations from an XML resource into a static map and moves labels to the
 * fonts of that language's family. SetCurrentLanguage stores the choice and rebuilds the map
 * through CreateContent, CreateContentFromText and AddContent; whichever of them ends the load
 * raises OnLanguageChanged once. GetText reads the map and triggers the load if none was tried.
 * Texts are static and need no instance, but fonts come from the instance's allFonts, so
 * ChangeLanguage is the call that updates both.
 */
#include "race/texts/multi_language_control.h"

#include "core/data_storage.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/object/world.h"
#include "engine/resources/resources.h"

namespace race {

void MultiLanguageControl::Awake() {
  if (!core::ClaimStaticInstanceQuietly(instance_, *this)) return;
}

void MultiLanguageControl::Start() {
  // Only the holder of the static slot sets the language; a second component would otherwise put
  // the shared table back to EN.
  if (instance_.get() != this) return;
  SetCurrentLanguage(Languages::EN);
  UpdateCurrentFont();
}

void MultiLanguageControl::OnDestroy() {
  core::ReleaseStaticInstance(instance_, *this);
}

void MultiLanguageControl::SetCurrentLanguage(Languages language) {
  // Set before CreateContent, because AddContent picks the translations by currentLanguage_.
  currentLanguage_ = language;
  DataStorage().SetValue(kStoredLanguageKey, LanguageName(language));
  CreateContent();
}

void MultiLanguageControl::ChangeLanguage(Languages lan) {
  SetCurrentLanguage(lan);
  UpdateCurrentFont();
}

void MultiLanguageControl::ClearStatics() {
  content_.clear();
  // Lets the next Content() call read the resource again. Listeners are dropped below, so they
  // must subscribe anew to hear of later changes.
  contentTried_ = false;
  currentLanguage_ = Languages::EN;
  OnLanguageChanged.RemoveAllListeners();
}

const std::map<std::string, std::string, std::less<>>& MultiLanguageControl::Content() {
  // A resource without texts for this language is read once, not on every lookup.
  if (content_.empty() && !contentTried_) CreateContent();
  return content_;
}

void MultiLanguageControl::CreateContent() {
  const std::optional<std::string> text = engine::Resources::LoadText(kResourcePath);
  if (!text) {
    engine::Log::Error(std::string("Race texts: the text resource \"") + kResourcePath + "\" is missing");
    content_.clear();
    contentTried_ = true;
    OnLanguageChanged.Invoke();
    return;
  }
  CreateContentFromText(*text, kResourcePath);
}

void MultiLanguageControl::CreateContentFromText(std::string_view xmlText, std::string_view source) {
  content_.clear();
  // Set before any event is raised: a listener that calls GetText on an empty table would
  // otherwise start another load from inside the event and recurse.
  contentTried_ = true;
  std::optional<engine::XmlDocument> document = engine::XmlDocument::Parse(xmlText, source);
  if (!document) {
    OnLanguageChanged.Invoke();
    return;
  }
  // The text list is the top element's first child element, whatever declaration,
  // comments or processing instructions stand around it.
  const engine::XmlNode textList = document->root().find_child([](const engine::XmlNode& n) {
    return n.type() == pugi::node_element;
  });
  if (!textList) {
    engine::Log::Error("Race texts: " + std::string(source) + " holds no text list under its top element");
    OnLanguageChanged.Invoke();
    return;
  }
  AddContent(textList);
}

void MultiLanguageControl::AddContent(engine::XmlNode textList) {
  const std::string_view language = LanguageName(currentLanguage_);
  for (engine::XmlNode entry = textList.first_child(); entry; entry = entry.next_sibling()) {
    if (entry.type() != pugi::node_element || std::string_view(entry.name()) != "TextKey") continue;
    const std::string key = engine::Attribute(entry, "name").value_or("");
    engine::XmlNode translation;
    for (engine::XmlNode child = entry.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_element && std::string_view(child.name()) == language) {
        translation = child;
        break;
      }
    // An entry without an element for this language stays out of the table, so GetText builds its
    // own marker for it. An element that is present but empty gets the "No Text for" marker below
    // instead.
    if (!translation) continue;
    const std::string value = engine::InnerText(translation);
    // A repeated key overwrites the good text with a marker, so the duplicate shows on the label
    // itself. Only repeats that have a translation in this language get this far.
    if (auto found = content_.find(key); found != content_.end()) {
      found->second = key + " has been found multiple times in the XML allowed only once!";
    } else if (value.empty()) {
      content_.emplace(key, "No Text for " + key + " found");
    } else {
      content_.emplace(key, value);
    }
  }
  OnLanguageChanged.Invoke();
}

std::string MultiLanguageControl::GetText(std::string_view key) {
  const auto& content = Content();
  // A key that is not in the table comes back as a marker: "rate" under TR gives "rate[TR] No Text
  // defined".
  if (auto found = content.find(key); found != content.end() && !found->second.empty()) return found->second;
  return std::string(key) + "[" + std::string(LanguageName(currentLanguage_)) + "] No Text defined";
}

void MultiLanguageControl::UpdateCurrentFont() {
  const Languages family = FontFamilyOf(currentLanguage_);
  const LanguageFontSet* chosen = nullptr;
  for (const LanguageFontSet& set : allFonts)
    if (set.languageType == family) {
      chosen = &set;
      break;
    }
  if (!chosen) {
    // Labels keep the font they have rather than losing it.
    if (!allFonts.empty())
      engine::Log::Warning("Race texts: no font set for " + std::string(LanguageName(family)) + "; labels keep their font");
    return;
  }
  // Languages of one family share a set, so going from EN to DE skips the walk over the scene. The
  // pointer refers into allFonts, which must not be reallocated while it is held.
  if (chosen == currentFont_) return;
  currentFont_ = chosen;
  ChangeFontForAllTextsInScene();
}

void MultiLanguageControl::ChangeFont(engine::SdfText& label) {
  if (!currentFont_ || !currentFont_->fontAsset || label.font() == currentFont_->fontAsset) return;
  // Taken before SetFont, so that the lookup works from the material that went with the former
  // font.
  const engine::SdfMaterialPtr old = label.fontSharedMaterial();
  label.SetFont(currentFont_->fontAsset);
  label.SetFontSharedMaterial(GetEquivalentFontMaterial(old, *currentFont_));
}

void MultiLanguageControl::ChangeFontForAllTextsInScene() {
  for (engine::SdfText* label : engine::FindObjectsOfType<engine::SdfText>(true)) ChangeFont(*label);
}

void MultiLanguageControl::ChangeFontsForSelectedTextsInScene(const std::vector<engine::SdfText*>& selectedTexts) {
  for (engine::SdfText* label : selectedTexts)
    if (label) ChangeFont(*label);
}

// Finds the role the old material plays in any set and returns the material of the same role in
// the current one. The first match wins, so a material used for two roles counts as the one tested
// earlier. An unknown material becomes the default.
engine::SdfMaterialPtr MultiLanguageControl::GetEquivalentFontMaterial(const engine::SdfMaterialPtr& old,
                                                                       const LanguageFontSet& current) const {
  for (const LanguageFontSet& set : allFonts) {
    // A null material would match the first unfilled slot of a set; it goes to the default
    // instead.
    if (!old) break;
    if (old == set.defaultFontMaterial) return current.defaultFontMaterial;
    if (old == set.blackOutlineFontMaterial) return current.blackOutlineFontMaterial;
    if (old == set.transparentOutline) return current.transparentOutline;
    if (old == set.titleFontMaterial) return current.titleFontMaterial;
    if (old == set.titleUnderlayFontMaterial) return current.titleUnderlayFontMaterial;
    if (old == set.titleUnderlayBlueFontMaterial) return current.titleUnderlayBlueFontMaterial;
    if (old == set.titleUnderlayBlackFontMaterial) return current.titleUnderlayBlackFontMaterial;
  }
  return current.defaultFontMaterial;
}

}  // namespace race
