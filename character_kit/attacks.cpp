// When a press of the attack button becomes an attack: the ground combo, the
// mid-air combo (once per flight by default) and the crouch attack.

#include "character_kit/player_controller.h"

namespace character_kit {

namespace {
// Every timer in Attacks grows by this fixed step per call, not by measured time, so its limits
// are true seconds only when it runs every 0.02 s.
constexpr float kTick = 0.02f;
}

// State 1 reads the air timer and settings, any other state the ground ones. The comparison is
// strict: a timer equal to the waiting time is still waiting.
bool RunS2PlayerController::AttackWaitOver(int state) const {
  const auto& w = state == 1 ? attacking.air.waitingBeforeAttackingAgain : attacking.ground.waitingBeforeAttackingAgain;
  const float timer = state == 1 ? waitingBetweenAttacksTimerAir : waitingBetweenAttacksTimerGround;
  if (!(timer > w.waitingTime)) return false;
  if (w.waitForAnimationToFinish && AnimatorReady() && animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"))
    return false;
  return true;
}

// Playing from time 0 restarts the clip even if the last attack is still in it. The number
// advances even when there is no animator.
void RunS2PlayerController::PlayAttack() {
  currentAttackNumber += 1;
  if (AnimatorReady() && animator->HasState(0, "Attack")) animator->Play("Attack", -1, 0);
  waitingBetweenAttacksTimerGround = waitingBetweenAttacksTimerAir = attackTimer = 0;
}

void RunS2PlayerController::Attacks() {
  const auto& g = attacking.ground;
  const auto& air = attacking.air;
  // 1. Combo length, by the state the previous step left.
  if (g.numberAndStrengthOfAttacks.empty()) {
    totalAttackNumber = 0;
  } else if (attackState != 0) {
    totalAttackNumber = static_cast<int>(air.numberAndStrengthOfMidAirAttacks.size());
  } else {
    totalAttackNumber = static_cast<int>(g.numberAndStrengthOfAttacks.size());
    if (attackedInMidAir) {
      // Marks the combo as complete, so the next ground press starts again at attack 1 and air
      // presses not yet played are dropped.
      currentAttackNumber = attackPressesRemembered = totalAttackNumber;
      attackedInMidAir = false;
    }
  }
  // 2. State.
  if (crouching) {
    attackState = 2;
  } else if (grounded.currentlyGrounded || currentlyOnWall || currentlyClimbingWall || turnBack || back2) {
    // Landing grants the ground timer its full wait, but the strict test passes only after the
    // tick in step 9: with a wait of 0.3 it holds 0.3 now and 0.32 in the next call.
    if (attackState == 1) waitingBetweenAttacksTimerGround = g.waitingBeforeAttackingAgain.waitingTime;
    attackState = 0;
  } else {
    if (attackState == 0) waitingBetweenAttacksTimerAir = air.waitingBeforeAttackingAgain.waitingTime;
    attackState = 1;
  }
  // 3. Holding the crouch key pauses all of it.
  if (input_.CrouchKey() && movement.crouching.allowCrouching) return;
  // 4. Button edge.
  const bool held = input_.Button(attacking.attackInputButton);
  if (held && !attackButtonPressed) {
    // A press stays usable for 0.2 s, about ten calls, so one made just before the wait ends still
    // counts. Holding the button gives no second press, since attackButtonPressed clears only on
    // release.
    attackPressedTimer = 0;
    attackPressed = attackButtonPressed = canAttack = true;
  } else {
    attackPressedTimer += kTick;
    if (!held) attackButtonPressed = false;
  }
  // 5 to 7.
  bool attempted = false;
  if (attackPressedTimer > 0.2f) {
    attackPressed = false;
  } else if (attackPressed && !currentlyOnWall && !currentlyClimbingWall && !turnBack && !back2 &&
             !crouchCancelsAttack && !crouching && canCrouchToAction) {
    attempted = true;
    // canAttack limits a press to one attack while attackPressed stays true over several calls.
    // With remembering on, the wait is skipped here because Attack then only counts the press.
    if (canAttack) {
      bool go = false;
      if (attackState == 0) go = AttackWaitOver(0) || rememberAttackButtonPressesGround;
      if (attackState == 1)
        go = (AttackWaitOver(1) || rememberAttackButtonPressesAir) &&
             !(attackedInMidAir && air.onlyAllowAttackOnceInMidAir);
      if (go) {
        Attack();
        if (attackState == 1) attackedInMidAir = true;
        canAttack = false;
      }
    }
  }
  if (!attempted && attackState == 0) canAttack = true;
  // 8. Queued follow-ups.
  if ((attackState == 0 && rememberAttackButtonPressesGround && AttackWaitOver(0)) ||
      (attackState == 1 && rememberAttackButtonPressesAir && AttackWaitOver(1))) {
    // Plays remembered presses one at a time, each after its wait. From zero, three quick presses
    // in a combo of three raise attackPressesRemembered to 3, and currentAttackNumber follows
    // through 1, 2 and 3.
    if (currentAttackNumber != attackPressesRemembered) PlayAttack();
  }
  // 9.
  attackTimer += kTick;
  waitingBetweenAttacksTimerGround += kTick;
  waitingBetweenAttacksTimerAir += kTick;
  // 10. Combo expiry.
  if (attackState != 2) {
    const float limit = attackState == 0 ? comboTimeLimitGround : comboTimeLimitAir;
    // Expiry sets both counters to the full length; Attack reads that as complete and resets them
    // on the next press. A limit of zero or less never expires here, but lets Attack restart the
    // combo early.
    if (attackTimer > limit && limit > 0) currentAttackNumber = attackPressesRemembered = totalAttackNumber;
  }
  // 11.
  if (AnimatorReady()) {
    if (animator->HasParameter("attackState")) animator->SetFloat("attackState", static_cast<float>(attackState));
    if (animator->HasParameter("attackNumber"))
      animator->SetFloat("attackNumber", static_cast<float>(currentAttackNumber));
  }
}

void RunS2PlayerController::Attack() {
  if (!crouching) {
    const bool complete = currentAttackNumber == totalAttackNumber;
    bool restart = false;
    if (attackState == 0)
      restart = (complete || comboTimeLimitGround <= 0) && (!rememberAttackButtonPressesGround || AttackWaitOver(0));
    else if (attackState == 1)
      restart = (complete || comboTimeLimitAir <= 0) && (!rememberAttackButtonPressesAir || AttackWaitOver(1));
    if (restart) attackPressesRemembered = currentAttackNumber = 0;
    // The cap drops presses beyond the combo length.
    if (attackPressesRemembered < totalAttackNumber) attackPressesRemembered += 1;
  }
  const bool memory = attackState == 0 ? rememberAttackButtonPressesGround
                                       : (attackState == 1 ? rememberAttackButtonPressesAir : false);
  if (attackState == 2 || !memory) PlayAttack();
}

void RunS2PlayerController::CrouchAttack() {
  const bool allow = movement.crouching.allowCrouching;
  if (allow && crouching && attackPressed && finishedCrouching && attacking.crouch.allowCrouchAttack &&
      attackTimer > attacking.crouch.timeLimitBetweenCrouchAttacks) {
    crouchCancelsAttack = false;
    attackFinished = attackFinishedLastUpdate = false;
    if (AnimatorReady() && animator->HasParameter("attackState")) animator->SetFloat("attackState", 2);
    Attack();
  }
  if ((crouching || canCrouch) && !AttackDownForStep() && attackFinishedLastUpdate)
    crouchCancelsAttack = true;
  if ((!crouching && !canCrouch) || !allow) crouchCancelsAttack = false;
  // These two flags delay the cancel. The call that starts an attack leaves
  // attackFinishedLastUpdate false, the next call sets it, and the third can raise
  // crouchCancelsAttack, which keeps Attacks from acting on a press.
  attackFinishedLastUpdate = attackFinished;
  attackFinished = true;
}

}  // namespace character_kit
