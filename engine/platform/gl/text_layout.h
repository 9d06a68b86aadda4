#pragma once
// Places the glyphs of styled text in a rectangle: lines broken at '\n' and,
// when wrapping, at spaces; each line aligned by the anchor. Layout space is
// pixels with y up.

#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/platform/gl/font_atlas.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_types.h"

namespace engine::gl {

struct TextBlock {
  std::vector<TextRun> runs;
  Color color = Color::white();  // the widget's colour, for runs without their own
  float pixelSize = 14;
  bool bold = false, italic = false;
  TextAnchor anchor = TextAnchor::UpperLeft;
  Rect rect;
  bool wrap = false;
  float lineSpacing = 1;
};

struct PlacedGlyph {
  const Glyph* glyph;
  float x, y;  // bottom-left corner of the glyph's bitmap
  Color color;
};

std::vector<PlacedGlyph> LayOutText(FontAtlas& fonts, const TextBlock& block);
// The size the same layout takes: the widest line, and the lines' height. The
// rectangle's width matters only when wrapping.
Vector2 MeasureText(FontAtlas& fonts, const TextBlock& block);

// One code point at a time; broken sequences give U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine::gl
