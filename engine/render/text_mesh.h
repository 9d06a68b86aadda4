#pragma once
// Text drawn in the world. The model keeps the text and its settings; the
// front end lays out glyphs from the named font. The object carries a
// MeshRenderer (added when missing) whose material is the font's material.

#include <string>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_types.h"

namespace engine {

class RenderSystem;

// TextAnchor and FontStyle are shared with the interface text (engine/ui/ui_types.h).
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) {
    text_ = std::move(t);
    ++version_;
  }
  // A font the front end knows by name ("DejaVuSans" when empty).
  const std::string& font() const { return font_; }
  void SetFont(std::string name) {
    font_ = std::move(name);
    ++version_;
  }
  // Points; 0 takes the font's own size.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) {
    fontSize_ = std::max(s, 0);
    ++version_;
  }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    ++version_;
  }
  // Scales the whole text: a line is characterSize * 0.1 * fontSize world
  // units high (fontSize 0 counts as 13), before the transform's scale.
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float s) {
    characterSize_ = s;
    ++version_;
  }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) {
    lineSpacing_ = s;
    ++version_;
  }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor a) {
    anchor_ = a;
    ++version_;
  }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) {
    alignment_ = a;
    ++version_;
  }
  float tabSize() const { return tabSize_; }
  void SetTabSize(float s) {
    tabSize_ = s;
    ++version_;
  }
  // "<color=...>" and similar tags are read, not shown.
  bool richText() const { return richText_; }
  void SetRichText(bool r) {
    richText_ = r;
    ++version_;
  }
  Color color() const { return color_; }
  void SetColor(const Color& c) {
    color_ = c;
    ++version_;
  }
  float offsetZ() const { return offsetZ_; }
  void SetOffsetZ(float z) {
    offsetZ_ = z;
    ++version_;
  }

  // The block the text is laid out as: font pixels around the object's
  // origin, which unitsPerPixel() turns into the object's local units.
  TextBlock LayoutBlock() const;
  float unitsPerPixel() const { return characterSize_ * 0.1f; }

  // Grows on every change, so the front end rebuilds its glyph mesh only then.
  uint64_t version() const { return version_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 0;
  FontStyle fontStyle_{};  // Normal
  float characterSize_ = 1;
  float lineSpacing_ = 1;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  float tabSize_ = 4;
  bool richText_ = true;
  Color color_ = Color::white();
  float offsetZ_ = 0;
  uint64_t version_ = 1;
  RenderSystem* registeredIn_ = nullptr;
};

}  // namespace engine
