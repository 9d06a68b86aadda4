#pragma once
// A colour as hue, saturation, brightness and alpha, each 0..1 (hue as a
// fraction of the colour circle), with conversions to and from RGB.

#include <string>

#include "engine/math/math.h"

struct HSBColor {
  float h = 0;
  float s = 0;
  float b = 0;
  float a = 0;

  HSBColor() = default;
  HSBColor(float h_, float s_, float b_, float a_) : h(h_), s(s_), b(b_), a(a_) {}
  HSBColor(float h_, float s_, float b_) : h(h_), s(s_), b(b_), a(1) {}
  explicit HSBColor(const engine::Color& color);

  static HSBColor FromColor(const engine::Color& color);
  // Each channel clamped to 0..1; the alpha passes through as it is.
  static engine::Color ToColor(const HSBColor& hsbColor);
  engine::Color ToColor() const { return ToColor(*this); }
  // "H:" h " S:" s " B:" b.
  std::string ToString() const;
  // Hue along the shorter arc; a black or grey end takes the other end's hue and saturation.
  static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);
  void Test() {}
};
