/*
 * Compares the easing functions with values worked out from their formulas. One test sweeps a
 * range of the enum for the end points and clamping, one checks chosen points inside the curves,
 * and the last covers overshoot and the unset value.
 */
#include "engine/anim/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it relies on the values from Linear to InOutBounce having no
  // gaps. A curve declared after InOutBounce would not be covered.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const Ease e = static_cast<Ease>(i);
    EXPECT_NEAR(EvaluateEase(e, 0), 0, 1e-6f) << EaseName(e);
    EXPECT_NEAR(EvaluateEase(e, 1), 1, 1e-6f) << EaseName(e);
    EXPECT_NEAR(EvaluateEase(e, -3), 0, 1e-6f) << EaseName(e) << " clamps below";
    EXPECT_NEAR(EvaluateEase(e, 7), 1, 1e-6f) << EaseName(e) << " clamps above";
  }
}

TEST(EasingTest, ValuesFromTheStandardFormulas) {
  // The expected Back values are built from the library's own constant, so they follow it if it
  // changes.
  const float s = kDefaultOvershoot;
  // In-out curves at 0.25 are half the In curve at 0.5, so InOutQuad gives 0.25 / 2 = 0.125. In
  // curves mirror Out curves: InBounce at 0.5 is 1 - 0.765625 = 0.234375.
  const EaseCase cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InQuad, 0.3f, 0.09f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4)},
      {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InOutSine, 0.25f, (1.0f - std::cos(3.14159265f / 4)) / 2},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.5f, 0.5f},
      {Ease::InOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2},
      {Ease::InBack, 0.5f, (s + 1) * 0.125f - s * 0.25f},
      {Ease::OutBack, 0.5f, 1 - (s + 1) * 0.125f + s * 0.25f},
      {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutBack, 0.25f, 0.25f * ((s * 1.525f + 1) * 0.5f - s * 1.525f) / 2},
      {Ease::OutBounce, 0.2f, 7.5625f * 0.04f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.9f, 0.988125f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::InOutBounce, 0.25f, (1 - 0.765625f) / 2},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InElastic, 0.5f, -0.015625f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EasingTest, BackOvershootsAndUnsetIsLinear) {
  // Back curves leave the 0 to 1 range on the way, so callers must not rely on the result staying
  // inside it.
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), 1 - 0.125f, 1e-6f) << "zero overshoot is a cubic";
  // Unset returns its input unchanged, which is why this comparison is exact.
  EXPECT_EQ(EvaluateEase(Ease::Unset, 0.3f), 0.3f);
}

}  // namespace
}  // namespace engine
