/*
 * Breaks styled text into lines and places its glyphs. Break flattens the spans into one array of
 * characters with their advances and records lines as index ranges into it. MeasureText stops
 * there, needing no bitmaps, while LayOutText goes on to fetch each glyph, which may add to the
 * atlas. Both take their size from the same broken text, so they agree.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/utf8.h"

namespace engine {

namespace {

struct Styled {
  char32_t ch;
  FontFace face;
  int size;
  Color color;
  float advance;
};

// The block's characters with their style, broken into lines: what measuring and drawing share.
struct BrokenText {
  std::vector<Styled> chars;
  std::vector<std::pair<size_t, size_t>> lines;  // [begin, end)
  std::vector<float> widths;
  FontMetrics metrics;  // of the block's own face and size
  float lineHeight = 0;
};

// Rounds to the nearest pixel but not below 1, so a size of 0.3 still becomes 1.
int WholePixels(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

BrokenText Break(Fonts& fonts, const TextBlock& b) {
  BrokenText t;
  std::vector<Styled>& chars = t.chars;
  const int baseSize = WholePixels(b.pixelSize);
  for (const TextSpan& span : b.spans) {
    const FontFace face = FaceOf(b.bold || span.bold, b.italic || span.italic);
    const int size = span.pixelSize > 0 ? WholePixels(span.pixelSize) : baseSize;
    for (char32_t ch : DecodeUtf8(span.text))
      chars.push_back({ch, face, size, span.color, ch == U'\n' ? 0.0f : fonts.Advance(face, size, ch)});
  }

  size_t lineStart = 0;
  float width = 0;
  size_t lastSpace = std::string::npos;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].ch == U'\n') {
      t.lines.emplace_back(lineStart, i);
      lineStart = i + 1;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    if (chars[i].ch == U' ') lastSpace = i;
    width += chars[i].advance;
    // Requiring i > lineStart leaves at least one character on a line, so even a rectangle
    // narrower than a glyph makes progress.
    if (b.wrap && width > b.rect.width && i > lineStart) {
      const size_t breakAt = (lastSpace != std::string::npos && lastSpace > lineStart) ? lastSpace : i;
      t.lines.emplace_back(lineStart, breakAt);
      // The space a line breaks at belongs to neither line.
      lineStart = chars[breakAt].ch == U' ' ? breakAt + 1 : breakAt;
      width = 0;
      // Counts again what moves to the new line. With advances of 10 and a width of 30, "ab cd"
      // overflows at 'c', breaks at the space and restarts with width 10. If the space itself
      // overflows, nothing moves and the width stays 0.
      for (size_t k = lineStart; k <= i; ++k) width += chars[k].advance;
      lastSpace = std::string::npos;
    }
  }
  // Added unconditionally, so empty text has one line and a final '\n' adds an empty one.
  t.lines.emplace_back(lineStart, chars.size());

  // Spacing follows the block's own face and size; a larger span does not push lines apart.
  t.metrics = fonts.Metrics(FaceOf(b.bold, b.italic), baseSize);
  t.lineHeight = t.metrics.lineHeight * b.lineSpacing;
  for (auto [begin, end] : t.lines) {
    float lineWidth = 0;
    for (size_t i = begin; i < end; ++i) lineWidth += chars[i].advance;
    t.widths.push_back(lineWidth);
  }
  return t;
}

Vector2 SizeOf(const BrokenText& t) {
  float widest = 0;
  for (float w : t.widths) widest = std::max(widest, w);
  return {widest, t.lineHeight * static_cast<float>(t.lines.size())};
}

}  // namespace

Vector2 MeasureText(Fonts& fonts, const TextBlock& b) { return SizeOf(Break(fonts, b)); }

TextLayout LayOutText(Fonts& fonts, const TextBlock& b) {
  const BrokenText t = Break(fonts, b);
  TextLayout out;
  out.size = SizeOf(t);
  out.lineCount = static_cast<int>(t.lines.size());
  // With y up, the spare height is taken off the top edge: a fraction of 0.5 with 100 pixels for
  // 40 of text starts 30 below it.
  const float top = b.rect.yMax() - VerticalFractionFromTop(b.anchor) * (b.rect.height - out.size.y);
  out.glyphs.reserve(t.chars.size());
  float lineTop = top;
  for (size_t li = 0; li < t.lines.size(); ++li) {
    const auto [begin, end] = t.lines[li];
    // Whole pixels, so glyph bitmaps land on texel centres and stay sharp.
    const float baseline = std::floor(lineTop) - t.metrics.ascent;
    // The anchor places the whole text in the rectangle, then each line sits
    // within the text's width.
    const float anchorFraction = HorizontalFraction(b.anchor);
    const float lineFraction = b.lineAlignment.value_or(anchorFraction);
    float pen = b.rect.x + anchorFraction * (b.rect.width - out.size.x) + lineFraction * (out.size.x - t.widths[li]);
    for (size_t i = begin; i < end; ++i) {
      const Styled& s = t.chars[i];
      const Glyph& g = fonts.GetGlyph(s.face, s.size, s.ch);
      if (g.slot.page >= 0) {
        const float pageSize = static_cast<float>(fonts.atlas().pageSize());
        PlacedGlyph p;
        p.codePoint = s.ch;
        p.line = static_cast<int>(li);
        p.page = g.slot.page;
        p.uv = Rect{static_cast<float>(g.slot.x) / pageSize, static_cast<float>(g.slot.y) / pageSize,
                    static_cast<float>(g.slot.width) / pageSize, static_cast<float>(g.slot.height) / pageSize};
        // The quad's y is its bottom edge: a top of 11 and a height of 14 put it 3 below the
        // baseline. Only the drawn position is floored; the pen keeps its fraction, so rounding
        // does not build up along the line.
        p.quad = Rect{std::floor(pen) + static_cast<float>(g.bearingX), baseline + static_cast<float>(g.top - g.height),
                      static_cast<float>(g.width), static_cast<float>(g.height)};
        p.color = s.color;
        out.glyphs.push_back(p);
      }
      pen += s.advance;
    }
    lineTop -= t.lineHeight;
  }
  return out;
}

}  // namespace engine
