#include "race/texts/one_line_fit.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace race {

void FitOnOneLine(engine::Text& label, const std::string& text, float largest) {
  label.SetText(text);
  if (largest <= 0) return;
  const float width = label.rectTransform().rect().width;
  const float smallest = std::floor(largest * 0.75f);
  float size = largest;
  label.SetFontSize(size);
  while (label.preferredWidth() > width && size > smallest) label.SetFontSize(--size);
  std::string cut = text;
  while (label.preferredWidth() > width && !cut.empty()) {
    // Back to the start of the last character, whatever its length in UTF-8.
    do cut.pop_back();
    while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80);
    label.SetText(cut + "\u2026");
  }
}

}  // namespace race
