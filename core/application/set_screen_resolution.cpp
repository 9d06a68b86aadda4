/*
 * Awake claims the single instance, records the screen size once per process and requests a scaled
 * resolution. EffectiveScreenScaleDown later divides the live height by that record.
 */
#include "core/application/set_screen_resolution.h"

#include "core/numeric.h"
#include "core/static_instance.h"
#include "engine/input/input.h"

namespace UniApplication {

namespace {
struct NativeSize {
  bool known = false;
  int width = 0, height = 0;
};
NativeSize& Native() {
  static NativeSize size;
  return size;
}
}  // namespace

void SetScreenResolution::ForgetNativeSize() { Native() = NativeSize{}; }

void SetScreenResolution::Awake() {
  // A component that fails the claim leaves the resolution alone, and its own scale-down stays at
  // 1.
  if (!core::ClaimStaticInstance(instance, *this)) return;
  NativeSize& native = Native();
  // Must be read before the first change: at 0.75 a height of 1000 becomes 750, and measuring
  // again on a reload would give 562.
  if (!native.known) {
    native = {true, engine::Screen::width(), engine::Screen::height()};
  }
  oldScreenHeight = static_cast<float>(native.height);
  screenResolutionChanged = true;
  const int width = core::SaturatingTruncToInt(static_cast<double>(percent * static_cast<float>(native.width)));
  const int height = core::SaturatingTruncToInt(static_cast<double>(percent * static_cast<float>(native.height)));
  engine::Screen::SetResolution(width, height, engine::Screen::fullScreen());
}

void SetScreenResolution::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

float SetScreenResolution::EffectiveScreenScaleDown() const {
  // A recorded height of 0 would otherwise be a divisor.
  if (!screenResolutionChanged || oldScreenHeight == 0) return 1.0f;
  return static_cast<float>(engine::Screen::height()) / oldScreenHeight;
}

}  // namespace UniApplication
