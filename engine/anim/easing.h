#pragma once
// Penner's easing curves: progress 0..1 in, eased progress out (Back and
// Elastic leave 0..1 on the way; every curve maps 0 to 0 and 1 to 1).

#include <string_view>

namespace engine {

enum class Ease {
  Unset,  // the tween system's default
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far Back curves pull past their ends (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// `t` is clamped to 0..1. Unset evaluates as Linear.
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot);

std::string_view EaseName(Ease ease);

}  // namespace engine
