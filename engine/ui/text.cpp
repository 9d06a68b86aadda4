/*
 * Keeps the text model behind both label kinds, splits it into styled runs and measures it.
 * Setters store a value and call Changed(); those that affect parsing also drop the cached runs,
 * which runs() rebuilds when next asked. Preferred sizes go through Measure, which uses the
 * installed measurer or lays out a TextBlock built by TextBlockOf, the same conversion drawing
 * uses. SdfText adds materials, reading a shared one until a setter gives the label its own copy.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace engine {

// One measurer serves all texts; as a function-local static it is constructed on first use,
// whatever the order of static initialisation.
static TextGraphic::Measurer& CurrentMeasurer() {
  static TextGraphic::Measurer measurer;
  return measurer;
}

void TextGraphic::SetMeasurer(Measurer measurer) {
  CurrentMeasurer() = std::move(measurer);
  // Every text's size may have changed.
  if (UiSystem* ui = UiSystem::Current()) ui->MarkAllDirty();
}

TextBlock TextBlockOf(const TextGraphic& text, const Color& color, float pixelsPerUnit, const Rect& rect) {
  TextBlock b;
  // A run with a size of its own is scaled to pixels like the base size; one without passes 0.
  for (const TextRun& run : text.runs())
    b.spans.push_back({run.text, RunColor(run, color), run.bold, run.italic, run.size > 0 ? run.size * pixelsPerUnit : 0});
  b.pixelSize = text.fontSize() * pixelsPerUnit;
  b.bold = text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
  b.italic = text.fontStyle() == FontStyle::Italic || text.fontStyle() == FontStyle::BoldAndItalic;
  b.anchor = text.alignment();
  b.rect = rect;
  b.wrap = text.horizontalOverflow() == HorizontalWrapMode::Wrap;
  b.lineSpacing = text.lineSpacing();
  return b;
}

// Glyph sizes do not scale exactly with the pixel size: measure at the size the text is drawn at.
static Vector2 MeasureWithEngineFonts(const TextGraphic& text, float maxWidth) {
  const Canvas* canvas = text.canvas();
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
  // At scale 2, a limit of 100 units is laid out as 200 pixels, and a result 150 pixels wide is
  // returned as 75 units.
  TextBlock b = TextBlockOf(text, text.color(), scale, Rect{0, 0, maxWidth > 0 ? maxWidth * scale : 0, 0});
  // Without a limit the rectangle has zero width, so wrapping must be off or the text would be
  // broken against it.
  b.wrap = b.wrap && maxWidth > 0;
  return MeasureText(b) / scale;
}

Vector2 TextGraphic::Measure(const TextGraphic& text, float maxWidth) {
  const Measurer& m = CurrentMeasurer();
  return m ? m(text, maxWidth) : MeasureWithEngineFonts(text, maxWidth);
}

void TextGraphic::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  runsValid_ = false;
  Changed();
}

void TextGraphic::SetFontSize(float size) {
  fontSize_ = std::max(size, 1.0f);
  Changed();
}
void TextGraphic::SetFontStyle(FontStyle style) {
  fontStyle_ = style;
  Changed();
}
void TextGraphic::SetAlignment(TextAnchor a) {
  alignment_ = a;
  Changed();
}
void TextGraphic::SetLineSpacing(float s) {
  lineSpacing_ = s;
  Changed();
}
void TextGraphic::SetSupportRichText(bool on) {
  richText_ = on;
  // The same string parses differently with markup on or off, so the cached runs cannot be kept.
  runsValid_ = false;
  Changed();
}
void TextGraphic::SetHorizontalOverflow(HorizontalWrapMode m) {
  horizontalOverflow_ = m;
  Changed();
}
void TextGraphic::SetVerticalOverflow(VerticalWrapMode m) {
  verticalOverflow_ = m;
  Changed();
}

const std::vector<TextRun>& TextGraphic::runs() const {
  // The cache is mutable so that const readers can fill it. The returned reference is to this
  // cache, whose contents are replaced when runs are rebuilt after a change.
  if (!runsValid_) {
    if (richText_) {
      runs_ = ParseRichText(text_);
    } else {
      runs_.clear();
      // An empty string gives no runs at all, not one empty run.
      if (!text_.empty()) runs_.push_back({text_, std::nullopt, false, false, 0});
    }
    runsValid_ = true;
  }
  return runs_;
}

std::string TextGraphic::plainText() const {
  std::string out;
  for (const TextRun& r : runs()) out += r.text;
  return out;
}

float TextGraphic::preferredWidth() const { return Measure(*this, 0).x; }

float TextGraphic::preferredHeight() const {
  // Wrapped height depends on the rectangle's current width, so the width has to be settled before
  // this is asked. Overflowing text passes 0, meaning unbounded.
  const float width = horizontalOverflow_ == HorizontalWrapMode::Wrap ? rectTransform().rect().width : 0;
  return Measure(*this, width).y;
}

void Text::SetFont(std::string name) {
  font_ = std::move(name);
  Changed();
}

// --- SdfText ---

void SdfText::SetAlpha(float a) {
  Color c = color();
  c.a = a;
  SetColor(c);
}

void SdfText::SetFont(SdfFontAssetPtr font) {
  font_ = std::move(font);
  Changed();
}

SdfMaterialPtr SdfText::fontSharedMaterial() const {
  if (sharedMaterial_) return sharedMaterial_;
  return font_ ? font_->material : nullptr;
}

void SdfText::SetFontSharedMaterial(SdfMaterialPtr material) {
  sharedMaterial_ = std::move(material);
  // The label's own copy takes precedence in fontMaterial(), so it would hide the new shared
  // material if it were kept.
  instanceMaterial_.reset();
  Changed();
}

SdfMaterialPtr SdfText::fontMaterial() const {
  if (instanceMaterial_) return instanceMaterial_;
  return fontSharedMaterial();
}

// Copies on first write, so changing one label's outline leaves other users of the shared material
// alone. Later calls reuse the copy; with no material to copy, it starts from the defaults.
SdfMaterial& SdfText::OwnMaterial() {
  if (!instanceMaterial_) {
    const SdfMaterialPtr shared = fontSharedMaterial();
    instanceMaterial_ = std::make_shared<SdfMaterial>(shared ? *shared : SdfMaterial{});
    instanceMaterial_->name += " (Instance)";
  }
  Changed();
  return *instanceMaterial_;
}

float SdfText::outlineWidth() const {
  const SdfMaterialPtr m = fontMaterial();
  return m ? m->outlineWidth : 0;
}
void SdfText::SetOutlineWidth(float width) { OwnMaterial().outlineWidth = Clamp01(width); }
Color SdfText::outlineColor() const {
  const SdfMaterialPtr m = fontMaterial();
  return m ? m->outlineColor : Color::black();
}
void SdfText::SetOutlineColor(const Color& c) { OwnMaterial().outlineColor = c; }
float SdfText::faceDilate() const {
  const SdfMaterialPtr m = fontMaterial();
  return m ? m->faceDilate : 0;
}
void SdfText::SetFaceDilate(float dilate) { OwnMaterial().faceDilate = Clamp(dilate, -1.0f, 1.0f); }

}  // namespace engine
