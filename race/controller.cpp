/*
 * Drives one runner, human or AI, from level creation to the end of its race. Update handles
 * input, state, AI and animation, while FixedUpdate moves the body according to playerState. Game
 * events open and close the race: OnLevelCreated freezes the body, OnGameStarted frees it and sets
 * isGamePlaying, and ResetPlayer returns the runner to its resting values. Most movement stops
 * while isGamePlaying is clear. Course objects and attached controls act through the small
 * velocity, force and multiplier methods, which share speedMultiplier, the area factors and
 * moveForceDisabled.
 */
#include "race/controller.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/primitive_colliders.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/random/random.h"
#include "engine/render/material.h"
#include "engine/render/text_mesh.h"
#include "engine/time/time.h"
#include "core/input/modal_input.h"
#include "core/routines/basic_routine_handler.h"
#include "race/ai_levels.h"
#include "race/ai_player_new.h"
#include "race/ai_skin_manager.h"
#include "race/attached_controls.h"
#include "race/course_objects.h"
#include "race/jump_manager.h"
#include "race/race_screen_calls.h"
#include "race/run_in_house_level.h"
#include "race/run_s2_character_base.h"
#include "race/run_s2_game_manager.h"
#include "race/settings_manager.h"
#include "race/state_manager.h"

namespace race {

namespace {

float Now() { return engine::Time::time(); }

const char* const kAnimBools[] = {"OnGround", "OnWall",   "isJumped", "OnZipline", "isSliding",
                                  "OnPole",   "OnLadder", "OnRope",   "OnSwing",   "isFlipPlatform"};

}  // namespace

void Controller::Awake() {
  playerState = PlayerState::OnGround;
  FetchParts();
}

// Also run on the first frame: parts added after this component (a runner put together at
// run time) exist by then.
void Controller::FetchParts() {
  rigid = GetComponent<engine::Rigidbody>();
  coll = GetComponent<engine::CapsuleCollider>();
  stateManager = GetComponent<StateManager>();
  jumpManager = GetComponent<JumpManager>();
  aiPlayer = GetComponent<AIPlayerNew>();
  // Cleared first because this method runs twice; otherwise ResetPlayer would stop each control
  // twice.
  controls.clear();
  for (auto* c : GetComponents<engine::Component>())
    if (auto* stop = dynamic_cast<IStopControl*>(c)) controls.push_back(stop);
}

void Controller::Start() {
  FetchParts();
  // Waits for the end of the frame before choosing a model. The reference is tested because the
  // runner may be destroyed by then, and UpdateCharacter comes first because UpdatePlayerPosition
  // moves the model it selects.
  BasicRoutineHandler::Instance().WaitForEndOfFrame(
      [self = engine::Ref<Controller>(this)] {
        if (!self) return;
        self->UpdateCharacter();
        self->UpdatePlayerPosition();
      },
      this);
  isAIPlayer = aiPlayer != nullptr;
  // Only a human runner gets a second jump in the air; this relies on aiPlayer having been looked
  // up above.
  doubleJump = !isAIPlayer;
  RunS2GameManager::StartSearchingEvent.AddListener(this, &Controller::OnSearchStarted);
  RunS2GameManager::GameStartedEvent.AddListener(this, &Controller::OnGameStarted);
  RunS2GameManager::GameFinishedEvent.AddListener(this, &Controller::OnGameFinished);
  RunS2GameManager::LevelCreatedEvent.AddListener(this, &Controller::OnLevelCreated);
}

// Removes exactly the four listeners added in Start, so that no event calls a destroyed runner.
void Controller::OnDestroy() {
  RunS2GameManager::StartSearchingEvent.RemoveListener(this, &Controller::OnSearchStarted);
  RunS2GameManager::GameStartedEvent.RemoveListener(this, &Controller::OnGameStarted);
  RunS2GameManager::GameFinishedEvent.RemoveListener(this, &Controller::OnGameFinished);
  RunS2GameManager::LevelCreatedEvent.RemoveListener(this, &Controller::OnLevelCreated);
}

// Hides all models, then dresses one and takes its animator. With 2 models the index is 1, with 6
// it is 3. It runs again whenever a search starts.
void Controller::UpdateCharacter() {
  if (characters.empty()) {
    engine::Log::Error("runner \"" + gameObject().name() + "\" has no character model");
    return;
  }
  // The design always dresses model 3; a runner with fewer models takes its last one.
  activeCharacterId = std::min(3, static_cast<int>(characters.size()) - 1);
  for (auto& model : characters)
    if (model) model->SetDisableCharacter();
  activeCharacter = characters[static_cast<size_t>(activeCharacterId)];
  if (activeCharacter) {
    activeCharacter->SetActiveCharacter(playerMaterial);
    currentAnim = activeCharacter->GetAnim();
  }
  if (!isAIPlayer && playerMaterial && ScreenCalls().GetItemTexture)
    if (auto texture = ScreenCalls().GetItemTexture(GameUI::StoreItemType::Tshirt, 2))
      playerMaterial->SetMainTexture(texture);
  // Reads the colour from the material's texture, so it must follow the shirt change above.
  if (AiSkinManager* skins = AiSkinManager::instance(); skins && playerMaterial)
    playerColor = skins->materialColorPair.GetColorOfTexture(playerMaterial->mainTexture());
}

void Controller::OnSearchStarted() { UpdateCharacter(); }

// Runs input first, then state, then AI, so the AI decides on this frame's state.
void Controller::Update() {
  if (!isGamePlaying || inRootMotion) return;
  // Through the board's view of input: a tap on a pop-up over the race is the pop-up's, not a jump.
  if (!isAIPlayer && (core::BoardInput::GetMouseButtonDown(0) || core::BoardInput::GetKeyDown(engine::KeyCode::Space)) &&
      jumpManager)
    jumpManager->Jump();
  if (stateManager) stateManager->UpdatePlayerState();
  if (isAIPlayer && aiPlayer) aiPlayer->MyUpdate();
  // Checked again because the calls above may have ended the race or moved the runner out of play.
  if (!isGamePlaying || !rigid) return;
  const Vector3 v = rigid->velocity();
  // Horizontal speed relative to moveSpeed: half speed gives 0.5. Standing still gives 1 rather
  // than 0.
  SetAnimFloat("SpeedMultiplier", v.x == 0 ? 1.0f : std::abs(v.x / moveSpeed));
  if (activeCharacter) {
    activeCharacter->SetStepState(playerState == PlayerState::OnGround && v.x != 0);
    activeCharacter->SetSlideState(GetAnimBool("isSliding"));
    // In the attached states the model's rotation is left to others.
    if (IsFreeState(playerState)) UpdateRotation();
    activeCharacter->SetIconsDirection(engine::Vec3::right);
  }
}

// Three cases: with the move force disabled only gravity acts; in a free state the runner falls
// and is drawn towards its run speed; on a zipline or ladder the velocity is set outright, without
// gravity. Other states get no movement from here.
void Controller::FixedUpdate() {
  if (!isGamePlaying || inRootMotion || !rigid) return;
  if (moveForceDisabled) {
    rigid->AddForce(Vector3(0, -disabledGravity, 0), engine::ForceMode::Force);
    return;
  }
  const float t = engine::Time::fixedDeltaTime();
  if (IsFreeState(playerState)) {
    rigid->AddForce(Vector3(0, -GetGravity(), 0), engine::ForceMode::Force);
    const Vector3 v = rigid->velocity();
    const float target = moveDirection.x * moveSpeed * GetSpeedMultiplierInEffect();
    // Closes a share of the gap to the target speed: with a 0.02 s step, 6.6 percent each time.
    // The vertical speed is kept, and z is forced to 0 to hold the runner in its plane.
    rigid->SetVelocity(Vector3(engine::Lerp(v.x, target, 3.3f * t), v.y, 0));
  } else if (playerState == PlayerState::OnZipline || playerState == PlayerState::OnLadder) {
    rigid->SetVelocity(moveDirection * moveSpeed * GetSpeedMultiplierInEffect());
  }
}

float Controller::GetGravity() const {
  // Gravity grows with the time since UpdateClimbTime: double after 0.5 s, triple after 1 s.
  if (playerState == PlayerState::ClimbingDown) return climbGravity * (1 + 2 * (Now() - climbTime));
  return gravity;
}

// The camera multiplies this by its lead distance. Climbing turns the lead round, and a pole
// stretches it by half, from 4 to 6 units with the camera's default.
Vector3 Controller::GetCamDirection() const {
  if (playerState == PlayerState::ClimbingUp || playerState == PlayerState::ClimbingDown) return -moveDirection;
  if (playerState == PlayerState::OnPole) return moveDirection * 1.5f;
  return moveDirection;
}

void Controller::SetActivePlayer() {
  isPlayerActive = true;
  if (activeCharacter) activeCharacter->gameObject().SetActive(true);
  if (nameField) nameField->gameObject().SetActive(true);
}

// Clearing isPlayerActive also makes the runner ignore later level and start events until
// SetActivePlayer is called.
void Controller::DeActivePlayer() {
  isGamePlaying = false;
  isPlayerActive = false;
  if (activeCharacter) activeCharacter->gameObject().SetActive(false);
  if (nameField) nameField->gameObject().SetActive(false);
}

// UpdateRotation ignores a zero or vertical direction, but moveDirection takes it all the same.
void Controller::SetStartDirection(Vector3 direction) {
  UpdateRotation(direction);
  moveDirection = direction;
}

void Controller::SetAIHardness(int value) {
  if (!aiPlayer) {
    engine::Log::Warning("ai player script is null");
    return;
  }
  aiPlayer->SetAIHardnessLevel(value);
}

// Ignored outside play. In battle royale the runner whose rank equals the number still alive is
// last, for example rank 5 of 5, and may be announced as next to go. Local settings, if present,
// override the remote one.
void Controller::UpdateRank(int rank) {
  if (!isGamePlaying) return;
  playerRank = rank;
  SetRank(rank);
  RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!manager || manager->gameMode != GameMode::battleRoyale) return;
  if (rank != manager->GetLivePlayerCount()) return;
  const SettingsManager* dev = SettingsManager::instance();
  const bool show = dev ? dev->showEliminatePlayer : RunS2RemoteSettings::ShowEliminatePlayer;
  if (show) Call(ScreenCalls().SetEliminatePlayer, playerID, playerName, playerColor);
}

// The rank, the crown and the skull share one place: each setter turns the other two off.
void Controller::SetRank(int rank) {
  if (!activeCharacter) return;
  activeCharacter->SetCrownState(false);
  activeCharacter->SetSkullState(false);
  activeCharacter->SetRankState(true);
  activeCharacter->UpdateRank(rank);
}

void Controller::SetCrown() {
  if (!activeCharacter) return;
  activeCharacter->SetCrownState(true);
  activeCharacter->SetSkullState(false);
  activeCharacter->SetRankState(false);
}

void Controller::SetSkull() {
  if (!activeCharacter) return;
  activeCharacter->SetSkullState(true);
  activeCharacter->SetCrownState(false);
  activeCharacter->SetRankState(false);
}

void Controller::DisableRankMarks() {
  if (!activeCharacter) return;
  activeCharacter->SetSkullState(false);
  activeCharacter->SetCrownState(false);
  activeCharacter->SetRankState(false);
}

// ResetPlayer must come first: it hides the effect and stops its timer, so running it later would
// cancel what is started here.
void Controller::Die() {
  ResetPlayer();
  if (activeCharacter) activeCharacter->gameObject().SetActive(false);
  if (dieFx) {
    dieFx->SetActive(true);
    // Kept so that a reset within the 2 seconds can stop the timer before it hides a newer effect.
    dieFxHide_ = StartCoroutine(HideDieFx());
  }
}

engine::Routine Controller::HideDieFx() {
  co_await engine::WaitForSeconds(2.0f);
  if (dieFx) dieFx->SetActive(false);
}

// A second call replaces the celebration already running, so two never brake the runner together.
void Controller::FinishGame(bool /*isWinPlayer*/) {
  if (celebration_.running()) StopCoroutine(celebration_);
  celebration_ = StartCoroutine(Celebrate());
}

// Waits for the landing, pauses briefly, slows the runner for a random 0.2 to 0.5 s, then resets
// it. The random times keep runners from stopping in unison.
engine::Routine Controller::Celebrate() {
  // Bounded: a runner that never lands again (it fell off) still ends its race.
  const float giveUpAt = Now() + 5.0f;
  auto landed = [this, giveUpAt] { return playerState == PlayerState::OnGround || Now() >= giveUpAt; };
  co_await engine::WaitUntil(landed);
  co_await engine::WaitForSeconds(engine::Random::Range(0.1f, 0.3f));
  const float span = engine::Random::Range(0.2f, 0.5f);
  for (float t = 0; t < span; t += engine::Time::deltaTime()) {
    if (rigid) {
      const Vector3 v = rigid->velocity();
      // Brakes only while the runner moves forward. The factor applies once per frame: 20 frames
      // leave about 36 percent of the speed.
      if (engine::Dot(engine::Normalized(moveDirection), engine::Normalized(v)) > 0) rigid->SetVelocity(v * 0.95f);
    }
    co_await engine::NextFrame();
  }
  // ResetPlayer stops the running routines, and this code is inside one of them; the flag keeps it
  // from stopping itself.
  inCelebration_ = true;
  ResetPlayer();
  inCelebration_ = false;
}

void Controller::FinishRace(bool winState) {
  if (winState) Call(ScreenCalls().HideEliminateNotice);
  ResetPlayer();
}

void Controller::SetPlayer(const std::string& playerNameString) {
  playerName = playerNameString;
  if (nameField) nameField->SetText(playerName);
}

// Local settings, if present, decide alone. Otherwise the remote switch must be on and the game
// not in record mode.
bool Controller::ShowIndicator() const {
  if (const SettingsManager* dev = SettingsManager::instance()) return dev->showIndicator;
  const RunS2GameManager* manager = RunS2GameManager::Instance();
  return RunS2RemoteSettings::IndicatorOn && !(manager && manager->IsInRecordMode());
}

bool Controller::Jump() { return jumpManager && jumpManager->Jump(); }

// In the air a jump needs doubleJump and an unused second jump, so AI runners cannot jump there.
// ApplyAreaForce marks the second jump as used, which blocks it as well.
bool Controller::CanJump() const {
  if (playerState == PlayerState::OnZipline) return false;
  if (playerState == PlayerState::OnAir && (!doubleJump || doubleJumped)) return false;
  return true;
}

void Controller::OnLapFinished(LevelFinish* levelFinish) {
  // Raised before the event, so listeners see the new count.
  ++currentLapCount;
  LapFinishedEvent.Invoke(this);
  const RunS2GameManager* manager = RunS2GameManager::Instance();
  if (!isAIPlayer && manager && (manager->gameMode == GameMode::fixedLap || RunS2RemoteSettings::ShowLapOnBR))
    Call(ScreenCalls().SetLapCount, currentLapCount, manager->lapCount);
  // isGamePlaying is read after the event, so a runner whose race was ended by a listener is not
  // teleported.
  if (isGamePlaying && levelFinish && levelFinish->IsTeleportFinish()) {
    if (rigid)
      rigid->SetPosition(levelFinish->GetTeleportPosition());
    else
      transform().SetPosition(levelFinish->GetTeleportPosition());
    moveDirection = levelFinish->GetTeleportDirection();
  }
}

void Controller::AddForce(Vector3 forceDirection, engine::ForceMode mode) {
  if (isGamePlaying && rigid) rigid->AddForce(forceDirection, mode);
}

// Clears the vertical speed before the impulse, so the height does not depend on how fast the
// runner was falling. The time stamp feeds the repeat guard in CollisionManager.
void Controller::TrampolineJump(Vector3 jumpDirection) {
  if (!isGamePlaying || !rigid) return;
  PlayAnim("Jump Start", 0, 0);
  Vector3 v = rigid->velocity();
  v.y = 0;
  rigid->SetVelocity(v);
  rigid->AddForce(jumpDirection, engine::ForceMode::Impulse);
  lastJumpTime = Now();
}

void Controller::ResetVelocity() {
  if (rigid) rigid->SetVelocity(Vector3(0));
}

void Controller::ResetXVelocity() {
  if (!rigid) return;
  Vector3 v = rigid->velocity();
  v.x = 0;
  rigid->SetVelocity(v);
}

// Besides clearing y, this sets x to the plain run speed in the current direction, without the
// speed multipliers.
void Controller::ResetYVelocity() {
  if (!rigid) return;
  const Vector3 v = rigid->velocity();
  rigid->SetVelocity(Vector3(moveDirection.x * moveSpeed, 0, v.z));
}

// Like ResetYVelocity, but with x scaled by the given factor: 0.5 leaves the runner at half of
// moveSpeed.
void Controller::SetAfterMotionSpeed(float speed) {
  if (!rigid) return;
  const Vector3 v = rigid->velocity();
  rigid->SetVelocity(Vector3(moveSpeed * moveDirection.x * speed, 0, v.z));
}

// Expects a sign: 1 keeps the horizontal speed, -1 mirrors it and 0 stops it.
void Controller::SetVelocityDirection(int direction) {
  if (!rigid) return;
  Vector3 v = rigid->velocity();
  v.x *= static_cast<float>(direction);
  rigid->SetVelocity(v);
}

void Controller::DisableMoveForce() { DisableMoveForce(gravity); }

// Until the runner lands, FixedUpdate applies only the given gravity and leaves the horizontal
// speed alone. A repeated call restarts the 0.1 s minimum and replaces the waiting routine.
void Controller::DisableMoveForce(float gravityWhileDisabled) {
  moveForceDisabled = true;
  disabledGravity = gravityWhileDisabled;
  moveDisabledTime = Now();
  if (moveForceCoroutine.running()) StopCoroutine(moveForceCoroutine);
  moveForceCoroutine = StartCoroutine(EnableMoveForceWhenLanded());
}

engine::Routine Controller::EnableMoveForceWhenLanded() {
  // The minimum time covers the moment after launch, when the state may not be OnAir yet. Any
  // other state ends the wait, not only the ground.
  auto landed = [this] { return playerState != PlayerState::OnAir && Now() - moveDisabledTime > 0.1f; };
  co_await engine::WaitUntil(landed);
  moveForceDisabled = false;
}

// Multiplies into the current factor, so effects stack: 1.5 and then 2 give 3. An area still in
// effect is logged as an error and undone first. SetSpeedMultiplier replaces the factor instead.
void Controller::UpdateSpeedMultiplier(float multiplier) {
  if (areaForceApplyed) {
    engine::Log::Error("Errorrr");
    ResetAreaForce();
  }
  speedMultiplier *= multiplier;
}

void Controller::SetSpeedMultiplier(float multiplier) {
  if (areaForceApplyed) {
    engine::Log::Error("Errorrr");
    ResetAreaForce();
  }
  speedMultiplier = multiplier;
}

// Only the first area counts: later calls do nothing until ResetAreaForce runs, so repeated
// trigger calls do not stack.
void Controller::ApplyAreaForce(float multiplier, float jumpMultiplier, bool wallDirection) {
  if (areaForceApplyed) return;
  SetAnimFloat("JumpType", 1);
  // The factors are kept beside the runner's own values rather than folded into them, so
  // undoing them is exact and a factor of 0 cannot turn into a division by zero.
  areaSpeedMultiplier = multiplier;
  areaJumpMultiplier = jumpMultiplier;
  doubleJumped = true;
  areaForceApplyed = true;
  wallDirectionUpdate = wallDirection;
}

// Restores the area factors and the jump animation type; doubleJumped stays as it is.
void Controller::ResetAreaForce() {
  if (!areaForceApplyed) return;
  SetAnimFloat("JumpType", 0);
  areaSpeedMultiplier = 1;
  areaJumpMultiplier = 1;
  areaForceApplyed = false;
  wallDirectionUpdate = false;
}

// Turns the model on the vertical axis only. A direction such as (0, 1, 0) is empty once y is
// dropped and gives no heading, so the model keeps its facing.
void Controller::UpdateRotation(Vector3 newDirection) {
  engine::GameObject* model = ModelObject();
  if (!model || engine::SqrMagnitude(newDirection) < 1e-10f) return;
  const Vector3 flat(newDirection.x, 0, newDirection.z);
  if (engine::SqrMagnitude(flat) < 1e-10f) return;
  model->transform().SetRotation(engine::LookRotation(flat));
}

void Controller::SetAnimRotation(Vector3 euler) {
  if (engine::GameObject* model = ModelObject()) model->transform().SetLocalEulerAngles(euler);
}

void Controller::UpdateClimbTime() { climbTime = Now(); }

// Cuts the vertical speed to 40 percent, so a fall at 10 becomes 4. The 0.2 s limit keeps a fresh
// jump from being damped.
void Controller::CheckFirstTouch() {
  if (playerState != PlayerState::OnAir || Now() - lastJumpTime <= 0.2f || !rigid) return;
  Vector3 v = rigid->velocity();
  v.y *= 0.4f;
  rigid->SetVelocity(v);
}

// Casts a ray ahead from half the capsule's height above the position. With a scale of 1 it
// reaches 0.6 units, just past the body. A hit stops the runner only on the ground; triggers are
// ignored.
void Controller::CheckStopped() {
  if (!rigid) return;
  const float h = coll ? coll->height() : 2.0f;
  const Vector3 origin = transform().position() + Vector3(0, 0.5f * h, 0);
  const float reach = 0.5f * transform().lossyScale().x + 0.1f;
  if (engine::Physics::Raycast(origin, moveDirection, reach,
                               engine::QueryFilter{groundLayerMask, engine::QueryTriggerInteraction::Ignore}) &&
      playerState == PlayerState::OnGround) {
    engine::Log::Info("stopeed");
    rigid->SetVelocity(Vector3(0));
  }
}

// Inside an area the stamp lies 1 s in the future, which lengthens each check based on it:
// IsJumped turns true after 1.1 s instead of 0.1 s.
void Controller::UpdateLastJumpTime() { lastJumpTime = areaForceApplyed ? Now() + 1.0f : Now(); }

// Tells that the last jump is more than 0.1 s old; it stays true after landing, until the next
// stamp.
bool Controller::IsJumped() const { return Now() - lastJumpTime > 0.1f; }

// Null until a character has been chosen, so callers must test it.
engine::GameObject* Controller::ModelObject() const {
  return activeCharacter ? &activeCharacter->gameObject() : nullptr;
}

// Writes only the depth of the model and the death effect; their local x and y are kept.
void Controller::UpdatePlayerPosition() {
  const float z = transform().position().z + zOffset;
  if (engine::GameObject* model = ModelObject()) {
    Vector3 p = model->transform().localPosition();
    model->transform().SetLocalPosition(Vector3(p.x, p.y, z));
  }
  if (dieFx) {
    Vector3 p = dieFx->transform().localPosition();
    dieFx->transform().SetLocalPosition(Vector3(p.x, p.y, z));
  }
}

void Controller::ResetAnimOffset() {
  if (engine::GameObject* model = ModelObject()) {
    Vector3 p = model->transform().localPosition();
    model->transform().SetLocalPosition(Vector3(p.x, p.y, 0.2f * zOffset));
  }
}

void Controller::SetLastPlatform(PlatformBase* usedPlaftorm) { lastPlatform = usedPlaftorm; }

// This and the animation helpers below do nothing without an animator, and GetAnimBool then
// returns false, so callers need no check.
void Controller::SetAnimBool(const std::string& animName, bool animState) {
  if (currentAnim) currentAnim->SetBool(animName, animState);
}
void Controller::SetAnimInt(const std::string& animName, int animState) {
  if (currentAnim) currentAnim->SetInteger(animName, animState);
}
void Controller::SetAnimFloat(const std::string& animName, float animState) {
  if (currentAnim) currentAnim->SetFloat(animName, animState);
}
void Controller::SetAnimTrigger(const std::string& triggerName) {
  if (currentAnim) currentAnim->SetTrigger(triggerName);
}
bool Controller::GetAnimBool(const std::string& animName) const {
  return currentAnim && currentAnim->GetBool(animName);
}
void Controller::PlayAnim(const std::string& name, int layer, float time) {
  if (currentAnim) currentAnim->Play(name, layer, time);
}

// Clears every flag in kAnimBools before firing the trigger, so no old state holds the animator
// back. A new flag must be added to that list to be cleared here.
void Controller::ResetAnimation() {
  for (const char* name : kAnimBools) SetAnimBool(name, false);
  SetAnimTrigger("Finish");
}

// Resets the runner and makes its body kinematic, so that physics does not move it before
// OnGameStarted. Inactive runners are skipped.
void Controller::OnLevelCreated(RunInHouseLevel* currentLevel) {
  if (!isPlayerActive) return;
  ResetPlayer();
  if (rigid) {
    rigid->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    rigid->SetIsKinematic(true);
  }
  if (currentLevel) moveDirection = currentLevel->startDirection;
  UpdateRotation();
  playerState = PlayerState::OnGround;
  PlayAnim("Idle", 0, 0);
  // Set last, so this yaw is the one that stands after the rotation above.
  SetAnimRotation(Vector3(0, 90, 0));
}

void Controller::OnGameStarted(RunInHouseLevel* currentLevel) {
  if (!isPlayerActive) return;
  if (rigid) {
    rigid->SetIsKinematic(false);
    rigid->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
  }
  // Opens the checks in Update and FixedUpdate, after the body is dynamic again.
  isGamePlaying = true;
  SetAnimTrigger("Start");
  if (currentLevel && engine::SqrMagnitude(moveDirection - currentLevel->startDirection) >= 1e-10f)
    moveDirection = currentLevel->startDirection;
  if (AiSkinManager* skins = AiSkinManager::instance(); skins && playerMaterial)
    playerColor = skins->materialColorPair.GetColorOfTexture(playerMaterial->mainTexture());
}

// Reports the result for the human runner only, and not in record mode. A score of 1 is a win and
// anything else a loss; without a manager the map index is 0.
void Controller::OnGameFinished(GameMode /*gameMode*/, int userScore) {
  if (isAIPlayer || !isPlayerActive) return;
  const RunS2GameManager* manager = RunS2GameManager::Instance();
  if (manager && manager->IsInRecordMode()) return;
  AILevels::Instance().RaceFinished(userScore);
  const int map = manager ? manager->currentMapIndex : 0;
  if (userScore == 1)
    Call(ScreenCalls().GameWinEvent, map);
  else
    Call(ScreenCalls().GameLoseEvent, map);
}

// Stops the routines that could still change the runner after a reset. The celebration is spared
// while it is itself calling ResetPlayer.
void Controller::StopOwnRoutines() {
  if (moveForceCoroutine.running()) StopCoroutine(moveForceCoroutine);
  if (!inCelebration_ && celebration_.running()) StopCoroutine(celebration_);
  if (dieFxHide_.running()) StopCoroutine(dieFxHide_);
}

// Shared by level creation, death and the end of a race, and may be called repeatedly. It does not
// itself change the position, moveDirection or isPlayerActive.
void Controller::ResetPlayer() {
  // Attached controls let go first, so that what they leave in velocity or state is overwritten
  // below.
  for (IStopControl* control : controls) control->StopControl();
  StopOwnRoutines();
  ResetAnimation();
  DisableRankMarks();
  ResetVelocity();
  transform().SetRotation(engine::IdentityQuaternion());
  // Done after the runner's own rotation is cleared; the model keeps its yaw and loses any tilt.
  if (engine::GameObject* model = ModelObject())
    model->transform().SetRotation(engine::Euler(0, model->transform().eulerAngles().y, 0));
  playerState = PlayerState::OnGround;
  ResetAreaForce();
  if (activeCharacter) {
    activeCharacter->SetStepState(false);
    activeCharacter->SetSlideState(false);
  }
  if (dieFx) dieFx->SetActive(false);
  UpdatePlayerPosition();
  currentLapCount = 0;
  currentCoinCout = 0;
  isGamePlaying = false;
  inRootMotion = false;
  // Must be cleared by hand, since StopOwnRoutines has ended the routine that would have done it;
  // otherwise the next race would start without move force.
  moveForceDisabled = false;
  doubleJumped = false;
  speedMultiplier = 1;
  wallDirectionUpdate = false;
  canInteraction = true;
}

}  // namespace race
