/*
 * Fits a name by changing the label and measuring it again: width decides the font size, then
 * height decides whether the wrapped text must be cut.
 */
#include "shell/fit_name.h"

#include <cmath>

#include "engine/ui/rect_transform.h"

namespace shell {

namespace {

// Half a unit over the box still counts as fitting.
bool Fits(const engine::Text& label, const engine::Rect& box) {
  return label.preferredHeight() <= box.height + 0.5f;
}

}  // namespace

void FitNameToLabel(engine::Text& label, const std::string& name, float largest) {
  label.SetText(name);
  if (largest <= 0) return;
  const engine::Rect box = label.rectTransform().rect();
  // For 30 this is floor(22.5) = 22, so whole steps from 30 down to 22 are tried.
  const float smallest = std::floor(largest * 0.75f);
  float size = largest;
  label.SetFontSize(size);
  while (size > smallest && label.preferredWidth() > box.width) label.SetFontSize(--size);
  if (Fits(label, box)) return;
  std::string shortened = name;
  while (!shortened.empty()) {
    // Back to the start of the last character, whatever its length in UTF-8.
    do shortened.pop_back();
    while (!shortened.empty() && (static_cast<unsigned char>(shortened.back()) & 0xC0) == 0x80);
    while (!shortened.empty() && shortened.back() == ' ') shortened.pop_back();
    label.SetText(shortened + "\u2026");
    if (Fits(label, box)) return;
  }
}

}  // namespace shell
