#pragma once
// Lowers the render resolution to a percentage of the screen. The percentage
// applies to the screen's size as first seen in the run, so loading its scene
// again does not shrink the resolution once more.

#include "engine/object/component.h"

namespace UniApplication {

class SetScreenResolution : public engine::Component {
 public:
  float percent = 0.75f;
  // Used on the set-top platform only; kept for scene data.
  float appleTvPercent = 1.0f;

  static SetScreenResolution* Instance() { return instance.get(); }
  float Percent() const { return percent; }
  // Current screen height / the height before the change, once changed; else 1.
  float EffectiveScreenScaleDown() const;

  void Awake() override;
  void OnDestroy() override;

  // For tests: forget the size first seen.
  static void ForgetNativeSize();

 private:
  float oldScreenHeight = 0;
  bool screenResolutionChanged = false;
  static inline engine::Ref<SetScreenResolution> instance;
};

}  // namespace UniApplication
