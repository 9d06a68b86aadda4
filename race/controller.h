#pragma once
// The runner, the player's and every computer runner's alike. Seen from the
// side it runs along x in its run direction under a gravity of its own,
// jumps, double-jumps and wall-jumps, and hands itself to course objects that
// move it for a while. Its state is detected every frame (StateManager); in
// the free states it moves under its own forces every physics step.
#include <memory>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/physics3d/physics_types.h"
#include "engine/routine/routine.h"
#include "race/race_types.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
class Material;
class TextMesh;
class ParticleSystem;
class GameObject;
}  // namespace engine

namespace race {

class RunS2CharacterBase;
class StateManager;
class JumpManager;
class AIPlayerNew;
class IStopControl;
class PlatformBase;
class LevelFinish;
class RunInHouseLevel;

class Controller final : public engine::Component {
 public:
  static inline core::Event<Controller*> LapFinishedEvent;

  // Tuning values marked T come from the runner's template.
  std::vector<engine::Ref<RunS2CharacterBase>> characters;  // T
  engine::Ref<RunS2CharacterBase> activeCharacter;
  PlayerState playerState = PlayerState::OnGround;
  float gravity = 35;          // T, downward force in OnGround, OnAir, ClimbingUp
  float climbGravity = 8;      // T, base pull while sliding down a wall
  float moveSpeed = 9.5f;      // T, world units a second
  float jumpPower = 15;        // T, upward impulse
  float doubleJumpPower = 0.8f;  // T, factor on jumpPower for the jump in the air
  bool doubleJump = false;
  std::string playerName = "Player";  // T
  float zOffset = 0;           // T, model depth from the runner's plane
  engine::Ref<engine::GameObject> dieFx;  // T
  float disabledGravity = 0;
  float climbTime = 0;
  float lastJumpTime = -10;
  float areaSpeedMultiplier = 1, areaJumpMultiplier = 1;
  bool areaForceApplyed = false;
  bool wallDirectionUpdate = false;
  bool canInteraction = true;
  float speedMultiplier = 1;
  int currentLapCount = 0;
  int currentCoinCout = 0;
  int activeCharacterId = 3;
  std::vector<IStopControl*> controls;
  bool moveForceDisabled = false;
  bool doubleJumped = false;
  bool isGamePlaying = false;
  bool isPlayerActive = false;
  // A root-motion sequence moves the model: the runner's own forces and inputs pause,
  // while it stays in the race (its places and eliminations are not affected).
  bool inRootMotion = false;
  std::shared_ptr<engine::Material> playerMaterial;  // T
  engine::Ref<engine::CapsuleCollider> coll;
  engine::Ref<engine::Rigidbody> rigid;
  engine::Ref<engine::Animator> currentAnim;
  engine::Ref<StateManager> stateManager;
  engine::Ref<JumpManager> jumpManager;
  Vector3 moveDirection{1, 0, 0};
  engine::Ref<PlatformBase> lastPlatform;
  engine::Ref<engine::TextMesh> nameField;  // T
  engine::Coroutine moveForceCoroutine;
  float moveDisabledTime = 0;
  bool isAIPlayer = false;
  engine::Ref<AIPlayerNew> aiPlayer;
  int groundLayerMask = 0;  // T
  int playerID = 0;
  int playerRank = 1;
  engine::Color playerColor{1, 0, 0, 1};
  std::vector<Vector3> path;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Race manager events.
  void OnSearchStarted();
  void OnLevelCreated(RunInHouseLevel* currentLevel);
  void OnGameStarted(RunInHouseLevel* currentLevel);
  void OnGameFinished(GameMode gameMode, int userScore);

  void UpdateCharacter();
  void SetActivePlayer();
  void DeActivePlayer();
  void SetStartDirection(Vector3 direction);
  void SetAIHardness(int value);
  void UpdateRank(int rank);
  void SetRank(int rank);
  void SetCrown();
  void SetSkull();
  void DisableRankMarks();
  void Die();
  void FinishGame(bool isWinPlayer);
  void FinishRace(bool winState);
  void SetPlayer(const std::string& playerNameString);
  void UpdatePlayerPath(std::vector<Vector3> newPath) { path = std::move(newPath); }
  bool ShowIndicator() const;

  bool Jump();
  bool CanJump() const;
  void OnLapFinished(LevelFinish* levelFinish);
  void UpdateCointCount() { ++currentCoinCout; }
  void AddForce(Vector3 forceDirection, engine::ForceMode mode);
  void TrampolineJump(Vector3 jumpDirection);
  void ResetVelocity();
  void ResetXVelocity();
  void ResetYVelocity();
  void SetDefaultSpeed() { ResetYVelocity(); }
  void SetAfterMotionSpeed(float speed);
  void SetVelocityDirection(int direction);
  void DisableMoveForce();
  void DisableMoveForce(float gravityWhileDisabled);
  void ResetDisabledForces() { moveForceDisabled = false; }
  void UpdateSpeedMultiplier(float multiplier);
  void SetSpeedMultiplier(float multiplier);
  void ApplyAreaForce(float multiplier, float jumpMultiplier, bool wallDirection);
  void ResetAreaForce();
  bool IsAreaForceApplyed() const { return areaForceApplyed; }
  void ReverseMoveDirection() { moveDirection = -moveDirection; }
  void SetMoveDirection(Vector3 newDirection) { moveDirection = newDirection; }
  Vector3 GetMoveDirection() const { return moveDirection; }
  void UpdateRotation() { UpdateRotation(moveDirection); }
  void UpdateRotation(Vector3 newDirection);
  void SetAnimRotation(Vector3 euler);
  void UpdateClimbTime();
  void CheckFirstTouch();
  void CheckStopped();
  void UpdateLastJumpTime();
  // More than 0.1 s since the last jump.
  bool IsJumped() const;
  void UpdatePlayerPosition();
  void ResetAnimOffset();
  void SetLastPlatform(PlatformBase* usedPlaftorm);
  void ResetLastPlatform() { lastPlatform = nullptr; }
  PlatformBase* GetLastPlatform() const { return lastPlatform.get(); }
  void SetInteractionState(bool state) { canInteraction = state; }
  bool GetInteractionState() const { return canInteraction; }
  void SetDoubleJump(bool canDoubleJump) { doubleJump = canDoubleJump; }
  bool GetDoubleJump() const { return doubleJump; }
  void SetDoubleJumpState(bool newState) { doubleJumped = newState; }
  bool IsDoubleJumped() const { return doubleJumped; }

  void SetAnimBool(const std::string& animName, bool animState);
  void SetAnimInt(const std::string& animName, int animState);
  void SetAnimFloat(const std::string& animName, float animState);
  void SetAnimTrigger(const std::string& triggerName);
  bool GetAnimBool(const std::string& animName) const;
  void PlayAnim(const std::string& name, int layer, float time);
  void SetAnimPlay(const std::string& name, int layer, float time) { PlayAnim(name, layer, time); }

  PlayerState GetState() const { return playerState; }
  void UpdateState(PlayerState newState) { playerState = newState; }
  float GetMoveSpeed() const { return moveSpeed; }
  // The speed factor in effect: the runner's own times the area force's.
  float GetSpeedMultiplier() const { return GetSpeedMultiplierInEffect(); }
  float GetSpeedMultiplierInEffect() const { return speedMultiplier * (areaForceApplyed ? areaSpeedMultiplier : 1.0f); }
  // The jump power in effect: the template's, times the area force's factor.
  float GetJumpPower() const { return jumpPower * (areaForceApplyed ? areaJumpMultiplier : 1.0f); }
  float GetDoubleJumpPower() const { return doubleJumpPower; }
  float GetLastJumpTime() const { return lastJumpTime; }
  engine::Rigidbody* GetRigidbody() const { return rigid.get(); }
  engine::Animator* GetCurrentAnim() const { return currentAnim.get(); }
  int GetLapCount() const { return currentLapCount; }
  bool IsPlayerAlive() const { return isGamePlaying; }
  bool PlayerIsActive() const { return isPlayerActive; }
  bool GetWallDirectionState() const { return wallDirectionUpdate; }
  int GetPlayerCoinCount() const { return currentCoinCout; }
  int GetPlayerRank() const { return playerRank; }
  void SetPlayerRank(int rank) { playerRank = rank; }
  float GetPlayerOffset() const { return zOffset; }
  const std::string& GetPlayerName() const { return playerName; }
  int GetActiveCharacterId() const { return activeCharacterId; }
  bool GetForwardConditions() const { return IsFreeState(playerState); }
  bool GetGravityConditions() const { return IsFreeState(playerState); }
  float GetGravity() const;
  Vector3 GetCamDirection() const;

  // The model's object (the one carrying the animator), or null.
  engine::GameObject* ModelObject() const;

 private:
  void FetchParts();
  engine::Routine EnableMoveForceWhenLanded();
  engine::Routine Celebrate();
  engine::Routine HideDieFx();
  void ResetPlayer();
  void ResetAnimation();
  void StopOwnRoutines();
  engine::Coroutine celebration_, dieFxHide_;
  bool inCelebration_ = false;
};

}  // namespace race
