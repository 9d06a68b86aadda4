/*
 * Keeps the registered animators sorted by instance ID and updates them from a copy of that list.
 * Each animator's own flag mirrors its membership, so a repeated Register or Unregister does
 * nothing.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animator.h"

namespace engine {

static bool CreatedBefore(const Animator* a, const Animator* b) { return a->GetInstanceID() < b->GetInstanceID(); }

void AnimationSystem::Register(Animator& animator) {
  if (animator.registered_) return;
  animator.registered_ = true;
  animators_.insert(std::upper_bound(animators_.begin(), animators_.end(), &animator, CreatedBefore), &animator);
}

void AnimationSystem::Unregister(Animator& animator) {
  if (!animator.registered_) return;
  animator.registered_ = false;
  std::erase(animators_, &animator);
}

void AnimationSystem::Animate(float dt) {
  if (animators_.empty()) return;
  const float unscaled = World::Current().time().unscaledDeltaTime;
  // Hooks may enable, disable or destroy animators while we walk.
  std::vector<Ref<Animator>> order(animators_.begin(), animators_.end());
  for (const Ref<Animator>& ref : order) {
    Animator* a = ref.get();
    // Tested again here because an animator updated earlier in the walk may have destroyed or
    // unregistered this one since the copy.
    if (!a || !a->registered_) continue;
    a->Update(a->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : dt);
  }
}

}  // namespace engine
