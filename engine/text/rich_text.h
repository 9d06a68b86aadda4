#pragma once
// Colour markup inside interface texts: <color=NAME|#RRGGBB|#RRGGBBAA>,
// <b>, <i> and <size=N>, each closed by its </...> tag. Tags nest; a tag
// left open runs to the end; anything that is not a well-formed tag
// (an unknown name, an unreadable colour, a closing tag with nothing open)
// stays in the text as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct TextRun {
  std::string text;
  std::optional<Color> color;  // empty: the widget's colour
  bool bold = false;
  bool italic = false;
  float size = 0;  // 0: the widget's font size

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Consecutive characters of one style form one run; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text);
// The characters only, markup removed.
std::string StripRichText(std::string_view text);
// A run's colour: its own (its alpha times the widget's) or the widget's.
Color RunColor(const TextRun& run, const Color& widgetColor);
// The six upper-case hex digits of a colour's red, green and blue bytes
// ("FF8000"), for writing "<color=#" + HtmlRgb(c) + ">" into a text.
// Channels are clamped to 0..1 and rounded to the nearest byte; alpha is left out.
std::string HtmlRgb(const Color& color);

}  // namespace engine
