#pragma once
// Steering and speed of the snake's head: it climbs by itself at a speed that
// grows with the score, and the player steers it sideways by dragging (or,
// when switched on, by four-way swipes). The hit delay, taken from a curve by
// the number of hits on the same block, keeps further hits away a moment.

#include "core/event.h"
#include "core/pool.h"
#include "engine/anim/animation_curve.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "touch/touch_button_controller.h"

namespace engine {
class Rigidbody2D;
}

namespace Vordle {

class Ball;
class Block;

// The platform's critically damped smoothing, without a speed cap.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

class BallMovementManager : public engine::Component {
 public:
  int verticalSpeedAccelerationStepValue = 50;
  int verticalSpeedAccelerationStepCount = 10;
  float verticalSpeed = 5;
  float verticalSpeedMax = 15;
  float verticalSmoothTime = 0.15f;
  float horizontalCentimeterToWorldUnit = 5;
  bool limitHorizontalSpeed = true;
  float horizontalSpeedMax = 5;
  float horizontalSmoothTime = 0.15f;
  float horizontalAmplitudeMax = 5.275f;
  float verticalToHorizontalTreshold = 20;
  float verticalToHorizontalWeight = 1;
  bool maxSpeedRectification = true;
  bool normalStickControl = false;
  float normalStickHorizontalSpeed = 5;
  float normalStickHorizontalAmplitudeInCentimeter = 3;
  bool useSwipe = false;
  float swipeVelocityMax = 5;
  // The default is a straight line from (0, 0) to (1, 1); scenes set a playable one.
  engine::AnimationCurve delayBetweenHitByHitCountCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // Keys held: sideways speed in units per second (an addition for keyboard play).
  float keyHorizontalSpeed = 5;

  static BallMovementManager* Instance() { return instance.get(); }

  bool isHitting = true;
  bool CanHit() const { return !isHitting; }
  // The climb speed by score alone (integer steps, then a floating-point share).
  float BaseVerticalSpeed(int score) const;
  float VerticalSpeed();
  Block* CurrentHitBlock() const;
  int CurrentBlockHitCount() const { return currentBlockHitCount; }
  float CurrentDelayBetweenHits() const { return currentDelayBetweenHits; }
  float RemainingTimeBeforeCanHitAgain() const { return remainingTimeBeforeCanHitAgain; }
  // 0 before a first hit or with a zero delay, rather than a division by zero.
  float BlockHitAnimationSpeed() const;

  void NotifyBallHitBlock(Block* block);

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  static inline engine::Ref<BallMovementManager> instance;
  bool wasHittingLastFrame = true;
  float currentDelayBetweenHits = 0;
  float remainingTimeBeforeCanHitAgain = 0;
  // Reads null once the block is back in its pool, even after the pool hands it out again.
  UniPool::PooledRef<Block> currentHitBlock;
  int currentBlockHitCount = 0;
  float currentMinSpeedForHit = 0;
};

class GameStick : public engine::Component {
 public:
  engine::Ref<UniButton::TouchButtonController> touchButtonController;
  float defaultDPI = 326;
  float inchToCentimeters = 2.54f;
  float debug_dpi = 0, debug_distanceInCentimeters = 0, debug_horizontal = 0;
  static inline core::Event<> onDown;

  static GameStick* Instance() { return instance.get(); }
  // Centimetres of horizontal drag since the touch began.
  float Horizontal();
  bool Pressed() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<GameStick> instance;
  core::ListenerId listener_ = 0;
};

class GameSwipe : public engine::Component {
 public:
  engine::Ref<UniButton::TouchButtonController> touchButtonController;
  static GameSwipe* Instance() { return instance.get(); }
  engine::Vector3 CurrentDirection() const { return direction; }
  void OnSwipe(bool swiping);

  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<GameSwipe> instance;
  engine::Vector3 direction{0};
  core::ListenerId listener_ = 0;
};

class Ball_MovementController : public engine::Component {
 public:
  engine::Ref<Ball> ball;
  engine::Ref<engine::Rigidbody2D> rigidbodyComponent;
  static inline float dragStartHorizontalPosition = 0;

  bool Active() const { return active; }
  void SetActive(bool value);
  engine::Vector3 Position_Visual() const;
  engine::Vector3 Position_Physical() const;
  void SetPosition_Physical(engine::Vector3 p);
  float VerticalVelocity() const { return currentVerticalVelocity; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void OnStickDown();
  void Move(float dt);

  bool active = false;
  float lastCommand_NextHorizontal = 0;
  float currentHorizontalSmoothVelocity = 0;
  float currentVerticalSmoothVelocity = 0;
  float currentVerticalVelocity = 0;
  core::ListenerId listener_ = 0;
};

}  // namespace Vordle
