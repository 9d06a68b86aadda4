#include "engine/physics/body_smoothing.h"

#include <algorithm>
#include <cmath>

#include "engine/object/transform.h"

namespace engine {

void BodySmoothing::Track(const Component& body, BodySmoothingMode mode) {
  World* world = World::CurrentOrNull();
  if (!world) return;
  if (mode == BodySmoothingMode::None) {
    if (BodySmoothing* s = world->FindSubsystem<BodySmoothing>()) s->SetMode(body, mode);
    return;
  }
  world->GetSubsystem<BodySmoothing>().SetMode(body, mode);
}

void BodySmoothing::SetMode(const Component& body, BodySmoothingMode mode) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.body == &body; });
  if (mode == BodySmoothingMode::None) {
    if (it == entries_.end()) return;
    if (Transform* t = it->transform.get()) t->ClearDrawnPose();
    entries_.erase(it);
    return;
  }
  if (it != entries_.end()) {
    it->mode = mode;
    return;
  }
  // Until its first step a body is drawn where it is simulated, whatever drawn pose
  // its object was left with (a pooled object handed out again, say).
  body.transform().ClearDrawnPose();
  Entry e;
  e.body = &body;
  e.transform = &body.transform();
  e.mode = mode;
  e.previousPosition = e.currentPosition = body.transform().position();
  e.previousRotation = e.currentRotation = body.transform().rotation();
  entries_.push_back(e);
}

// The pose before the step's FixedUpdate calls, so that a body a script placed
// between steps is drawn from where it was placed, not swept there.
void BodySmoothing::BeforeFixedUpdate() {
  for (Entry& e : entries_)
    if (Transform* t = e.transform.get()) {
      e.previousPosition = t->position();
      e.previousRotation = t->rotation();
    }
}

void BodySmoothing::FixedStep(float) {
  for (Entry& e : entries_)
    if (Transform* t = e.transform.get()) {
      e.currentPosition = t->position();
      e.currentRotation = t->rotation();
      e.stepped = true;
    }
}

void BodySmoothing::Animate(float) {
  if (entries_.empty()) return;
  const TimeState& time = World::Current().time();
  const double step = std::max(static_cast<double>(time.fixedDeltaTime), 1e-6);
  const float alpha = static_cast<float>(std::clamp(time.accumulator / step, 0.0, 1.0));
  for (Entry& e : entries_) {
    Transform* t = e.transform.get();
    if (!t || !e.stepped) continue;
    // Interpolation runs from the previous step's pose to the last one; extrapolation
    // carries the last step's motion on past the last pose by the same share.
    const float f = e.mode == BodySmoothingMode::Extrapolate ? 1 + alpha : alpha;
    const Vector3 p = e.previousPosition + (e.currentPosition - e.previousPosition) * f;
    const Quaternion q = glm::slerp(e.previousRotation, e.currentRotation, f);
    // Drawn relative to the pose the body has now; a move made after the last step
    // (a script placing it) is drawn where it was placed.
    const bool movedSinceStep = Distance(t->position(), e.currentPosition) > 1e-4f ||
                                std::abs(glm::dot(t->rotation(), e.currentRotation)) < 0.999999f;
    if (movedSinceStep) {
      t->ClearDrawnPose();
      continue;
    }
    t->SetDrawnPose(p, q);
  }
}

void BodySmoothing::EndFrame() {
  std::erase_if(entries_, [](const Entry& e) { return !e.transform; });
}

}  // namespace engine
