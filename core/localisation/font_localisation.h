#pragma once
// Per-language fonts for 3D text meshes: each reference font (the scheme of
// the reference language) maps to the font at the same place in the selected
// language's scheme, with a size offset, a text case and a style. Created
// once, kept across scenes; it reads the selected language when created.

#include <map>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/ui_types.h"

namespace engine {
class TextMesh;
}

namespace UniLocalisation {

enum class ETextCase { Free = 0, UpperCase = 1, LowerCase = 2 };

struct LanguageFont {
  std::string font;  // a font by name
  float characterScaleOffset = 0;  // the character size is multiplied by 1 + this
  ETextCase textCase = ETextCase::Free;
  engine::FontStyle fontStyle = engine::FontStyle::Normal;
};

class FontLocalisationScheme : public engine::Component {
 public:
  std::vector<LanguageFont> fonts;
};

struct LanguageFonts {
  std::string languageCode;  // "fallback" names the scheme of languages without their own
  engine::Ref<FontLocalisationScheme> fontLocalisationScheme;
  const std::vector<LanguageFont>* Fonts() const {
    return fontLocalisationScheme ? &fontLocalisationScheme->fonts : nullptr;
  }
};

// A text mesh's font and character size as the scene made it.
struct TextMeshFontParameters {
  std::string font;
  float characterSize = 1;
  void CopyFrom(const engine::TextMesh& a_rTextMesh);
};

class FontLocalisation : public engine::Component {
 public:
  static FontLocalisation* Instance() { return instance.get(); }

  std::string referenceLanguageCode = "en";
  std::vector<LanguageFonts> languageFonts;

  // Gives the mesh its language's font, size, style and case, always from its recorded initial parameters.
  static void ApplyFontLocalisation(engine::TextMesh& textMesh, const TextMeshFontParameters& initial);
  void ApplyFromLanguageFonts(engine::TextMesh& textMesh, const TextMeshFontParameters& initial) const;
  // False (logged) when a language code is listed twice.
  bool FillDictionnary();
  void Initialize();

  const LanguageFont* MappedFont(const std::string& referenceFont) const;

  void Awake() override;

 private:
  const std::vector<LanguageFont>* SchemeFor(const std::string& code) const;

  std::map<std::string, LanguageFonts> fontSchemeByLanguageCode;
  std::map<std::string, LanguageFont> referenceFontToCurrentLanguageFont;
  static inline engine::Ref<FontLocalisation> instance;
};

// Keeps a text mesh's text in upper or lower case.
class TextMeshCase : public engine::Component {
 public:
  ETextCase textCase = ETextCase::Free;
  engine::Ref<engine::TextMesh> textMesh;

  void ApplyConstraint();
  void Awake() override;
  void Start() override { ApplyConstraint(); }
  void LateUpdate() override { ApplyConstraint(); }
};

}  // namespace UniLocalisation
