/*
 * Turns the player controller's events into trails, particles and sounds, and separately derives a
 * squash from an object's own motion. PlayerView hooks up once the theme materials announce
 * themselves, because it takes its colours from them. SquashAndStretch works per frame instead:
 * MotionTracker turns positions into a speed and an axis, SquashSpring turns the speed into a
 * squash amount, and that goes to the shader and the scale.
 */
#include "painting/play/piece_views.h"

#include "painting/flow/game_sound.h"
#include "engine/object/game_object.h"
#include "engine/random/random.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "painting/board/plintr_grid.h"
#include "painting/play/player.h"
#include "painting/themes/theme_materials.h"

namespace painting {

void PlayerView::Start() {
  _worldColorManager = ThemeMaterials::HasInstance() ? ThemeMaterials::GetInstance() : nullptr;
  // Without theme materials Init is not hooked up, so the view gets no movement events either and
  // shows no trails or particles.
  if (!_worldColorManager) return;
  _worldColorManager->initEvent.AddListener([self = engine::Ref<PlayerView>(this)] {
    if (PlayerView* v = self.get()) v->Init();
  });
}

void PlayerView::Init() {
  if (!playerController) playerController = GetComponentInParent<PlintraPlayerController>();
  if (playerController) {
    playerController->onPlayerMovementStartedEvent.AddListener(this, &PlayerView::OnMovementStarted);
    playerController->onPlayerMovementEndedEvent.AddListener(this, &PlayerView::OnMovementEnded);
  }
  if (SetupParticlesColorEnabled) SetupParticles();
  if (SetupBallColorEnabled) SetupBallColor();
}

void PlayerView::SetupParticles() {
  if (!_worldColorManager) return;
  for (const auto& root : {movementParticles, collisionParticles}) {
    if (!root) continue;
    for (engine::ParticleSystem* p : root->GetComponentsInChildren<engine::ParticleSystem>(true))
      p->main().startColor = _worldColorManager->ParticlesColor;
  }
}

void PlayerView::SetupBallColor() {
  if (ballRenderer && _worldColorManager)
    if (auto m = ballRenderer->material()) m->SetColor(_worldColorManager->BallColor);
}

void PlayerView::OnMovementStarted(Tile*, Tile*, EDirection) {
  if (trailRendererParent)
    for (engine::TrailRenderer* trail : trailRendererParent->gameObject().GetComponentsInChildren<engine::TrailRenderer>(true)) {
      trail->gameObject().SetActive(true);
      trail->SetEnabled(true);
      // Clearing after switching the trail on drops old points, which would otherwise join the
      // previous move to this one.
      trail->Clear();
    }
  if (movementParticles)
    if (auto* p = movementParticles->GetComponent<engine::ParticleSystem>()) p->Play();
}

void PlayerView::OnMovementEnded(Tile*, Tile*) {
  if (movementParticles)
    if (auto* p = movementParticles->GetComponent<engine::ParticleSystem>()) p->Stop();
  if (collisionParticles)
    if (auto* p = collisionParticles->GetComponent<engine::ParticleSystem>()) p->Play();
}

void PlayerSoundController::Start() {
  if (!playerController) playerController = GetComponentInParent<PlintraPlayerController>();
  if (!playerController) return;
  playerController->onPlayerMovementStartedEvent.AddListener(this, &PlayerSoundController::OnMovementStarted);
  // The sound follows the controller's timed collision event and not the end of the move, so it
  // can be shifted against the landing by the controller's time factor.
  playerController->collisionEvent.AddListener(this, &PlayerSoundController::OnPlayerMovementEnded);
}

void PlayerSoundController::OnMovementStarted(Tile*, Tile*, EDirection) {
  if (onMovementStartedClip) PlayGameSound(onMovementStartedClip);
}

void PlayerSoundController::OnPlayerMovementEnded() {
  // An empty list would leave no valid index for the random pick below.
  if (collisionClip.empty()) return;
  PlayGameSound(collisionClip[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(collisionClip.size())))]);
}

// Pulls the squash towards -speed * VelocityStretch. With the default strength and dampening,
// VelocityStretch 0.1, speed 10 and dt 0.02, a spring at rest gets velocity -0.3, damped to -0.21,
// so the squash becomes -0.21, a stretch. The velocity is an amount per step, which is why it is
// added without dt.
void SquashSpring::Step(float speed, float dt) {
  if (!(dt > 0)) return;
  _squashVelocity += (-_squash - speed * VelocityStretch) * Strength * dt;
  _squashVelocity = _squashVelocity / dt * (1 - Dampening) * dt;
  _squash += _squashVelocity;
}

bool MotionTracker::Track(const engine::Vector3& position, float dt, float& speed) {
  // The first call takes the current position as the previous one, so it reads speed 0 instead of
  // a jump from the origin.
  if (firstUpdate) {
    firstUpdate = false;
    _lastPosition = position;
  }
  if (!(dt > 0)) return false;
  const engine::Vector3 velocity = (position - _lastPosition) / dt;
  _lastPosition = position;
  // Movement in x wins over movement in z, and an object at rest keeps its last axis, so a squash
  // still settling after a stop does not switch direction.
  if (velocity.x != 0)
    horizontal = true;
  else if (velocity.z != 0)
    horizontal = false;
  speed = glm::length(velocity);
  return true;
}

void SquashAndStretch::LateUpdate() {
  if (!rested_) {
    rested_ = true;
    // Taken before the first scaling below; later frames scale from this value, so the squash does
    // not compound from frame to frame.
    if (scaleTarget) restScale_ = scaleTarget->localScale();
  }
  float speed = 0;
  if (!motion_.Track(transform().position(), engine::Time::deltaTime(), speed)) return;
  spring.Step(speed, engine::Time::deltaTime());
  // Test mode pins the squash to the set value and clears the velocity, so the spring starts from
  // rest when the mode is switched off.
  if (Test) {
    spring._squash = Squash;
    spring._squashVelocity = 0;
  }
  if (meshRenderer) {
    engine::MaterialPropertyBlock block;
    // The block is read first so that properties others have set on the renderer survive the
    // write.
    meshRenderer->GetPropertyBlock(block);
    block.SetFloat("_Squash", spring._squash);
    block.SetFloat("_Radius", CollisionRadius);
    meshRenderer->SetPropertyBlock(block);
  }
  if (scaleTarget) {
    // A squash of 0.25 gives a scale of 0.75, while 0.7 is held at 0.6; negative values stretch,
    // up to 1.4.
    const float s = std::clamp(1 - spring._squash, 0.6f, 1.4f);
    scaleTarget->SetLocalScale(motion_.horizontal ? engine::Vector3(restScale_.x * s, restScale_.y, restScale_.z)
                                                        : engine::Vector3(restScale_.x, restScale_.y, restScale_.z * s));
  }
}

}  // namespace painting
