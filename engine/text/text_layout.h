#pragma once
// Places the glyphs of styled text in a rectangle: lines broken at '\n' and,
// when wrapping, at spaces (inside a word only when it alone is too wide);
// each line aligned by the anchor. Layout space is pixels with y up. The
// result is a plain value: atlas page indices and rectangles, ready for any
// backend to turn into quads.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/text/fonts.h"
#include "engine/ui/ui_types.h"

namespace engine {

// A stretch of text in one style.
struct TextSpan {
  std::string text;  // UTF-8; broken sequences lay out as U+FFFD
  Color color = Color::white();
  bool bold = false, italic = false;  // added to the block's own
  float pixelSize = 0;                // 0: the block's
};

struct TextBlock {
  std::vector<TextSpan> spans;
  float pixelSize = 14;  // rounded to whole pixels
  bool bold = false, italic = false;
  TextAnchor anchor = TextAnchor::UpperLeft;
  // Where lines shorter than the widest sit within the text (0 left, 0.5
  // centred, 1 right); unset, each line is aligned in the rectangle by the
  // anchor, as an interface label's lines are.
  std::optional<float> lineAlignment;
  Rect rect;             // pixels; its width matters only when wrapping
  bool wrap = false;
  float lineSpacing = 1;
};

struct PlacedGlyph {
  char32_t codePoint = 0;  // as the text has it (U+FFFD for a broken sequence)
  int line = 0;            // 0 for the first line
  int page = 0;            // of the fonts' atlas
  // The bitmap in its page, as fractions of the page's size, rows counted from
  // the page's top: (x, y) is the texel corner at the bitmap's top-left.
  Rect uv;
  Rect quad;               // where it is drawn, layout pixels, (x, y) its bottom-left
  Color color;

  friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // glyphs with something to draw, in reading order
  Vector2 size{0};                  // the widest line, and the lines' height: what MeasureText gives
  int lineCount = 0;
};

TextLayout LayOutText(Fonts& fonts, const TextBlock& block);
// The size the same layout takes, without making any glyph bitmap.
Vector2 MeasureText(Fonts& fonts, const TextBlock& block);

// With the process's fonts.
inline TextLayout LayOutText(const TextBlock& block) { return LayOutText(Fonts::Default(), block); }
inline Vector2 MeasureText(const TextBlock& block) { return MeasureText(Fonts::Default(), block); }

}  // namespace engine
