#pragma once
// Text widgets. Both kinds share one text model (the string, size, style,
// alignment, overflow, line spacing and colour markup); a renderer lays the
// glyphs out from runs(). Text is the bitmap-font label; SdfText is drawn
// from a signed-distance-field font, with its material's outline and dilation.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_types.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class TextGraphic : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);

  float fontSize() const { return fontSize_; }
  // At least 1.
  void SetFontSize(float size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);
  HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m);

  // The text as styled runs (one plain run when rich text is off).
  const std::vector<TextRun>& runs() const;
  // The characters a reader sees, without markup.
  std::string plainText() const;

  float preferredWidth() const override;
  float preferredHeight() const override;

  // Measures a text's size in widget units when laid out no wider than
  // maxWidth (<= 0: unbounded). The default lays it out with the engine's
  // fonts at the pixel size it is drawn at, exactly as the window draws it;
  // a test may install its own.
  using Measurer = std::function<Vector2(const TextGraphic&, float maxWidth)>;
  static void SetMeasurer(Measurer measurer);
  static Vector2 Measure(const TextGraphic& text, float maxWidth);

 protected:
  TextGraphic() = default;

 private:
  std::string text_;
  float fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  bool richText_ = true;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  mutable std::vector<TextRun> runs_;
  mutable bool runsValid_ = false;
};

// The block a text widget is laid out as, at this many pixels a widget unit,
// in `rect` (pixels), its runs coloured from `color` (the widget's, tinted).
TextBlock TextBlockOf(const TextGraphic& text, const Color& color, float pixelsPerUnit, const Rect& rect);

class Text final : public TextGraphic {
 public:
  UiDrawKind drawKind() const override { return UiDrawKind::Text; }
  // A font by name; empty is the engine's default font.
  const std::string& font() const { return font_; }
  void SetFont(std::string name);

 private:
  std::string font_;
};

// How a distance-field face is drawn: a shared, named set of settings.
struct SdfMaterial {
  std::string name;
  float outlineWidth = 0;  // 0..1 of the field's spread
  Color outlineColor = Color::black();
  float faceDilate = 0;    // -1..1: thins or thickens the face
  Color underlayColor = Color::clear();
  Vector2 underlayOffset{0};
  float underlaySoftness = 0;
};
using SdfMaterialPtr = std::shared_ptr<const SdfMaterial>;

// A distance-field font: a name, the font file it was made from, and its default material.
struct SdfFontAsset {
  std::string name;
  std::string fontFile;
  SdfMaterialPtr material;
};
using SdfFontAssetPtr = std::shared_ptr<const SdfFontAsset>;

class SdfText final : public TextGraphic {
 public:
  UiDrawKind drawKind() const override { return UiDrawKind::SdfText; }

  float alpha() const { return color().a; }
  void SetAlpha(float a);

  const SdfFontAssetPtr& font() const { return font_; }
  void SetFont(SdfFontAssetPtr font);
  // The shared material (the font's when none is set); setting it drops any instance changes.
  SdfMaterialPtr fontSharedMaterial() const;
  void SetFontSharedMaterial(SdfMaterialPtr material);
  // The material drawn: this label's own copy once a setter below has changed it, else the shared one.
  SdfMaterialPtr fontMaterial() const;

  float outlineWidth() const;
  void SetOutlineWidth(float width);
  Color outlineColor() const;
  void SetOutlineColor(const Color& c);
  float faceDilate() const;
  void SetFaceDilate(float dilate);

  bool enableWordWrapping() const { return horizontalOverflow() == HorizontalWrapMode::Wrap; }
  void SetEnableWordWrapping(bool on) { SetHorizontalOverflow(on ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow); }

 private:
  SdfMaterial& OwnMaterial();

  SdfFontAssetPtr font_;
  SdfMaterialPtr sharedMaterial_;
  std::shared_ptr<SdfMaterial> instanceMaterial_;
};

}  // namespace engine
