// What an evaluation produces: curve values on named fields, root motion, and
// the delivery of hooks and events.

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"

namespace engine {

static float ClipTime(const AnimatorState& s, float normalized) {
  const float len = s.length();
  const float t = normalized * len;
  if (s.loop()) return Repeat(t, len) >= len ? 0.0f : Repeat(t, len);
  return Clamp(t, 0.0f, len);
}

// Two curves match when they drive the same field, even if they come from different clips; this is
// what pairs them up in a fade.
static bool SameBinding(const AnimationCurveBinding& a, const AnimationCurveBinding& b) {
  return a.path == b.path && a.type == b.type && a.property == b.property;
}

// Layers are written in order, so where two layers animate the same field the higher one has the
// last word.
void Animator::WriteCurves() {
  for (size_t li = 0; li < layers_.size(); ++li) {
    const Layer& L = layers_[li];
    if (!L.current) continue;
    const AnimationClip* cur = L.current->motion.get();
    const AnimationClip* nxt = (L.inTransition && L.next) ? L.next->motion.get() : nullptr;
    const float tc = ClipTime(*L.current, L.currentTime);
    // Also taken when fading to a state without a clip: the current clip's curves are then written
    // at full value until the fade ends.
    if (!nxt) {
      if (cur)
        for (const auto& b : cur->curves) WriteBinding(b, b.curve.Evaluate(tc));
      continue;
    }
    const float tn = ClipTime(*L.next, L.nextTime);
    // A fade without duration counts as finished, which also avoids dividing by zero.
    const float w = L.transitionDuration > 0 ? std::min(1.0f, L.transitionElapsed / L.transitionDuration) : 1.0f;
    if (cur) {
      for (const auto& b : cur->curves) {
        // Shared fields are left to the loop below, which writes the mixed value. A field only one
        // clip animates is written unmixed.
        const bool shared = std::any_of(nxt->curves.begin(), nxt->curves.end(),
                                        [&](const AnimationCurveBinding& o) { return SameBinding(b, o); });
        if (!shared) WriteBinding(b, b.curve.Evaluate(tc));
      }
    }
    for (const auto& b : nxt->curves) {
      float v = b.curve.Evaluate(tn);
      if (cur) {
        for (const auto& o : cur->curves)
          if (SameBinding(b, o)) {
            // Runs from the current clip's value to the next one's: 10 and 20 at weight 0.25 give
            // 12.5.
            v = LerpUnclamped(o.curve.Evaluate(tc), v, w);
            break;
          }
      }
      WriteBinding(b, v);
    }
  }
}

enum TransformProperty { kPosX, kPosY, kPosZ, kRotX, kRotY, kRotZ, kScaleX, kScaleY, kScaleZ };

static int ParseTransformProperty(std::string_view p) {
  static const char* names[] = {"localPosition.x",    "localPosition.y",    "localPosition.z",
                                "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z",
                                "localScale.x",       "localScale.y",       "localScale.z"};
  // The position in the table is returned as a TransformProperty, so names and enum must keep the
  // same order.
  for (int i = 0; i < 9; ++i)
    if (p == names[i]) return i;
  return -1;
}

// Finds what a curve drives: a transform channel by name, or the first live component of the right
// type that exposes the property as a float. An empty path means the animator's own node.
bool Animator::ResolveBinding(const AnimationCurveBinding& binding, BindingTarget& target) {
  Transform* node = binding.path.empty() ? &transform() : transform().Find(binding.path);
  if (node && binding.type == "Transform") {
    target.transformProperty = ParseTransformProperty(binding.property);
    if (target.transformProperty >= 0) {
      target.component = Ref<Component>(node);
      return true;
    }
  } else if (node) {
    for (const auto& c : node->gameObject().components()) {
      // An empty type accepts any component, so the first one that knows the property is used.
      if (c->IsDead() || (!binding.type.empty() && c->TypeName() != binding.type)) continue;
      if (float* f = c->AnimatableFloat(binding.property)) {
        target.component = Ref<Component>(c.get());
        target.field = f;
        target.transformProperty = -1;
        return true;
      }
    }
  }
  // A failed lookup is repeated at every write, so a target added later is still found; only the
  // warning is limited to once per binding.
  if (!target.warned) {
    target.warned = true;
    Log::Warning("Animator on \"" + gameObject().name() + "\": nothing animates \"" + binding.path + "\" " +
                 binding.type + "." + binding.property);
  }
  return false;
}

void Animator::WriteBinding(const AnimationCurveBinding& binding, float value) {
  // The cache key is the binding's address, so the curve must stay where it is in memory. Curves
  // of two clips that drive the same field have separate entries.
  BindingTarget& t = bindings_[&binding];
  if (!t.component && !ResolveBinding(binding, t)) return;
  Component* c = t.component.get();
  if (t.transformProperty < 0) {
    *t.field = value;
    return;
  }
  auto& tr = static_cast<Transform&>(*c);
  const int p = t.transformProperty;
  // The enum lists x, y, z of each group in a row, so subtracting the group's first value gives
  // the axis: kRotY - kRotX is 1, the y component.
  if (p <= kPosZ) {
    Vector3 v = tr.localPosition();
    v[p - kPosX] = value;
    tr.SetLocalPosition(v);
  } else if (p <= kRotZ) {
    Vector3 v = tr.localEulerAngles();
    v[p - kRotX] = value;
    tr.SetLocalEulerAngles(v);
  } else {
    Vector3 v = tr.localScale();
    v[p - kScaleX] = value;
    tr.SetLocalScale(v);
  }
}

void Animator::FinishRootMotion(float /*dt*/) {
  const Quaternion r = transform().rotation();
  deltaPosition_ = r * rootDelta_.position;
  // Conjugating by the current rotation expresses the local turn in world axes, so it can be
  // multiplied in from the left when it is applied.
  deltaRotation_ = glm::normalize(r * rootDelta_.rotation * glm::inverse(r));
  if (inMoveHandlers_) return;  // a forced evaluation from inside OnAnimatorMove
  // Collected up front because a handler may add or remove components while it runs.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : gameObject().components())
    if (c.get() != this && dynamic_cast<AnimatorMoveHandler*>(c.get()) && !c->IsDead()) handlers.emplace_back(c.get());
  if (handlers.empty()) {
    if (applyRootMotion_) ApplyBuiltinRootMotion();
    return;
  }
  inMoveHandlers_ = true;
  for (auto& h : handlers) {
    // Checked again at call time, since an earlier handler may have destroyed or disabled this
    // one.
    if (Component* c = h.get(); c && c->enabled()) dynamic_cast<AnimatorMoveHandler*>(c)->OnAnimatorMove();
    if (IsDead()) return;
  }
  inMoveHandlers_ = false;
}

void Animator::ApplyBuiltinRootMotion() {
  if (deltaPosition_ == Vector3(0) && RotationsEqual(deltaRotation_, IdentityQuaternion())) return;
  Transform& t = transform();
  t.SetPositionAndRotation(t.position() + deltaPosition_, glm::normalize(deltaRotation_ * t.rotation()));
}

void Animator::DrainNotices() {
  // Shared with forced evaluations from inside a hook: whichever call is
  // draining takes the next notice, so each is delivered once, in order.
  while (!notices_.empty()) {
    // Taken off the queue before delivery: a hook may force an evaluation that pushes or drains
    // notices, and a reference to the front would not survive that.
    Notice n = std::move(notices_.front());
    notices_.pop_front();
    // Notices queued under an earlier generation are dropped, because their layer and state
    // indices belong to the previous binding.
    if (n.generation != generation_) continue;
    Deliver(n);
    if (IsDead()) {
      notices_.clear();
      return;
    }
  }
}

void Animator::Deliver(const Notice& n) {
  if (n.kind == NoticeKind::Event) {
    const AnimationEvent& e = n.clip->events[n.eventIndex];
    MessageArg arg = e.argument;
    if (e.objectReference.get_unchecked()) arg = static_cast<Object*>(e.objectReference.get());
    if (!gameObject().SendMessage(e.functionName, arg))
      Log::Error("Animation event \"" + e.functionName + "\" of clip \"" + n.clip->name + "\" on \"" +
                 gameObject().name() + "\" has no receiver");
    return;
  }
  // Hook instances are stored by layer, then by the index the state got when it was added.
  const auto& list = behaviours_[static_cast<size_t>(n.layer)][static_cast<size_t>(n.info.state->index())];
  // A copy: a hook may rebind the controller, and the instances must outlive their own call.
  const std::vector<std::shared_ptr<StateMachineBehaviour>> hooks = list;
  for (const auto& h : hooks) {
    switch (n.kind) {
      case NoticeKind::Enter:
        h->OnStateEnter(*this, n.info, n.layer);
        break;
      case NoticeKind::Update:
        h->OnStateUpdate(*this, n.info, n.layer);
        break;
      case NoticeKind::Exit:
        h->OnStateExit(*this, n.info, n.layer);
        break;
      case NoticeKind::Event:
        break;
    }
    // Any hook may destroy the animator or rebind it, after which the remaining hooks must not
    // run.
    if (IsDead() || n.generation != generation_) return;
  }
}

}  // namespace engine
