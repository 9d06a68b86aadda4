#pragma once
// How well a drawn text reads against what lies behind it, measured on a
// captured frame with the contrast guidelines' formula (3:1 is the floor
// for large interface text).

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "engine/testing/offscreen_frame.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing {

// Relative luminance of an sRGB pixel.
inline double Luminance(OffscreenFrame::Pixel p) {
  auto channel = [](int v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
}

inline double Contrast(OffscreenFrame::Pixel a, OffscreenFrame::Pixel b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Inside the text's rectangle the commonest colour is what lies behind the
// text, and the pixel farthest from it in luminance is the glyphs' own.
inline double TextContrast(const OffscreenFrame& frame, const GameObject& text) {
  using Pixel = OffscreenFrame::Pixel;
  const auto corners = text.GetComponent<RectTransform>()->GetWorldCorners();
  std::map<std::tuple<int, int, int>, int> counts;
  std::vector<Pixel> pixels;
  for (int x = static_cast<int>(corners[0].x); x < static_cast<int>(corners[2].x); ++x)
    for (int y = static_cast<int>(corners[0].y); y < static_cast<int>(corners[2].y); ++y) {
      const Pixel p = frame.At(x, y);
      pixels.push_back(p);
      ++counts[{p.r, p.g, p.b}];
    }
  if (counts.empty()) return 1;
  auto commonest = counts.begin();
  for (auto it = counts.begin(); it != counts.end(); ++it)
    if (it->second > commonest->second) commonest = it;
  const Pixel behind{std::get<0>(commonest->first), std::get<1>(commonest->first), std::get<2>(commonest->first)};
  double best = 1;
  for (const Pixel& p : pixels) best = std::max(best, Contrast(p, behind));
  return best;
}

}  // namespace engine::testing
