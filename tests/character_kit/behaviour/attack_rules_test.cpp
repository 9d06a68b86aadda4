// When presses of the attack button become attacks, physics step by physics step.

#include <gtest/gtest.h>

#include "fake_probes.h"

namespace character_kit::testing {
namespace {

// Drives the attack rules one physics step at a time. Both wait timers start at their full waiting
// time, so the first tap of a test need not wait.
struct AttackRig : RuleRig {
  AttackRig() {
    kit->RefreshActiveCopies();
    kit->waitingBetweenAttacksTimerGround = kit->attacking.ground.waitingBeforeAttackingAgain.waitingTime;
    kit->waitingBetweenAttacksTimerAir = kit->attacking.air.waitingBeforeAttackingAgain.waitingTime;
    kit->grounded.currentlyGrounded = true;
  }
  // One physics step with the attack button held or not.
  void Step(bool held) {
    // The input and the active copies are set before the attacks run, so a setting changed by a
    // test counts from its next step.
    Input({}, held ? std::vector<std::string>{"Fire1"} : std::vector<std::string>{});
    kit->RefreshActiveCopies();
    kit->Attacks();
  }
  // Taps the button (one step down, one up) and idles `gap` more steps; returns the attack number after the tap.
  int Tap(int gap) {
    // A tap lasts two steps, so taps start gap + 2 steps apart.
    Step(true);
    Step(false);
    const int n = kit->currentAttackNumber;
    for (int i = 0; i < gap; ++i) Step(false);
    return n;
  }
};

TEST(Attacks, HoldingTheButtonGivesOneAttack) {
  AttackRig rig;
  for (int i = 0; i < 20; ++i) rig.Step(true);
  EXPECT_EQ(rig.kit->currentAttackNumber, 1);
  EXPECT_NEAR(rig.kit->attackTimer, 0.38f, 1e-4);  // played once, on the second step
}

TEST(Attacks, PressesBetweenTheWaitAndTheComboLimitRunTheCombo) {
  AttackRig rig;
  // 0.3 apart: after the 0.2 wait, inside the 0.5 combo limit.
  std::vector<int> numbers;
  // Each tap takes 15 steps of 0.02, which makes the 0.3. The fourth attack is number 1 again
  // because the combo wraps after three.
  for (int i = 0; i < 4; ++i) numbers.push_back(rig.Tap(13));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 1}));
}

TEST(Attacks, PausesPastTheComboLimitStartAgain) {
  AttackRig rig;
  // 32 steps are 0.64, past the 0.5 limit, so the second tap does not continue the combo.
  EXPECT_EQ(rig.Tap(30), 1);
  EXPECT_EQ(rig.Tap(30), 1);
}

TEST(Attacks, AnEarlyPressWaitsForTheWaitToEnd) {
  AttackRig rig;
  rig.Tap(2);  // attack 1
  rig.Step(true);  // about 0.08 after it: too early
  EXPECT_EQ(rig.kit->currentAttackNumber, 1);
  // The button stays up here, so attack 2 can only come from the early press, kept until the 0.2
  // wait is over.
  for (int i = 0; i < 8; ++i) rig.Step(false);
  EXPECT_EQ(rig.kit->currentAttackNumber, 2);
}

TEST(Attacks, APressThatCannotAttackWithinTenStepsIsDropped) {
  AttackRig rig;
  rig.kit->attacking.ground.waitingBeforeAttackingAgain.waitingTime = 1;
  rig.kit->waitingBetweenAttacksTimerGround = 0;
  // The 62 steps last 1.24, so the wait of 1 ends within them and a press still kept would have
  // played by then.
  rig.Tap(60);
  EXPECT_GT(rig.kit->attackTimer, 1.2f);  // never reset: no attack played
}

TEST(Attacks, PressMemoryPlaysQuickPressesOneAfterAnother) {
  AttackRig rig;
  rig.kit->attacking.ground.rememberAttackButtonPresses = true;
  rig.Tap(0);
  rig.Tap(0);
  rig.Tap(0);
  // Three taps fill only 6 steps, 0.12 in all, less than one wait of 0.2. The 30 idle steps that
  // follow leave 0.6 for the remaining attacks.
  EXPECT_LT(rig.kit->currentAttackNumber, 3);
  for (int i = 0; i < 30; ++i) rig.Step(false);
  EXPECT_EQ(rig.kit->currentAttackNumber, 3);
}

TEST(Attacks, OnceInMidAirUntilLanding) {
  AttackRig rig;
  rig.kit->grounded.currentlyGrounded = false;
  rig.Step(false);  // now in mid-air
  EXPECT_EQ(rig.kit->attackState, 1);
  rig.Tap(20);
  EXPECT_EQ(rig.kit->currentAttackNumber, 1);
  rig.Tap(20);
  EXPECT_EQ(rig.kit->currentAttackNumber, 1);
  rig.kit->grounded.currentlyGrounded = true;
  // Landing needs a step of its own, as the rules read the grounded flag only when they run.
  rig.Step(false);
  rig.kit->grounded.currentlyGrounded = false;
  rig.Step(false);
  const int before = rig.kit->currentAttackNumber;
  rig.Tap(5);
  EXPECT_NE(rig.kit->currentAttackNumber, before);
}

TEST(Attacks, AnEmptyGroundListDisablesEveryCombo) {
  for (bool air : {false, true}) {
    AttackRig rig;
    // Only the ground list is emptied, yet the total must be 0 in the air as well.
    rig.kit->attacking.ground.numberAndStrengthOfAttacks.clear();
    rig.kit->grounded.currentlyGrounded = !air;
    rig.Step(false);
    rig.Step(false);
    EXPECT_EQ(rig.kit->totalAttackNumber, 0) << (air ? "air" : "ground");
  }
}

TEST(Attacks, HoldingTheCrouchKeyFreezesTheTimers) {
  AttackRig rig;
  engine::InputSnapshot s;
  s.keysHeld.set(static_cast<size_t>(engine::KeyCode::LeftControl));
  engine::InputState::SetCurrent(s);
  const float before = rig.kit->attackTimer;
  // Attacks is called directly because Step would set its own input in place of the held key.
  for (int i = 0; i < 5; ++i) rig.kit->Attacks();
  EXPECT_EQ(rig.kit->attackTimer, before);
}

TEST(Attacks, ACrouchAttackNeedsItsOwnPause) {
  AttackRig rig;
  RunS2PlayerController& k = *rig.kit;
  k.crouching = true;
  k.finishedCrouching = true;
  k.attackPressed = true;
  // 0.4 would satisfy the 0.2 ground wait but is too short for a crouch attack, while 0.52 is
  // enough.
  k.attackTimer = 0.4f;
  k.CrouchAttack();
  EXPECT_EQ(k.currentAttackNumber, 0);
  k.attackTimer = 0.52f;
  k.CrouchAttack();
  EXPECT_EQ(k.currentAttackNumber, 1);
  EXPECT_EQ(k.attackTimer, 0);
}

}  // namespace
}  // namespace character_kit::testing
