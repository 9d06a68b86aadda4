/*
 * Steps a list of timed motions from one clock. Move, ScaleX and After just append an entry;
 * Advance then eases each target from where it stood towards its goal, sorts the entries into
 * finished and kept, and runs the finished actions last. An action can therefore start the next
 * motion, which lets longer sequences be chained.
 */
#include "cards/table/motion.h"

#include <algorithm>

namespace cards {

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // The two halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::Linear:
      break;
  }
  return t;
}

void MotionRunner::Move(engine::Transform& target, const engine::Vector3& to, float seconds, Ease ease,
                        std::function<void()> done, float delay) {
  // The latest motion of a transform wins its position: an older one stops, its action still runs.
  for (Motion& m : motions_)
    if (!m.scale && m.target.get() == &target) m.duration = -1;
  Motion m;
  m.target = engine::Ref<engine::Transform>(&target);
  m.to = to;
  m.duration = seconds;
  m.delay = delay;
  m.ease = ease;
  m.done = std::move(done);
  motions_.push_back(std::move(m));
}

void MotionRunner::ScaleX(engine::Transform& target, float to, float seconds, std::function<void()> done) {
  Motion m;
  m.target = engine::Ref<engine::Transform>(&target);
  m.scale = true;
  m.to = {to, 0, 0};
  m.duration = seconds;
  m.done = std::move(done);
  motions_.push_back(std::move(m));
}

void MotionRunner::After(float seconds, std::function<void()> done) {
  Motion m;
  m.delay = seconds;
  m.done = std::move(done);
  motions_.push_back(std::move(m));
}

void MotionRunner::Advance(float dt) {
  std::vector<std::function<void()>> finished;
  std::vector<Motion> keep;
  keep.reserve(motions_.size());
  for (Motion& m : motions_) {
    engine::Transform* t = m.target.get();
    if (m.delay > 0) {
      m.delay -= dt;
      if (m.delay > 0) {
        keep.push_back(std::move(m));
        continue;
      }
    }
    if (!t || m.duration < 0) {
      // A bare delay, a superseded motion or a destroyed target: done now.
      if (m.done) finished.push_back(std::move(m.done));
      continue;
    }
    if (!m.started) {
      // The start is read at the first step after the delay, so a delayed motion leaves from
      // wherever its target is by then.
      m.from = m.scale ? engine::Vector3(t->localScale().x, 0, 0) : t->position();
      m.started = true;
    }
    m.elapsed += dt;
    // A zero duration lands on the goal in one step and is never divided by.
    const float k = m.duration <= 0 ? 1 : Evaluate(m.ease, m.elapsed / m.duration);
    const engine::Vector3 at = m.from + (m.to - m.from) * k;
    if (m.scale) {
      engine::Vector3 s = t->localScale();
      s.x = at.x;
      t->SetLocalScale(s);
    } else {
      t->SetPosition(at);
    }
    if (m.elapsed >= m.duration) {
      if (m.done) finished.push_back(std::move(m.done));
    } else {
      keep.push_back(std::move(m));
    }
  }
  // Motions the actions below add join after the kept ones.
  motions_ = std::move(keep);
  // The list is whole again by now, so an action may add or cancel motions without disturbing the
  // loop above.
  for (auto& done : finished) done();
}

}  // namespace cards
