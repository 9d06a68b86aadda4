/*
 * Builds a single-run scale animation at startup and plays it on demand. StartAnimation rewinds
 * the script, runs it and books a timed take-down, which is the same rewind and puts the text back
 * to its starting size. Start must have run before, since without the script a start request does
 * nothing.
 */
#include "race/screens/final_lap_text_anim.h"

#include "core/routines/basic_routine_handler.h"
#include "engine/object/game_object.h"
#include "race/texts/multi_language_control.h"

namespace race::GameUI {

void FinalLapTextAnim::Start() {
  _isCurrentLangEnglish = MultiLanguageControl::CurrentLanguage() == Languages::EN;
  ToolScripts::AnimationScript& script = gameObject().AddComponent<ToolScripts::AnimationScript>();
  script.animationCurve = animationCurve;
  script.loopType = ToolScripts::LoopType::Once;
  script.speedFactor = _isCurrentLangEnglish ? animationSpeed : animationSpeed / 2;
  script.animatePhysics = false;
  script.autoStart = false;
  auto entry = [](engine::Transform* t, float delay) {
    ToolScripts::AnimationData data;
    data.transform = t;
    data.animationType = ToolScripts::AnimationType::Scale;
    data.startValue = engine::Vector3(0);
    data.destValue = engine::Vector3(1);
    data.localSpace = true;
    data.delayOnStart = delay;
    return data;
  };
  if (_isCurrentLangEnglish) {
    // The delay counts in scaled time: the letter at index 3 waits 0.5 * 3 + 0.2 = 1.7, which at
    // speed 5 is about 0.34 seconds.
    for (size_t i = 0; i < letters.size(); ++i)
      if (engine::Transform* t = letters[i].get()) script.animations.push_back(entry(t, 0.5f * static_cast<float>(i) + 0.2f));
  } else if (engine::Transform* t = finalLapTextForeign.get()) {
    script.animations.push_back(entry(t, 0.5f));
  }
  // Both forms are shrunk to nothing, so the one the language doesn't use stays invisible.
  for (auto& l : letters)
    if (engine::Transform* t = l.get()) t->SetLocalScale(engine::Vector3(0));
  if (engine::Transform* t = finalLapTextForeign.get()) t->SetLocalScale(engine::Vector3(0));
  _animationScript = &script;
}

float FinalLapTextAnim::ShowSeconds() const {
  // Nine letters at speed 5 give (9 * 0.5 + 0.2) / 5 = 0.94 seconds, and the 2 seconds of waiting
  // make it 2.94.
  const float span = _isCurrentLangEnglish ? static_cast<float>(letters.size()) * 0.5f + 0.2f : 0.5f;
  return span / (animationSpeed > 0 ? animationSpeed : 1) + waitForSecondsToRemoveText;
}

void FinalLapTextAnim::StartAnimation() {
  ToolScripts::AnimationScript* script = _animationScript.get();
  if (!script) return;
  script->ResetAnimation();
  script->StartAnimation();
  // The number lets a take-down booked by an earlier start see that it is outdated and leave the
  // newer showing alone.
  const int run = ++run_;
  BasicRoutineHandler::Instance().WaitForSeconds(
      ShowSeconds(),
      [self = engine::Ref<FinalLapTextAnim>(this), run] {
        if (FinalLapTextAnim* banner = self.get(); banner && banner->run_ == run) banner->ResetAnimation();
      },
      this);
}

void FinalLapTextAnim::ResetAnimation() {
  if (ToolScripts::AnimationScript* script = _animationScript.get()) script->ResetAnimation();
}

}  // namespace race::GameUI
