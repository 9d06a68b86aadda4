#pragma once
// The final-lap banner: in English its letters grow in one after another;
// in other languages the whole banner grows in at half the speed.

#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "race/screens/animation_script.h"

namespace race::GameUI {

class FinalLapTextAnim : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> letters;
  engine::Ref<engine::Transform> finalLapTextForeign;
  engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float animationSpeed = 5;
  float waitForSecondsToRemoveText = 2;

  void StartAnimation();
  void ResetAnimation();
  ToolScripts::AnimationScript* animationScript() const { return _animationScript.get(); }
  // Seconds from the start until the banner is taken down.
  float ShowSeconds() const;

  void Start() override;

 private:
  engine::Ref<ToolScripts::AnimationScript> _animationScript;
  bool _isCurrentLangEnglish = true;
  int run_ = 0;  // a later start replaces the pending take-down of an earlier one
};

}  // namespace race::GameUI
