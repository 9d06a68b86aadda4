/*
 * Owns the tweens, steps them once per update and frees the finished ones. Advance moves the
 * active top-level tweens and then calls Sweep, which erases a tween once its root is killed or
 * completed. Nested tweens live in the same list but are passed over, since their sequence plays
 * them. The Kill methods erase nothing from the list themselves, so indices stay valid while
 * callbacks run.
 */
#include "engine/anim/tween_system.h"

#include <algorithm>

#include "engine/anim/tween.h"

namespace engine {

Tween& TweenSystem::Add(std::unique_ptr<Tween> tween) {
  // The default is copied now, so changing defaultEase later affects only tweens added afterwards.
  tween->defaultEase_ = defaultEase;
  tweens_.push_back(std::move(tween));
  return *tweens_.back();
}

void TweenSystem::Animate(float dt) { Advance(dt, World::Current().time().unscaledDeltaTime); }

void TweenSystem::Advance(float scaledDt, float unscaledDt) {
  // Tweens created by callbacks during this update wait for the next one.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // Fetched by index on each turn, because a callback that adds a tween can reallocate the
    // vector; the tween itself stays where it is on the heap.
    Tween* t = tweens_[i].get();
    if (t->parent_ || !t->IsActive()) continue;
    if (t->TargetLost()) {
      t->Kill(false);
      continue;
    }
    t->Advance(t->unscaled_ ? unscaledDt : scaledDt);
  }
  Sweep();
}

void TweenSystem::Sweep() {
  // OnKill of tweens that simply finished; it may create tweens, so no erasing yet.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    Tween* t = tweens_[i].get();
    if (!t->parent_ && t->completed_ && !t->killed_) t->FireKill();
  }
  bool any = false;
  for (const auto& p : tweens_) {
    const Tween* root = p.get();
    while (root->parent_) root = root->parent_;
    // The root decides: a child that completed inside a running sequence is kept, as the next loop
    // may play it again.
    p->doomed_ = root->killed_ || root->completed_;
    any = any || p->doomed_;
  }
  // Marked first: erasing moves the pointers, so no parent may be read while it runs.
  if (any) std::erase_if(tweens_, [](const std::unique_ptr<Tween>& p) { return p->doomed_; });
}

int TweenSystem::Kill(const Object* target, bool complete) {
  int n = 0;
  // Fixed before the loop, so tweens created by callbacks during the kill are spared.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    // Without the hasTarget_ test, a null target could match tweens that were never given one.
    if (t->parent_ || !t->IsActive() || !t->hasTarget_ || t->target_.get_unchecked() != target) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

int TweenSystem::KillById(std::string_view id, bool complete) {
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (t->parent_ || !t->IsActive() || t->id_ != id) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

int TweenSystem::KillAll(bool complete) {
  int n = 0;
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween* t = tweens_[i].get();
    if (t->parent_ || !t->IsActive()) continue;
    t->Kill(complete);
    ++n;
  }
  return n;
}

bool TweenSystem::IsTweening(const Object* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const std::unique_ptr<Tween>& t) {
    return !t->parent_ && t->IsActive() && t->hasTarget_ && t->target_.get() == target;
  });
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                        [](const std::unique_ptr<Tween>& t) { return !t->parent_ && t->IsActive(); }));
}

}  // namespace engine
