/*
 * Splits marked-up text into runs of one style, and offers helpers for stripping markup and for
 * run colours. The parser scans once, trying each candidate tag on a copy of the current style: if
 * the tag reads, the pending text is closed off as a run and the copy takes over; if not, the '<'
 * is kept as ordinary text.
 */
#include "engine/text/rich_text.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts are needed because tolower is undefined for negative values, which bytes above 0x7F
  // become where char is signed.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Strips one pair of matching quotes; a value with mismatched quotes, or a lone quote, comes back
// unchanged.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// What is open at one point of the text. Colours and sizes are stacks, so closing one brings back
// the one outside it; bold and italic need only a depth.
struct Style {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
  int italic = 0;
};

// Applies the tag inside "<...>" to the style; false when it is not one we read.
bool ApplyTag(std::string_view tag, Style& style) {
  const bool closing = !tag.empty() && tag.front() == '/';
  if (closing) tag.remove_prefix(1);
  const size_t eq = tag.find('=');
  const std::string_view name = tag.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(tag.substr(eq + 1));
  // Each kind closes on its own, whatever the nesting order: in "<b><i>x</b>y</i>", x is bold
  // italic and y is italic. A closing tag that carries a value is refused.
  if (closing) {
    if (eq != std::string_view::npos) return false;
    if (EqualsIgnoreCase(name, "color")) {
      if (style.colors.empty()) return false;
      style.colors.pop_back();
    } else if (EqualsIgnoreCase(name, "size")) {
      if (style.sizes.empty()) return false;
      style.sizes.pop_back();
    } else if (EqualsIgnoreCase(name, "b")) {
      if (style.bold == 0) return false;
      --style.bold;
    } else if (EqualsIgnoreCase(name, "i")) {
      if (style.italic == 0) return false;
      --style.italic;
    } else {
      return false;
    }
    return true;
  }
  if (EqualsIgnoreCase(name, "color")) {
    Color c;
    if (value.empty() || !ParseHtmlColor(std::string(value).c_str(), c)) return false;
    style.colors.push_back(c);
  } else if (EqualsIgnoreCase(name, "size")) {
    float size = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must use up the whole value, so "12px" is refused. Writing the test as !(size >
    // 0) turns away NaN along with zero and negatives.
    if (ec != std::errc() || end != value.data() + value.size() || !(size > 0)) return false;
    style.sizes.push_back(size);
  } else if (EqualsIgnoreCase(name, "b") && eq == std::string_view::npos) {
    ++style.bold;
  } else if (EqualsIgnoreCase(name, "i") && eq == std::string_view::npos) {
    ++style.italic;
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  std::vector<TextRun> runs;
  Style style;
  TextRun current;
  auto styleOf = [&] {
    TextRun r;
    if (!style.colors.empty()) r.color = style.colors.back();
    if (!style.sizes.empty()) r.size = style.sizes.back();
    r.bold = style.bold > 0;
    r.italic = style.italic > 0;
    return r;
  };
  auto flush = [&] {
    if (!current.text.empty()) runs.push_back(current);
    current = styleOf();
  };
  current = styleOf();
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i + 1);
      const size_t reopen = text.find('<', i + 1);
      // A '<' counts only if its '>' comes before another '<'. In "a < b <b>c" the first one stays
      // as text and the second opens bold.
      if (close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close)) {
        Style next = style;
        if (ApplyTag(text.substr(i + 1, close - i - 1), next)) {
          flush();
          style = std::move(next);
          current = styleOf();
          i = close + 1;
          continue;
        }
      }
    }
    current.text.push_back(text[i]);
    ++i;
  }
  flush();
  // Neighbouring runs of one style (a tag opened and closed around nothing) join up.
  std::vector<TextRun> merged;
  for (TextRun& r : runs) {
    if (!merged.empty() && merged.back().color == r.color && merged.back().bold == r.bold &&
        merged.back().italic == r.italic && merged.back().size == r.size)
      merged.back().text += r.text;
    else
      merged.push_back(std::move(r));
  }
  return merged;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // Since this uses the parser, a tag that it leaves in the text, such as one with an unknown
  // name, stays here too.
  for (const TextRun& r : ParseRichText(text)) out += r.text;
  return out;
}

std::string HtmlRgb(const Color& color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (const float channel : {color.r, color.g, color.b}) {
    // NaN reads as 0 rather than an arbitrary byte.
    const float c = channel > 0 ? std::min(channel, 1.0f) : 0.0f;
    // A channel of 0.5 gives 127.5, which rounds to 128 and is written as "80".
    const int byte = static_cast<int>(std::lround(c * 255.0f));
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 15]);
  }
  return out;
}

Color RunColor(const TextRun& run, const Color& widgetColor) {
  if (!run.color) return widgetColor;
  Color c = *run.color;
  // Multiplying lets a fading widget fade its coloured runs as well: 0.5 in each gives 0.25.
  c.a *= widgetColor.a;
  return c;
}

}  // namespace engine
