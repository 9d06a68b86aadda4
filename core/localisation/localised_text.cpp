/*
 * Components that put localised text, or just the localised font, on a text component of their
 * object. Awake finds that component and runs the first update; later updates rebuild the text
 * from the id and do nothing if no component was found.
 */
#include "core/localisation/localised_text.h"

#include "core/localisation/text_case.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"

namespace UniLocalisation {

void LocalisedTextMesh::Awake() {
  textMesh = GetComponent<engine::TextMesh>();
  // Taken before the first update, because ApplyFontLocalisation works on this same mesh and needs
  // the parameters it started with.
  if (textMesh) initialTextMeshFontParameters.CopyFrom(*textMesh);
  UpdateText();
}

void LocalisedTextMesh::UpdateText() {
  if (!textMesh) return;
  std::string text = prefix + localisedText.Value() + suffixe;
  if (forceUpper) text = ToUpper(text);
  textMesh->SetText(std::move(text));
  FontLocalisation::ApplyFontLocalisation(*textMesh, initialTextMeshFontParameters);
}

void LocalisedTextMeshFont::Awake() {
  textMesh = GetComponent<engine::TextMesh>();
  if (textMesh) initialTextMeshFontParameters.CopyFrom(*textMesh);
  UpdateFont();
}

void LocalisedTextMeshFont::UpdateFont() {
  if (textMesh) FontLocalisation::ApplyFontLocalisation(*textMesh, initialTextMeshFontParameters);
}

void LocalisedUIText::Awake() {
  uiText = GetComponent<engine::Text>();
  UpdateText();
}

void LocalisedUIText::UpdateText() {
  if (!uiText) return;
  // Rebuilt from its parts each time, so repeated updates never stack the prefix or suffix.
  std::string text = prefix + localisedText.Value() + suffixe;
  if (caseMode == ECaseMode::ForceLowerCase) text = ToLower(text);
  if (caseMode == ECaseMode::ForceUpperCase) text = ToUpper(text);
  uiText->SetText(std::move(text));
}

}  // namespace UniLocalisation
