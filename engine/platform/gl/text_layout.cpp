/*
 * Turns styled runs into placed glyphs, or into the size they take. Break flattens the runs into
 * one list of characters, splits it into index ranges and measures each range; MeasureText and
 * LayOutText both start from it, so they agree on lines and widths. The placed glyphs keep the
 * pointers the font atlas returned, not copies.
 */
#include "engine/platform/gl/text_layout.h"

#include <cmath>

#include "engine/resources/utf8.h"

namespace engine::gl {

std::u32string DecodeUtf8(std::string_view s) { return engine::DecodeUtf8(s); }

namespace {

struct Styled {
  char32_t ch;
  FontFace face;
  int size;
  Color color;
};

FontFace FaceOf(bool bold, bool italic) {
  if (bold && italic) return FontFace::BoldItalic;
  if (bold) return FontFace::Bold;
  if (italic) return FontFace::Italic;
  return FontFace::Regular;
}

}  // namespace

namespace {

// The block's characters with their style, broken into lines: what measuring and drawing share.
struct BrokenText {
  std::vector<Styled> chars;
  std::vector<std::pair<size_t, size_t>> lines;  // [begin, end)
  std::vector<float> widths;
  float lineHeight = 0;
};

BrokenText Break(FontAtlas& fonts, const TextBlock& b) {
  BrokenText t;
  std::vector<Styled>& chars = t.chars;
  std::vector<std::pair<size_t, size_t>>& lines = t.lines;
  // A pixel size of 0.3 rounds to 0 and is raised to 1, so the atlas is never asked for size 0.
  const int baseSize = std::max(1, static_cast<int>(std::lround(b.pixelSize)));
  for (const TextRun& run : b.runs) {
    // A run can add bold or italic to the block's style but cannot take it away.
    const FontFace face = FaceOf(b.bold || run.bold, b.italic || run.italic);
    const int size = run.size > 0 ? std::max(1, static_cast<int>(std::lround(run.size * b.pixelSize / std::max(1.0f, b.pixelSize)))) : baseSize;
    const Color color = RunColor(run, b.color);
    for (char32_t ch : DecodeUtf8(run.text)) chars.push_back({ch, face, size, color});
  }

  // A character without a glyph has no width, which matches LayOutText skipping it.
  auto advance = [&](const Styled& s) {
    const Glyph* g = fonts.Get(s.face, s.size, s.ch);
    return g ? static_cast<float>(g->advance) : 0.0f;
  };

  // Break into lines.
  size_t lineStart = 0;
  float width = 0;
  size_t lastSpace = std::string::npos;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].ch == U'\n') {
      // The newline belongs to neither line: "a\n" gives [0,1) and the empty [2,2), which still
      // counts towards the height.
      lines.emplace_back(lineStart, i);
      lineStart = i + 1;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    if (chars[i].ch == U' ') lastSpace = i;
    width += advance(chars[i]);
    // The test on lineStart leaves at least one character on a line, however narrow the rectangle.
    if (b.wrap && width > b.rect.width && i > lineStart) {
      // With advances of 10 and a width of 40, "ab cd" overflows at 'd' (50) and breaks at the
      // space: the line is [0,2) and the next starts at 3. Without a space the break falls before
      // the current character.
      const size_t breakAt = (lastSpace != std::string::npos && lastSpace > lineStart) ? lastSpace : i;
      lines.emplace_back(lineStart, breakAt);
      lineStart = chars[breakAt].ch == U' ' ? breakAt + 1 : breakAt;
      width = 0;
      // Characters already passed since the break now belong to the new line, so their widths are
      // added again: 20 for "cd".
      for (size_t k = lineStart; k <= i; ++k) width += advance(chars[k]);
      lastSpace = std::string::npos;
    }
  }
  // Added even when empty, so empty text measures as one line high and zero wide.
  lines.emplace_back(lineStart, chars.size());

  const FontFace baseFace = FaceOf(b.bold, b.italic);
  // Taken from the block's own face and size; a larger run does not make its line taller.
  t.lineHeight = static_cast<float>(fonts.LineHeight(baseFace, baseSize)) * b.lineSpacing;
  for (auto [begin, end] : lines) {
    float lineWidth = 0;
    for (size_t i = begin; i < end; ++i) lineWidth += advance(chars[i]);
    t.widths.push_back(lineWidth);
  }
  return t;
}

}  // namespace

Vector2 MeasureText(FontAtlas& fonts, const TextBlock& b) {
  const BrokenText t = Break(fonts, b);
  float widest = 0;
  for (float w : t.widths) widest = std::max(widest, w);
  return {widest, t.lineHeight * static_cast<float>(t.lines.size())};
}

std::vector<PlacedGlyph> LayOutText(FontAtlas& fonts, const TextBlock& b) {
  const BrokenText t = Break(fonts, b);
  const auto& chars = t.chars;
  const float lineHeight = t.lineHeight;
  const float total = lineHeight * static_cast<float>(t.lines.size());
  // For a rectangle from 0 to 100, a total of 40 and a fraction of 0.5, the top is 100 - 0.5 * 60
  // = 70.
  const float top = b.rect.yMax() - VerticalFractionFromTop(b.anchor) * (b.rect.height - total);

  std::vector<PlacedGlyph> out;
  out.reserve(chars.size());
  float lineTop = top;
  for (size_t li = 0; li < t.lines.size(); ++li) {
    const auto [begin, end] = t.lines[li];
    float pen = b.rect.x + HorizontalFraction(b.anchor) * (b.rect.width - t.widths[li]);
    for (size_t i = begin; i < end; ++i) {
      const Glyph* g = fonts.Get(chars[i].face, chars[i].size, chars[i].ch);
      if (!g) continue;
      // Only the drawn position is floored to whole pixels; the pen keeps its fraction. Glyphs
      // without a bitmap just move the pen.
      if (g->width > 0) out.push_back({g, std::floor(pen), std::floor(lineTop) - static_cast<float>(g->height), chars[i].color});
      pen += static_cast<float>(g->advance);
    }
    lineTop -= lineHeight;
  }
  return out;
}

}  // namespace engine::gl
