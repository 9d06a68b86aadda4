#pragma once
// Texts filled from localisation ids: prefix + text + suffix, with a case
// rule, on a 3D text mesh or an interface text. They change language when
// updated again (or when their scene loads again).

#include <string>

#include "core/localisation/font_localisation.h"
#include "core/localisation/localisation.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

namespace UniLocalisation {

class LocalisedTextMesh : public engine::Component {
 public:
  std::string prefix;
  LocalisedString localisedText;
  std::string suffixe;
  bool forceUpper = false;
  engine::Ref<engine::TextMesh> textMesh;
  TextMeshFontParameters initialTextMeshFontParameters;

  void UpdateText();
  void Awake() override;
};

class LocalisedTextMeshFont : public engine::Component {
 public:
  engine::Ref<engine::TextMesh> textMesh;
  TextMeshFontParameters initialTextMeshFontParameters;

  void UpdateFont();
  void Awake() override;
};

class LocalisedUIText : public engine::Component {
 public:
  enum class ECaseMode { None = 0, ForceUpperCase = 1, ForceLowerCase = 2 };

  std::string prefix;
  LocalisedString localisedText;
  std::string suffixe;
  ECaseMode caseMode = ECaseMode::None;
  engine::Ref<engine::Text> uiText;

  // The case rule applies to the whole text, prefix and suffix included.
  void UpdateText();
  void Awake() override;
};

}  // namespace UniLocalisation
