/*
 * Steers the ball and times its hits on blocks. GameStick, GameSwipe or the arrow keys give the
 * sideways or free direction, and Ball_MovementController turns it into a rigidbody velocity at
 * each fixed step once the game has started. BallMovementManager holds the tuning and supplies the
 * climbing speed, which grows with the score and is raised during a run of hits so that the ball
 * reaches the block in time. Only an active controller keeps a simulated body and listens to the
 * stick.
 */
#include "snake/movement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/input/modal_input.h"
#include "core/numeric.h"
#include "core/static_instance.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics2d/collider2d_shapes.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/time/time.h"
#include "snake/ball_snake.h"
#include "snake/items.h"
#include "snake/score_continue.h"

namespace Vordle {

using engine::Vector2;
using engine::Vector3;

// Smooths without a speed cap. velocity carries state from call to call, so each axis needs its
// own variable.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  return engine::SmoothDamp(current, target, velocity, smoothTime, std::numeric_limits<float>::infinity(), dt);
}

// ---- BallMovementManager ----

void BallMovementManager::Awake() { core::ClaimStaticInstance(instance, *this); }
void BallMovementManager::OnDestroy() { core::ReleaseStaticInstance(instance, *this); }

// Climbs from verticalSpeed to verticalSpeedMax in score steps. With a step value of 10 and a
// count of 5, a score of 37 makes 3 steps, 0.6 of the way; from 50 on the maximum holds. A step
// value of zero keeps the starting speed, and a count of zero jumps to the maximum at the first
// step.
float BallMovementManager::BaseVerticalSpeed(int score) const {
  const int steps = verticalSpeedAccelerationStepValue == 0 ? 0 : score / verticalSpeedAccelerationStepValue;
  // The share of the way to the maximum is a fraction, not a second integer division.
  const float share = verticalSpeedAccelerationStepCount == 0
                          ? (steps > 0 ? 1.0f : 0.0f)
                          : static_cast<float>(steps) / static_cast<float>(verticalSpeedAccelerationStepCount);
  return engine::Lerp(verticalSpeed, verticalSpeedMax, engine::Clamp01(share));
}

float BallMovementManager::VerticalSpeed() {
  const auto* score = GameFramework::SimpleGame::ScoreManager::Instance();
  const float base = BaseVerticalSpeed(score ? score->Score() : 0);
  float speed = base;
  const BallManager* manager = BallManager::Instance();
  const Ball* head = manager ? manager->MainBall() : nullptr;
  const Block* block = CurrentHitBlock();
  if (wasHittingLastFrame && currentDelayBetweenHits > 0 && head && block) {
    // The speed needed is the distance from the top of the head to the block's position, divided
    // by the delay between hits: a gap of 1.25 and a delay of 0.25 s ask for 5 units per second.
    // With no gap left, the last speed found this way is used again, so this call also changes
    // state.
    const float gap = block->transform().position().y - (head->transform().position().y + head->Radius());
    float m = currentMinSpeedForHit;
    if (gap > 0) {
      m = gap / currentDelayBetweenHits;
      currentMinSpeedForHit = m;
    }
    speed = std::max(m, base);
  }
  // This only reports; the speed is returned uncapped.
  if (speed > 100) engine::Log::Error("speed : " + std::to_string(speed));
  return speed;
}

Block* BallMovementManager::CurrentHitBlock() const { return currentHitBlock.get(); }

float BallMovementManager::BlockHitAnimationSpeed() const {
  if (currentDelayBetweenHits <= 0 || delayBetweenHitByHitCountCurve.length() == 0) return 0;
  // The animation is sped up as the delay shrinks: a first key of 0.4 s and a current delay of 0.1
  // s give 4.
  return delayBetweenHitByHitCountCurve[0].value / currentDelayBetweenHits;
}

// Counts consecutive hits on the same block, starting again at 1 for another block, and reads the
// next delay from the curve at that count. Each hit restarts the wait.
void BallMovementManager::NotifyBallHitBlock(Block* block) {
  isHitting = true;
  if (block != CurrentHitBlock()) {
    currentHitBlock = block;
    currentBlockHitCount = 1;
  } else {
    currentBlockHitCount = core::SaturatingAdd(currentBlockHitCount, 1);
  }
  currentDelayBetweenHits = remainingTimeBeforeCanHitAgain =
      delayBetweenHitByHitCountCurve.Evaluate(static_cast<float>(currentBlockHitCount));
}

void BallMovementManager::FixedUpdate() {
  if (isHitting) {
    // wasHittingLastFrame outlasts isHitting by one step. With a delay of 0.05 s and steps of 0.02
    // s, isHitting ends in the third step and this flag in the fourth.
    wasHittingLastFrame = true;
    remainingTimeBeforeCanHitAgain -= engine::Time::deltaTime();
    if (remainingTimeBeforeCanHitAgain <= 0) {
      remainingTimeBeforeCanHitAgain = 0;
      isHitting = false;
    }
  } else {
    wasHittingLastFrame = false;
  }
}

// ---- GameStick ----

void GameStick::Awake() {
  if (!core::ClaimStaticInstance(instance, *this)) return;
  // Relays the button's press to the static event, so the controllers can listen without a
  // reference to the stick.
  if (auto* c = touchButtonController.get())
    if (UniButton::Button* b = c->controlledButton.get()) listener_ = b->onDown.AddListener([] { onDown.Invoke(); });
}

void GameStick::OnDestroy() {
  if (auto* c = touchButtonController.get())
    if (UniButton::Button* b = c->controlledButton.get()) b->onDown.RemoveListener(listener_);
  core::ReleaseStaticInstance(instance, *this);
}

bool GameStick::Pressed() const {
  const auto* c = touchButtonController.get();
  const UniButton::Button* b = c ? c->controlledButton.get() : nullptr;
  return b && b->pressed;
}

// Signed finger travel since the touch began, in centimetres, so a drag feels alike on screens of
// different density. At 160 dpi, 80 pixels are half an inch, or 1.27 cm at 2.54 cm to the inch. A
// density of zero or less is replaced by defaultDPI.
float GameStick::Horizontal() {
  const auto* c = touchButtonController.get();
  if (!c) return 0;
  const float screenDpi = engine::Screen::dpi();
  const float dpi = screenDpi <= 0 ? defaultDPI : screenDpi;
  const float pixels = c->CurrentTouchPosition().x - c->StartTouchPosition().x;
  const float cm = pixels / dpi * inchToCentimeters;
  debug_dpi = dpi;
  debug_distanceInCentimeters = cm;
  debug_horizontal = cm;
  return cm;
}

// ---- GameSwipe ----

void GameSwipe::Awake() {
  if (!core::ClaimStaticInstance(instance, *this)) return;
  if (auto* c = touchButtonController.get()) listener_ = c->onSwipe.AddListener(this, &GameSwipe::OnSwipe);
  // Until the first swipe the ball heads straight up.
  direction = Vector3(0, 1, 0);
}

void GameSwipe::OnDestroy() {
  if (auto* c = touchButtonController.get()) c->onSwipe.RemoveListener(listener_);
  core::ReleaseStaticInstance(instance, *this);
}

void GameSwipe::OnSwipe(bool swiping) {
  const auto* c = touchButtonController.get();
  if (!swiping || !c) return;
  const Vector2 d = c->CurrentTouchPosition() - c->StartTouchPosition();
  auto sign = [](float v) { return v < 0 ? -1.0f : 1.0f; };
  // The longer axis wins and a tie goes to the vertical: a drag of (30, -50) gives (0, -1, 0). The
  // end of a swipe leaves the last direction in force.
  direction = std::abs(d.x) > std::abs(d.y) ? Vector3(sign(d.x), 0, 0) : Vector3(0, sign(d.y), 0);
}

// ---- Ball_MovementController ----

Vector3 Ball_MovementController::Position_Visual() const { return transform().position(); }

Vector3 Ball_MovementController::Position_Physical() const {
  // While simulated, the body holds the physics position; the transform may be smoothed between
  // steps.
  if (const engine::Rigidbody2D* rb = rigidbodyComponent.get(); rb && rb->simulated()) {
    const Vector2 p = rb->position();
    return {p.x, p.y, 0};
  }
  return transform().position();
}

void Ball_MovementController::SetPosition_Physical(Vector3 p) {
  // Transform and body are moved together so that neither pulls the ball back to the old place.
  transform().SetPosition(p);
  if (engine::Rigidbody2D* rb = rigidbodyComponent.get()) rb->SetPosition({p.x, p.y});
}

void Ball_MovementController::SetActive(bool value) {
  active = value;
  if (!value) {
    // A follower has no physics: its body and collider leave at once, so a
    // ball just taken from the pool never touches anything. Its drawing is the
    // snake's (BallSnake::DrawBody), no longer its body's smoothing.
    if (engine::Rigidbody2D* rb = rigidbodyComponent.get()) {
      rb->SetSimulated(false);
      rb->SetInterpolation(engine::RigidbodyInterpolation2D::None);
    }
    if (Ball* b = ball.get())
      if (engine::CircleCollider2D* c = b->sphereCollider.get()) c->SetEnabled(false);
    SetEnabled(false);
  } else if (enabled() && gameObject().activeInHierarchy()) {
    OnEnable();
  }
}

// Can run again on a ball that is already set up, so the body is added only if missing and the
// listener only if none is held.
void Ball_MovementController::OnEnable() {
  if (!active) return;
  engine::Rigidbody2D* rb = rigidbodyComponent.get();
  if (!rb) {
    rb = &gameObject().AddComponent<engine::Rigidbody2D>();
    rigidbodyComponent = rb;
  }
  rb->SetGravityScale(0);
  rb->SetFreezeRotation(true);
  rb->SetInterpolation(engine::RigidbodyInterpolation2D::Interpolate);
  // Continuous detection keeps a fast ball from passing through thin colliders between two steps.
  rb->SetCollisionDetectionMode(engine::CollisionDetectionMode2D::Continuous);
  const Vector3 p = transform().position();
  rb->SetSimulated(true);
  rb->SetPosition({p.x, p.y});
  if (Ball* b = ball.get())
    if (engine::CircleCollider2D* c = b->sphereCollider.get()) c->SetEnabled(true);
  if (!listener_) listener_ = GameStick::onDown.AddListener(this, &Ball_MovementController::OnStickDown);
  // Starting from the present x and zero speed keeps a reused ball from carrying on its former
  // motion.
  lastCommand_NextHorizontal = p.x;
  rb->SetVelocity({0, 0});
  currentVerticalSmoothVelocity = 0;
  currentVerticalVelocity = 0;
}

void Ball_MovementController::OnDisable() {
  GameStick::onDown.RemoveListener(listener_);
  // Zero marks the listener as gone, which lets OnEnable register a new one.
  listener_ = 0;
}

void Ball_MovementController::OnStickDown() {
  engine::Rigidbody2D* rb = rigidbodyComponent.get();
  if (!rb || !rb->simulated()) return;
  // A new touch anchors the drag at the ball's present x, so the ball does not jump towards the
  // finger.
  dragStartHorizontalPosition = rb->position().x;
  lastCommand_NextHorizontal = rb->position().x;
  rb->SetVelocity({0, 0});
  currentVerticalSmoothVelocity = 0;
  currentVerticalVelocity = 0;
}

void Ball_MovementController::FixedUpdate() {
  // Catches a controller that is running with the flag off and takes its physics away.
  if (!active) {
    SetActive(false);
    return;
  }
  const GameFramework::Game* game = GameFramework::Game::Instance();
  if (!game || !game->IsGameStarted()) return;
  Move(engine::Time::deltaTime());
}

void Ball_MovementController::Move(float dt) {
  engine::Rigidbody2D* rb = rigidbodyComponent.get();
  BallMovementManager* m = BallMovementManager::Instance();
  // The step length divides below, so zero must not get through.
  if (!rb || !m || dt <= 0) return;
  if (m->useSwipe) {
    const GameSwipe* swipe = GameSwipe::Instance();
    const Vector3 d = swipe ? swipe->CurrentDirection() : Vector3(0);
    // Swipe mode sets the whole velocity and skips the smoothing, the side limits and the climbing
    // speed.
    rb->SetVelocity(Vector2(d.x, d.y) * m->swipeVelocityMax);
    return;
  }
  float vx = 0;
  GameStick* stick = GameStick::Instance();
  const float cur = rb->position().x;
  if (stick && stick->Pressed()) {
    // Shifts the anchor by what the body missed of the last command, through the speed cap or an
    // obstacle. If 1.0 was asked and 0.7 reached, it moves by -0.3, so no lead builds up.
    if (m->maxSpeedRectification) dragStartHorizontalPosition += cur - lastCommand_NextHorizontal;
    float target = m->normalStickControl
                       ? cur + engine::Clamp(stick->Horizontal() / m->normalStickHorizontalAmplitudeInCentimeter, -1.0f,
                                             1.0f) * m->normalStickHorizontalSpeed * dt
                       : dragStartHorizontalPosition + stick->Horizontal() * m->horizontalCentimeterToWorldUnit;
    // Brings the target back to the edge and moves the anchor equally. With a limit of 2, a target
    // of 2.9 becomes 2 and the anchor shifts by -0.9, so turning the finger back moves the target
    // at once.
    if (std::abs(target) > m->horizontalAmplitudeMax) {
      const float corr = (m->horizontalAmplitudeMax - std::abs(target)) * (target < 0 ? -1.0f : 1.0f);
      target += corr;
      dragStartHorizontalPosition += corr;
    }
    const float next = SmoothDamp(cur, target, currentHorizontalSmoothVelocity, m->horizontalSmoothTime, dt);
    lastCommand_NextHorizontal = next;
    // The velocity that covers the distance in one step. A cap applied after it can leave the ball
    // short of next, which the rectification above then makes up.
    vx = (next - cur) / dt;
    if (m->limitHorizontalSpeed) vx = engine::Clamp(vx, -m->horizontalSpeedMax, m->horizontalSpeedMax);
  } else {
    // Arrow keys steer at a constant sideways speed, inside the same edges.
    const float dir = (core::BoardInput::GetKey(engine::KeyCode::RightArrow) ? 1.0f : 0.0f) -
                      (core::BoardInput::GetKey(engine::KeyCode::LeftArrow) ? 1.0f : 0.0f);
    if (dir != 0) {
      const float next = engine::Clamp(cur + dir * m->keyHorizontalSpeed * dt, -m->horizontalAmplitudeMax,
                                       m->horizontalAmplitudeMax);
      vx = (next - cur) / dt;
    }
    lastCommand_NextHorizontal = cur + vx * dt;
  }
  // Moving sideways slows the climb. With a weight of 0.5 and a threshold of 4, a sideways speed
  // of 2 leaves 0.75 of the vertical speed, and 4 or more leaves half.
  const float wanted =
      m->VerticalSpeed() *
      (1 - m->verticalToHorizontalWeight * engine::Clamp01(std::abs(vx) / m->verticalToHorizontalTreshold));
  // Smoothing starts from the body's real velocity, so a ball stopped by a block gathers speed
  // again gradually.
  const float vy = SmoothDamp(rb->velocity().y, wanted, currentVerticalSmoothVelocity, m->verticalSmoothTime, dt);
  currentVerticalVelocity = vy;
  rb->SetVelocity({vx, vy});
}

}  // namespace Vordle
