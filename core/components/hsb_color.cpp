/*
 * Converts colours between RGB and hue, saturation and brightness, and blends them in the latter
 * form. Hue is stored as 0 to 1 and turned into degrees for the arithmetic, and alpha passes
 * through conversions unchanged. FromColor and ToColor use the same six 60-degree sectors, so one
 * must change with the other.
 */
#include "core/components/hsb_color.h"

#include <algorithm>
#include <charconv>
#include <cmath>

HSBColor::HSBColor(const engine::Color& color) : HSBColor(FromColor(color)) {}

HSBColor HSBColor::FromColor(const engine::Color& color) {
  HSBColor ret(0, 0, 0, color.a);
  const float r = color.r, g = color.g, b = color.b;
  const float max = std::max({r, g, b});
  // Black stops here with hue and saturation 0, which also avoids dividing by zero below.
  if (max <= 0) return ret;
  const float min = std::min({r, g, b});
  const float dif = max - min;
  // Greys have no spread between channels, so they skip the division and keep hue 0.
  if (max > min) {
    float hue;
    if (g == max)
      hue = (b - r) / dif * 60.0f + 120.0f;
    else if (b == max)
      hue = (r - g) / dif * 60.0f + 240.0f;
    else if (b > g)
      hue = (g - b) / dif * 60.0f + 360.0f;
    else
      hue = (g - b) / dif * 60.0f;
    if (hue < 0) hue += 360.0f;
    // The factor is 1/360. RGB (0.5, 1, 0) has a hue of 90 degrees and is stored as 0.25.
    ret.h = hue * 0.0027777778f;
  }
  ret.s = dif / max;
  ret.b = max;
  return ret;
}

engine::Color HSBColor::ToColor(const HSBColor& hsbColor) {
  float r = hsbColor.b, g = hsbColor.b, b = hsbColor.b;
  // Without saturation all three channels stay equal to the brightness and the hue is ignored.
  if (hsbColor.s != 0) {
    const float max = hsbColor.b;
    const float dif = hsbColor.b * hsbColor.s;
    const float min = hsbColor.b - dif;
    const float h = hsbColor.h * 360.0f;
    if (h < 60) {
      r = max;
      g = h * dif / 60.0f + min;
      b = min;
    } else if (h < 120) {
      // In each sector one channel is at max, one at min and the third slides between them: at 90
      // degrees with max 1 and min 0, red is 0.5.
      r = -(h - 120) * dif / 60.0f + min;
      g = max;
      b = min;
    } else if (h < 180) {
      r = min;
      g = max;
      b = (h - 120) * dif / 60.0f + min;
    } else if (h < 240) {
      r = min;
      g = -(h - 240) * dif / 60.0f + min;
      b = max;
    } else if (h < 300) {
      r = (h - 240) * dif / 60.0f + min;
      g = min;
      b = max;
    } else if (h <= 360) {
      r = max;
      g = min;
      b = -(h - 360) * dif / 60.0f + min;
    } else {
      r = g = b = 0;
    }
  }
  return {engine::Clamp01(r), engine::Clamp01(g), engine::Clamp01(b), hsbColor.a};
}

namespace {

// The shortest text that reads back as the same float, as floats print by default.
std::string FloatText(float v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  // to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string HSBColor::ToString() const { return "H:" + FloatText(h) + " S:" + FloatText(s) + " B:" + FloatText(b); }

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
  t = engine::Clamp01(t);
  float h, s;
  // Black carries no useful hue or saturation, so both come from the other colour; a fade from
  // black to red is then red throughout instead of passing through other tints.
  if (a.b == 0) {
    h = b.h;
    s = b.s;
  } else if (b.b == 0) {
    h = a.h;
    s = a.s;
  } else {
    // A grey has no hue of its own either, so it borrows the other's while saturation still
    // blends.
    if (a.s == 0) {
      h = b.h;
    } else if (b.s == 0) {
      h = a.h;
    } else {
      float angle = engine::LerpAngle(a.h * 360.0f, b.h * 360.0f, t);
      while (angle < 0) angle += 360.0f;
      while (angle > 360) angle -= 360.0f;
      // The loops have brought the angle back to 0 to 360, the range ToColor accepts: 370 becomes
      // 10, stored as about 0.028.
      h = angle / 360.0f;
    }
    s = engine::Lerp(a.s, b.s, t);
  }
  return HSBColor(h, s, engine::Lerp(a.b, b.b, t), engine::Lerp(a.a, b.a, t));
}
