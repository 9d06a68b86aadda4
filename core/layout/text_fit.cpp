/*
 * Fits text in two stages: the font shrinks one unit at a time until the width fits or the lower
 * limit is reached, then the text is cut until it passes the test for its mode.
 */
#include "core/layout/text_fit.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace core {

void FitTextToLabel(engine::Text& label, const std::string& text, float largest, TextFit fit) {
  label.SetText(text);
  // Without a positive size the text is set and the label keeps its own font size.
  if (largest <= 0) return;
  const engine::Rect box = label.rectTransform().rect();
  auto fits = [&] {
    return fit == TextFit::OneLine ? label.preferredWidth() <= box.width : label.preferredHeight() <= box.height + 0.5f;
  };
  const float smallest = std::floor(largest * 0.75f);
  float size = largest;
  // Starts from the largest size each time, so a label shrunk for a longer text grows back.
  label.SetFontSize(size);
  while (size > smallest && label.preferredWidth() > box.width) label.SetFontSize(--size);
  std::string shortened = text;
  while (!fits() && !shortened.empty()) {
    // Back to the start of the last character, whatever its length in UTF-8.
    do shortened.pop_back();
    while (!shortened.empty() && (static_cast<unsigned char>(shortened.back()) & 0xC0) == 0x80);
    if (fit == TextFit::Wrapped)
      while (!shortened.empty() && shortened.back() == ' ') shortened.pop_back();
    label.SetText(shortened + "\u2026");
  }
}

}  // namespace core
