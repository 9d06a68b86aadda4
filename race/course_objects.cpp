#include "race/course_objects.h"

#include <cmath>
#include <string>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/random/random.h"
#include "engine/render/sprite.h"
#include "race/controller.h"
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

Vector3 Ramp::DirectionForAngle(float zDegrees) {
  float angle = std::fmod(zDegrees, 360.0f);
  if (angle < 0) angle += 360.0f;
  if (angle > 180) angle -= 360.0f;
  const float rise = std::fabs(std::tan(std::fabs(angle) * 3.14159265358979f / 180.0f));
  return {angle > 0 ? 1.0f : -1.0f, rise, 0.0f};
}

void Ramp::Awake() { rampDirection = DirectionForAngle(transform().localEulerAngles().z); }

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
  const size_t index = static_cast<size_t>(direction);
  if (renderer && index < sprites.size()) renderer->SetSprite(sprites[index]);
}

void DirectionArrowManager::Start() {
  const int colour = engine::Random::Range(0, 3);
  ThemeManager* theme = ThemeManager::instance();
  if (!theme) return;
  const auto& list = colour == 0 ? theme->greenArrows : colour == 1 ? theme->blueArrows : theme->redArrows;
  for (auto& arrow : arrows)
    if (arrow) arrow->SetArrowSprite(list);
}

void ItemRotation::LateUpdate() { transform().Rotate(direction); }

void RayRotation::Update() { transform().Rotate(Vector3(0, 0, speed)); }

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
