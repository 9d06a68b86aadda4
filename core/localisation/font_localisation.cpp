/*
 * Builds a table from reference font names to the selected language's fonts, then restyles text
 * meshes from it. Awake indexes the schemes by language code before Initialize pairs the reference
 * scheme with the current one by position. Both lists must therefore keep the same order.
 * ApplyFontLocalisation looks up a mesh's recorded font in that table and leaves the letter case
 * to a TextMeshCase on the mesh, which reapplies it every frame.
 */
#include "core/localisation/font_localisation.h"

#include "core/localisation/language.h"
#include "core/localisation/localisation.h"
#include "core/localisation/text_case.h"
#include "core/static_instance.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/text_mesh.h"

namespace UniLocalisation {

void TextMeshFontParameters::CopyFrom(const engine::TextMesh& a_rTextMesh) {
  font = a_rTextMesh.font();
  characterSize = a_rTextMesh.characterSize();
}

void FontLocalisation::Awake() {
  if (!core::ClaimStaticInstanceQuietly(instance, *this)) return;
  engine::DontDestroyOnLoad(gameObject());
  // After a duplicate code the font table stays empty, so MappedFont finds nothing and meshes keep
  // their own fonts.
  if (!FillDictionnary()) return;
  Initialize();
}

bool FontLocalisation::FillDictionnary() {
  fontSchemeByLanguageCode.clear();
  for (const LanguageFonts& entry : languageFonts) {
    if (!fontSchemeByLanguageCode.emplace(entry.languageCode, entry).second) {
      engine::Log::Error("FontLocalisation: the language code " + entry.languageCode +
                         " is listed twice; the set-up stops here.");
      return false;
    }
  }
  return true;
}

const std::vector<LanguageFont>* FontLocalisation::SchemeFor(const std::string& code) const {
  auto it = fontSchemeByLanguageCode.find(code);
  // Null means either an unlisted code or an entry without a scheme component; Initialize treats
  // both alike.
  return it == fontSchemeByLanguageCode.end() ? nullptr : it->second.Fonts();
}

void FontLocalisation::Initialize() {
  referenceFontToCurrentLanguageFont.clear();
  const std::vector<LanguageFont>* reference = SchemeFor(referenceLanguageCode);
  if (!reference) {
    engine::Log::Error("FontLocalisation: no font scheme for the reference language " + referenceLanguageCode + ".");
    return;
  }
  // Without a Language in the scene yet, the store's selection stands in.
  const Language* language = Language::Instance();
  const std::string selected = language ? language->SelectedLanguageCode() : Localisation::SelectedLanguageCode();
  const std::vector<LanguageFont>* current = SchemeFor(selected);
  if (!current) current = SchemeFor("fallback");
  // With the reference scheme as the last resort each font maps to its own entry, whose offset,
  // style and case still apply.
  if (!current) current = reference;
  for (size_t i = 0; i < reference->size(); ++i) {
    // A shorter scheme is filled up from the reference: with three reference fonts and two current
    // ones, the third maps to its own entry.
    const LanguageFont& entry = i < current->size() ? (*current)[i] : (*reference)[i];
    // emplace keeps the first entry when the reference scheme names a font twice.
    referenceFontToCurrentLanguageFont.emplace((*reference)[i].font, entry);
  }
}

const LanguageFont* FontLocalisation::MappedFont(const std::string& referenceFont) const {
  auto it = referenceFontToCurrentLanguageFont.find(referenceFont);
  // Points into the table, so it must not be kept across a call to Initialize, which clears it.
  return it == referenceFontToCurrentLanguageFont.end() ? nullptr : &it->second;
}

void FontLocalisation::ApplyFontLocalisation(engine::TextMesh& textMesh, const TextMeshFontParameters& initial) {
  if (!Instance() || !Language::Instance()) return;
  Instance()->ApplyFromLanguageFonts(textMesh, initial);
}

void FontLocalisation::ApplyFromLanguageFonts(engine::TextMesh& textMesh, const TextMeshFontParameters& initial) const {
  const LanguageFont* font = MappedFont(initial.font);
  if (!font) return;
  // The text mesh's renderer takes the font's material with the font.
  textMesh.SetFont(font->font);
  // Scaling the initial size keeps repeated calls from compounding: 0.5 with an offset of 0.2
  // gives 0.6 every time.
  textMesh.SetCharacterSize(initial.characterSize * (1 + font->characterScaleOffset));
  textMesh.SetFontStyle(font->fontStyle);
  auto* textCase = textMesh.GetComponent<TextMeshCase>();
  // Reuses the component of an earlier call, so a mesh does not gather several that each rewrite
  // its text.
  if (!textCase) textCase = &textMesh.gameObject().AddComponent<TextMeshCase>();
  textCase->textCase = font->textCase;
}

void TextMeshCase::Awake() {
  if (!textMesh) textMesh = GetComponent<engine::TextMesh>();
}

void TextMeshCase::ApplyConstraint() {
  if (!textMesh || textCase == ETextCase::Free) return;
  const std::string& text = textMesh->text();
  std::string cased = textCase == ETextCase::UpperCase ? ToUpper(text) : ToLower(text);
  // Runs every frame, so the text is set only when its case really changes.
  if (cased != text) textMesh->SetText(std::move(cased));
}

}  // namespace UniLocalisation
