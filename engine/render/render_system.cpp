/*
 * Keeps one world's render model moving from frame to frame. Render passes the frame's clocks to
 * Simulate, which advances trails before particle systems, while EndFrame ages the lines that
 * AddDebugLine queued.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/time/time.h"

namespace engine {

RenderSystem& RenderSystem::Current() { return World::Current().GetSubsystem<RenderSystem>(); }

RenderSystem* RenderSystem::CurrentOrNull() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSubsystem<RenderSystem>() : nullptr;
}

std::vector<Camera*> RenderSystem::CamerasInDrawOrder() const {
  std::vector<Camera*> out(cameras_.begin(), cameras_.end());
  // cameras_ is already in creation order, so a stable sort keeps that order among cameras of
  // equal depth.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return out;
}

void RenderSystem::AddDebugLine(const Vector3& from, const Vector3& to, const Color& color, float seconds) {
  if (debugLines_.size() >= 10000) return;  // a runaway caller must not grow this without end
  // The tiny minimum keeps a zero-second line alive through an EndFrame with no elapsed time; the
  // first real step removes it.
  debugLines_.push_back({from, to, color, std::max(seconds, 1e-6f)});
}

void RenderSystem::EndFrame() {
  const float dt = Time::unscaledDeltaTime();
  // The predicate ages each line as it tests it: 0.05 s at 0.02 s steps leaves 0.03, then 0.01,
  // and is erased at the third call.
  std::erase_if(debugLines_, [dt](DebugLine& l) { return (l.secondsLeft -= dt) <= 0; });
}

void Debug::DrawLine(const Vector3& from, const Vector3& to, const Color& color, float duration) {
  // Without a current world the line is dropped.
  if (World::CurrentOrNull()) RenderSystem::Current().AddDebugLine(from, to, color, duration);
}

void RenderSystem::Render() {
  World* w = World::CurrentOrNull();
  const double now = w ? w->time().time : 0.0;
  Simulate(Time::deltaTime(), Time::unscaledDeltaTime(), now);
}

void RenderSystem::Simulate(float deltaTime, float unscaledDeltaTime, double now) {
  // Simulation may disable or destroy what it walks over: walk copies.
  const std::vector<TrailRenderer*> trails(trailRenderers_.begin(), trailRenderers_.end());
  for (TrailRenderer* t : trails)
    if (trailRenderers_.Contains(t)) t->Simulate(now);
  const std::vector<ParticleSystem*> systems(particleSystems_.begin(), particleSystems_.end());
  for (ParticleSystem* ps : systems)
    if (particleSystems_.Contains(ps)) ps->Simulate(ps->main().useUnscaledTime ? unscaledDeltaTime : deltaTime);
}

}  // namespace engine
