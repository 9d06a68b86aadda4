/*
 * Gives the course objects their geometry and their effect on a runner: exit positions and
 * directions, slide and ramp factors, arrow sprites and small rotations. Effects on a runner go
 * through Controller calls or are returned for the caller to apply. The trampoline and slide also
 * trace preview paths with the shared PhysicsSimulation, calling its ResetPlayer() after each
 * trace. Missing scene references lead to a fallback value or no action.
 */
#include "race/course_objects.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/random/random.h"
#include "engine/render/sprite.h"
#include "race/controller.h"
#include "race/physics_simulation.h"
#include "race/theme_manager.h"

namespace race {

Vector3 LevelFinish::GetTeleportPosition() const {
  return teleportPosition ? teleportPosition->position() : transform().position();
}

void Teleport::TeleportPlayer(Controller& player) const {
  player.SetMoveDirection(exitDirection);
  const Vector3 to = teleportPosition ? teleportPosition->position() : transform().position();
  if (auto* body = player.GetRigidbody())
    body->SetPosition(to);
  else
    player.transform().SetPosition(to);
}

void ForceArea::ApplyAreaForce(Controller& player) const {
  player.ApplyAreaForce(speedMultiplier, jumpMultiplier, disableWallDirection);
}

// fmod keeps the sign of its input, so a negative remainder is lifted by 360 before the angle is
// folded into -180 to 180. A rotation of 330 becomes -30 and gives (-1, 0.577, 0), while 30 gives
// (1, 0.577, 0). The result is not normalised: steeper ramps give longer vectors.
Vector3 Ramp::DirectionForAngle(float zDegrees) {
  float angle = std::fmod(zDegrees, 360.0f);
  if (angle < 0) angle += 360.0f;
  if (angle > 180) angle -= 360.0f;
  const float rise = std::fabs(std::tan(std::fabs(angle) * 3.14159265358979f / 180.0f));
  return {angle > 0 ? 1.0f : -1.0f, rise, 0.0f};
}

void Ramp::Awake() { rampDirection = DirectionForAngle(transform().localEulerAngles().z); }

void Trampoline::CalculatePaths() {
  paths.clear();
  PhysicsSimulation* sim = PhysicsSimulation::Instance();
  const auto* box = GetComponent<engine::BoxCollider>();
  // The old paths are already cleared here, so without a simulation or a box the list stays empty.
  if (!sim || !box) return;
  const engine::Transform& t = transform();
  const Vector3 parentScale = t.parent() ? t.parent()->localScale() : Vector3(1, 1, 1);
  const Vector3 top = t.position() + box->center() + t.up() * (box->size().y * 0.5f * t.localScale().y * parentScale.y);
  const Vector3 half = t.right() * (box->size().x * 0.5f * t.localScale().x * parentScale.x);
  for (const Vector3& from : {top, top + half, top - half}) {
    paths.push_back(sim->TrampolineSimulation(from, *this));
    sim->ResetPlayer();
  }
}

Vector3 SlidePlatform::GetEnterPosition() {
  if (!distanceStartTransform || !distanceFinishTransform) {
    simulationEnabled = false;
    return Vector3(0, 0, 0);
  }
  const Vector3 start = distanceStartTransform->position(), finish = distanceFinishTransform->position();
  // enterRange runs from 0 at the start point to 1 at the finish. The extra unit of height lets
  // the downward ray begin above the surface.
  const Vector3 from = start + (finish - start) * enterRange + Vector3(0, 1, 0);
  const engine::RaycastHit hit = engine::Physics::Raycast(from, Vector3(0, -1, 0));
  if (hit && hit.collider->GetComponent<SlidePlatform>()) {
    simulationEnabled = true;
    return hit.point;
  }
  simulationEnabled = false;
  return Vector3(0, 0, 0);
}

void SlidePlatform::CalculateJumpPath() {
  PhysicsSimulation* sim = PhysicsSimulation::Instance();
  if (!sim) return;
  // GetEnterPosition() runs as an argument, so simulationEnabled is up to date before the trace
  // begins.
  jumpPath = sim->SliderSimulation(GetEnterPosition(), *this);
  sim->ResetPlayer();
}

// With distance power on, the factor shrinks as the entry point nears the finish. On a slide of
// length 20, entering 5 from the finish with slideSpeedPower 2 and distancePower 1.5 gives 5 / 20
// * 2 * 1.5 = 0.75. Clamping stops entries beyond the start from exceeding the full factor.
float SlidePlatform::GetSlidePower(Vector3 position) const {
  if (!useDistancePower) return slideSpeedPower;
  if (!distanceStartTransform || !distanceFinishTransform) return slideSpeedPower * distancePower;
  const Vector3 finish = distanceFinishTransform->position();
  const float length = engine::Distance(distanceStartTransform->position(), finish);
  // A slide whose ends coincide has no distance to measure: treat every entry as a start.
  if (length <= 1e-6f) return slideSpeedPower * distancePower;
  const float d = engine::Clamp(engine::Distance(position, finish), 0.0f, length);
  engine::Log::Info(std::to_string(d / length));
  return d / length * slideSpeedPower * distancePower;
}

void DirectionArrow::SetArrowSprite(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
  if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
  // The enum value is the list index, so sprites must be in ArrowDirection order; a shorter list
  // leaves the sprite unchanged.
  const size_t index = static_cast<size_t>(direction);
  if (renderer && index < sprites.size()) renderer->SetSprite(sprites[index]);
}

void DirectionArrowManager::Start() {
  // Drawn once, so this manager's arrows share one colour.
  const int colour = engine::Random::Range(0, 3);
  ThemeManager* theme = ThemeManager::instance();
  if (!theme) return;
  const auto& list = colour == 0 ? theme->greenArrows : colour == 1 ? theme->blueArrows : theme->redArrows;
  for (auto& arrow : arrows)
    if (arrow) arrow->SetArrowSprite(list);
}

void ItemRotation::LateUpdate() { transform().Rotate(direction); }

void RayRotation::Update() { transform().Rotate(Vector3(0, 0, speed)); }

// Height is ignored: 19 units along the ground at multiplier 1 take 2 seconds.
float DistanceHelper::CalculateMoveTime() const {
  if (!startPosition || !finishPosition) return 0;
  Vector3 d = finishPosition->position() - startPosition->position();
  d.y = 0;
  const float speed = speedMultiplier * 9.5f;
  const float t = speed != 0 ? engine::Magnitude(d) / speed : 0.0f;
  engine::Log::Info(std::to_string(t));
  return t;
}

}  // namespace race
