#pragma once
// A computer runner's brain. It never steers: it presses jump, after a
// hardness-dependent delay, when its runner enters a marker volume on layer 11.
#include <map>

#include "engine/object/component.h"
#include "race/race_types.h"

namespace engine {
class GameObject;
class Collider;
}  // namespace engine

namespace race {

class Controller;
class RunInHouseLevel;

// The layer of the computer runners' marker volumes.
inline constexpr int kMarkerLayer = 11;

class TriggerInfo final : public engine::Component {
 public:
  bool isOptional = false;
  bool isDelayedJump = false;
  bool isMinDelayed = false;
  bool isClimbingUp = false;
  bool isPerfectClimbingUp = false;
  bool isBestWay = false;
  bool isDoubleJump = false;
  bool isTrap = false;
  bool suddenFirstJumpWhenDoubleJump = false;
  bool isSwing = false;
};

class AIPlayerNew final : public engine::Component {
 public:
  engine::Ref<Controller> player;
  float hardnessLevel = 0;
  bool onUpdate = false;
  float reactionFreezeTime = 0;
  float climbingReactionFreezeTime = 0;
  bool isClimbingUp = false;
  bool isPerfectClimbingUp = false;
  bool isDoubleJumpActive = false;
  engine::Ref<engine::GameObject> lastEnteredTriggerGo;
  std::map<const TriggerInfo*, float> triggersEntered;
  bool isDebug = false;
  float climbingDelayMinValue = 0, climbingDelayMaxValue = 0.5f;
  float normalJumpDelayMinValue = 0, normalJumpDelayMaxValue = 0.4f;
  float doubleJumpDelayMinValue = 0.3f, doubleJumpDelayMaxValue = 0.6f;

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void SetAIHardnessLevel(int value);
  float GetHardnessLevel() const { return hardnessLevel; }
  void MyUpdate();
  void PlayerJump();
  void ResetValues();
  void SetReactionTime() { reactionFreezeTime = 0.1f; }

  float GetClimbingDelay() const;
  float GetDoubleJumpDelay() const;
  float GetNormalJumpDelay() const;
  float GetMinimumNormalJumpDelay() const;
  float GetDoubleJumpFirstDelay() const;
  float GetSwingJumpDelay() const;
  bool IsUsePerfectWay() const;
  bool IsUseDoubleJump(bool isOptional) const;
  bool CanBeTrapped() const;
  bool UseOptionalWay() const;

  // The marker entry rules, given the marker (null: a volume without one).
  void EnterMarker(const TriggerInfo* info, engine::GameObject* volume);
  void ExitMarker(engine::GameObject* volume);

 private:
  void OnGameStarted(RunInHouseLevel*) { ResetValues(); }
  int MapIndex() const;
  float Draw(float min, float max, float a, float b) const;
};

}  // namespace race
