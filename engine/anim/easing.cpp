/*
 * Maps progress to eased progress through one switch over the curve kinds, with a helper that the
 * three Bounce cases share, and gives each kind its name as text through a second switch. Nothing
 * is stored between calls, so a result depends on the arguments alone. A new enumerator needs a
 * case in both switches: without one it evaluates as linear and is named "?".
 */
#include "engine/anim/easing.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPiF = 3.14159265358979323846f;

// Four parabolas of the same steepness, each centred on its own low point. They meet at 1 because
// each offset makes up for the narrower arc: the second is 0.5 / 2.75 from its centre at both
// ends, which gives 0.25 + 0.75 = 1, and the third gives 0.0625 + 0.9375 = 1.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f;
  constexpr float d1 = 2.75f;
  if (t < 1.0f / d1) return n1 * t * t;
  if (t < 2.0f / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

}  // namespace

// Only the three Back cases read s; the other curves ignore it.
float EvaluateEase(Ease ease, float t, float s) {
  // Clamping also lets the exact tests against 0 and 1 below catch input that was out of range.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine:
      return std::sin(t * kPiF / 2);
    case Ease::InOutSine:
      return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      // An Out curve is its In curve turned about the centre, 1 - In(1 - t): t = 0.5 gives 0.75
      // where InQuad gives 0.25.
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // The In curve at half size, then its mirror image: t = 0.25 gives 0.125 and t = 0.75 gives
      // 0.875. The factor 2, and 4, 8 and 16 for the higher powers, makes the first half reach 0.5
      // at t = 0.5.
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
      // The power alone would start at 2^-10, about 0.001, so 0 is returned by hand.
      return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      // Likewise the power would leave the end about 0.001 short of 1.
      return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      // A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2.
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic: {
      if (t == 0 || t == 1) return t;
      const float c4 = 2 * kPiF / 3;
      // A sine with a period of 0.3 in t, under an amplitude that grows to 1. The 10.75 sets the
      // phase: at t = 1 the angle is -0.75 * c4, a quarter turn back, so the result is exactly the
      // end value 1.
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
      if (t == 0 || t == 1) return t;
      const float c4 = 2 * kPiF / 3;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      const float c5 = 2 * kPiF / 4.5f;
      // At t = 0.5 both formulas have the sine at -1 and the power at 1, so the halves join at
      // 0.5.
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::InBack:
      // The negative term wins early on, so the curve first dips below 0: with the default s, t =
      // 0.5 gives about -0.088. With s = 0 this is InCubic.
      return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, so s is enlarged to keep the pull past the ends near 10
      // %.
      const float c2 = s * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half feeds OutBounce a full 0..1 range: t = 0.25 asks for OutBounce(0.5), about
      // 0.766, and gives about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
  switch (ease) {
    case Ease::Unset:
      return "Unset";
    case Ease::Linear:
      return "Linear";
    case Ease::InSine:
      return "InSine";
    case Ease::OutSine:
      return "OutSine";
    case Ease::InOutSine:
      return "InOutSine";
    case Ease::InQuad:
      return "InQuad";
    case Ease::OutQuad:
      return "OutQuad";
    case Ease::InOutQuad:
      return "InOutQuad";
    case Ease::InCubic:
      return "InCubic";
    case Ease::OutCubic:
      return "OutCubic";
    case Ease::InOutCubic:
      return "InOutCubic";
    case Ease::InQuart:
      return "InQuart";
    case Ease::OutQuart:
      return "OutQuart";
    case Ease::InOutQuart:
      return "InOutQuart";
    case Ease::InQuint:
      return "InQuint";
    case Ease::OutQuint:
      return "OutQuint";
    case Ease::InOutQuint:
      return "InOutQuint";
    case Ease::InExpo:
      return "InExpo";
    case Ease::OutExpo:
      return "OutExpo";
    case Ease::InOutExpo:
      return "InOutExpo";
    case Ease::InCirc:
      return "InCirc";
    case Ease::OutCirc:
      return "OutCirc";
    case Ease::InOutCirc:
      return "InOutCirc";
    case Ease::InElastic:
      return "InElastic";
    case Ease::OutElastic:
      return "OutElastic";
    case Ease::InOutElastic:
      return "InOutElastic";
    case Ease::InBack:
      return "InBack";
    case Ease::OutBack:
      return "OutBack";
    case Ease::InOutBack:
      return "InOutBack";
    case Ease::InBounce:
      return "InBounce";
    case Ease::OutBounce:
      return "OutBounce";
    case Ease::InOutBounce:
      return "InOutBounce";
  }
  return "?";
}

}  // namespace engine
