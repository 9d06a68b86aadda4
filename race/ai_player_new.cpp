/*
 * Decides when a computer runner jumps. Entering a marker volume sets up a plan: whether to jump,
 * after what delay, and whether to climb or jump twice. MyUpdate counts the delays down and calls
 * the controller's Jump, and leaving the volume ends a climb. The hardness level, 0 to 100, sets
 * the delays and weights the random choices.
 */
#include "race/ai_player_new.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/physics3d/collider.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "race/controller.h"
#include "race/run_s2_game_manager.h"

namespace race {

void AIPlayerNew::Start() {
  player = GetComponent<Controller>();
  RunS2GameManager::GameStartedEvent.AddListener(this, &AIPlayerNew::OnGameStarted);
  if (player) player->SetDoubleJump(false);
  isDebug = false;
}

// The event is static and outlives this component, so the listener has to be taken off here.
void AIPlayerNew::OnDestroy() { RunS2GameManager::GameStartedEvent.RemoveListener(this, &AIPlayerNew::OnGameStarted); }

void AIPlayerNew::SetAIHardnessLevel(int value) {
  if (value < 0 || value > 100) {
    engine::Log::Warning("limit exceeded: " + std::to_string(value));
    value = std::clamp(value, 0, 100);
  }
  hardnessLevel = static_cast<float>(value);
}

int AIPlayerNew::MapIndex() const {
  const RunS2GameManager* m = RunS2GameManager::Instance();
  return m ? m->currentMapIndex : 0;
}

// Uniform between the two interpolated bounds of [min, max].
float AIPlayerNew::Draw(float min, float max, float a, float b) const {
  return engine::Random::Range(engine::LerpUnclamped(min, max, a), engine::LerpUnclamped(min, max, b));
}

namespace {
// The better end of a draw lies 30 points above the hardness, capped at 100: 40 gives 70, and 85
// gives 100.
float Upper(float h) { return std::min(h + 30.0f, 100.0f); }
}  // namespace

// Higher hardness means a shorter wait. At 40 the factors are 0.6 and 0.3, so the delay falls
// between 30% and 60% of the way from min to max; at 100 both are 0 and it equals min.
float AIPlayerNew::GetNormalJumpDelay() const {
  float min = normalJumpDelayMinValue, max = normalJumpDelayMaxValue;
  if (MapIndex() == 24) {
    min *= 0.4f;
    max *= 0.4f;
  }
  return Draw(min, max, (100 - hardnessLevel) / 100, (100 - Upper(hardnessLevel)) / 100);
}

// Same draw as the normal jump, but without the shortening on map 24.
float AIPlayerNew::GetSwingJumpDelay() const {
  return Draw(normalJumpDelayMinValue, normalJumpDelayMaxValue, (100 - hardnessLevel) / 100,
              (100 - Upper(hardnessLevel)) / 100);
}

float AIPlayerNew::GetClimbingDelay() const {
  float min = climbingDelayMinValue, max = climbingDelayMaxValue;
  const int map = MapIndex();
  const float f = (map == 21 || map == 22) ? 0.5f : map == 19 ? 0.8f : 1.0f;
  return Draw(min * f, max * f, (100 - hardnessLevel) / 100, (100 - Upper(hardnessLevel)) / 100);
}

float AIPlayerNew::GetDoubleJumpFirstDelay() const {
  return Draw(0, 0.1f, (100 - hardnessLevel) / 100, (100 - Upper(hardnessLevel)) / 100);
}

// For a hardness within 0 to 100 both bounds coincide, so there is no spread: 40 gives 0.06 s.
float AIPlayerNew::GetMinimumNormalJumpDelay() const {
  return Draw(0, 0.1f, (100 - hardnessLevel) / 100, (100 - std::min(hardnessLevel, 100.0f)) / 100);
}

// Runs the other way from the reaction delays: the wait before the second jump grows with
// hardness. At 40 it lies between 40% and 70% of the way from min to max.
float AIPlayerNew::GetDoubleJumpDelay() const {
  float min = doubleJumpDelayMinValue, max = doubleJumpDelayMaxValue;
  const int map = MapIndex();
  if (map == 18 || map == 26) {
    min += 0.5f;
    max += 0.5f;
  } else if (map == 29) {
    max += 0.3f;
  }
  return Draw(min, max, hardnessLevel / 100, Upper(hardnessLevel) / 100);
}

// The roll is 0 to 100. At hardness 40 the rolls 41 to 100 take the optional way, and at 100 none
// does.
bool AIPlayerNew::UseOptionalWay() const { return hardnessLevel < static_cast<float>(engine::Random::Range(0, 101)); }

// The roll runs from -30 to 70, so a hardness of 70 or more always succeeds.
bool AIPlayerNew::IsUsePerfectWay() const {
  return hardnessLevel >= static_cast<float>(engine::Random::Range(0, 101) - 30);
}

bool AIPlayerNew::IsUseDoubleJump(bool isOptional) const {
  if (!isOptional && MapIndex() > 14) return true;
  return hardnessLevel >= static_cast<float>(engine::Random::Range(0, 101));
}

// Traps work only while the lap count is 0. The roll stops at 99, so hardness 100 is not trapped.
bool AIPlayerNew::CanBeTrapped() const {
  if (player && player->currentLapCount != 0) return false;
  return hardnessLevel < static_cast<float>(engine::Random::Range(0, 100));
}

void AIPlayerNew::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() != kMarkerLayer) return;
  EnterMarker(other.GetComponent<TriggerInfo>(), &other.gameObject());
}

void AIPlayerNew::OnTriggerExit(engine::Collider& other) {
  if (other.gameObject().layer() != kMarkerLayer) return;
  ExitMarker(&other.gameObject());
}

// The rules run in order and later ones override earlier ones, so their sequence matters.
void AIPlayerNew::EnterMarker(const TriggerInfo* info, engine::GameObject* volume) {
  isPerfectClimbingUp = false;
  lastEnteredTriggerGo = volume;
  if (isDebug && volume) engine::Log::Info("on trigger enter: " + volume->name());
  if (!info) {
    onUpdate = true;
    reactionFreezeTime = 0;
    return;
  }
  const float now = engine::Time::time();
  if (info->isSwing) {
    auto it = triggersEntered.find(info);
    if (it != triggersEntered.end()) {
      // The time is refreshed on ignored entries too, so the 10 s count from the latest entry:
      // entering at 0, 6 and 12 s reacts only to the first.
      if (now - it->second > 10.0f) {
        onUpdate = true;
        reactionFreezeTime = GetSwingJumpDelay();
      }
      it->second = now;
    } else {
      triggersEntered[info] = now;
      onUpdate = true;
      reactionFreezeTime = GetSwingJumpDelay();
    }
    return;
  }
  // A marker that asks for no delay jumps at once, whatever an earlier marker left here.
  reactionFreezeTime = 0;
  onUpdate = info->isOptional ? UseOptionalWay() : true;
  if (info->isBestWay) onUpdate = IsUsePerfectWay();
  if (info->isDelayedJump) reactionFreezeTime = GetNormalJumpDelay();
  isClimbingUp = info->isClimbingUp;
  bool doubleChosen = false;
  if (info->isDoubleJump && IsUseDoubleJump(info->isOptional)) {
    reactionFreezeTime =
        info->suddenFirstJumpWhenDoubleJump ? engine::Random::Range(0.0f, 0.05f) : GetDoubleJumpFirstDelay();
    isDoubleJumpActive = true;
    onUpdate = true;
    doubleChosen = true;
  } else {
    isDoubleJumpActive = false;
  }
  // On a best-way marker the second jump is armed even when the double-jump roll failed; whether
  // to jump at all stays with the other rolls.
  if (info->isBestWay && info->isDoubleJump) isDoubleJumpActive = true;
  if (isClimbingUp) {
    climbingReactionFreezeTime = GetClimbingDelay();
    if (info->isPerfectClimbingUp) {
      isPerfectClimbingUp = true;
      climbingReactionFreezeTime = 0;
    }
  }
  // When the double jump was not chosen on an optional marker, the runner still jumps, whatever
  // the earlier rolls said.
  if (info->isOptional && info->isDoubleJump && !doubleChosen) onUpdate = true;
  // Comes last so that the trap roll alone decides whether to jump here.
  if (info->isTrap) {
    onUpdate = CanBeTrapped();
    if (onUpdate && info->isMinDelayed) reactionFreezeTime = GetMinimumNormalJumpDelay();
  }
}

void AIPlayerNew::ExitMarker(engine::GameObject* volume) {
  // Volumes can overlap: after entering A and then B, leaving A must not disturb the plan made for
  // B.
  if (!volume || lastEnteredTriggerGo.get() != volume) return;
  if (isDebug) engine::Log::Info("on trigger exit: " + volume->name());
  reactionFreezeTime = 0;
  // Only a climb is called off on leaving. Another pending jump stays, with its delay cut to 0,
  // and is tried at the next MyUpdate.
  if (isClimbingUp) onUpdate = false;
  isClimbingUp = false;
}

void AIPlayerNew::MyUpdate() {
  if (!onUpdate || !player) return;
  const float dt = engine::Time::deltaTime();
  reactionFreezeTime -= dt;
  if (reactionFreezeTime > 0) return;
  if (isClimbingUp) {
    // The climbing delay runs down only while the player could jump, so time spent unable to jump
    // does not count as reaction time.
    if (player->CanJump()) climbingReactionFreezeTime -= dt;
    if (climbingReactionFreezeTime <= 0 && player->Jump()) {
      reactionFreezeTime = 0.03f;
      climbingReactionFreezeTime = isPerfectClimbingUp ? 0.0f : GetClimbingDelay();
    }
    return;
  }
  // A refused jump leaves onUpdate set, so it is tried again on the next call.
  if (player->Jump()) {
    if (isDoubleJumpActive) {
      player->SetDoubleJump(true);
      Invoke("PlayerJump", GetDoubleJumpDelay(), [this] { PlayerJump(); });
    }
    onUpdate = false;
  }
}

// The second jump needs the double-jump permission granted in MyUpdate, so it is withdrawn only
// after the jump.
void AIPlayerNew::PlayerJump() {
  if (!player) return;
  player->Jump();
  player->SetDoubleJump(false);
}

// The timers need no reset, as MyUpdate leaves them alone while onUpdate is false.
void AIPlayerNew::ResetValues() {
  onUpdate = false;
  isClimbingUp = false;
  isDoubleJumpActive = false;
}

}  // namespace race
