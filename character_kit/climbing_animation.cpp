// The climbing animation (state, four parameters, playback speed) and the
// switching of other scripts of the character while it climbs.

#include <cmath>

#include "character_kit/player_controller.h"
#include "engine/log/log.h"
#include "engine/time/time.h"

namespace character_kit {

namespace {
// The clamp keeps a long frame from overshooting: a factor of dt * 8 passes 1 once a frame exceeds
// 0.125 s.
float Towards(float current, float target, float factor) { return current + (target - current) * engine::Clamp01(factor); }
}  // namespace

// A burst length of zero means normal speed and avoids the division. Otherwise faster climbing or
// shorter bursts play faster: speed 3 with length 1 gives 1, with length 0.5 gives 2.
float ClimbPlaybackSpeed(float climbSpeed, float burstLength) {
  if (burstLength == 0) return 1;
  return (climbSpeed + 3) / (6 * burstLength);
}

void RunS2PlayerController::AnimatingClimbing() {
  if (!AnimatorReady()) return;
  engine::Animator& a = *animator;
  const float dt = engine::Time::deltaTime();
  const float H = input_.Axis("Horizontal"), V = input_.Axis("Vertical");
  const float s = climbMovementSpeed2;
  const bool attached = currentlyClimbingWall;
  // Sampled before any cross-fade below; the later check on the attached state asks the animator
  // again.
  const bool isClimbing = a.GetCurrentAnimatorStateInfo(0).IsName("Climbing");
  auto get = [&](const char* p) { return a.HasParameter(p) ? a.GetFloat(p) : 0.0f; };
  auto set = [&](const char* p, float value) {
    if (a.HasParameter(p)) a.SetFloat(p, value);
  };
  if (pullingUp) {
    // animatePullingUp lets the pull-up start its animation once; later calls leave it running.
    // This branch always returns, so none of the climbing blends below touch it.
    if ((get("climbState") == 0 && isClimbing) || animatePullingUp) return;
    a.SetSpeed(onWallLastUpdate ? std::abs(pullUpSpeed * 0.25f) : pullUpSpeed * 0.25f);
    set("climbState", 0);
    CrossFade("Climbing", 0);
    animatePullingUp = true;
    return;
  }
  const bool lock = AxisLocked();
  // Pressing nothing also counts as held at a side point, since both comparisons include zero.
  const bool heldAtSide = stopAtSides2 && ((reachedRightPoint && H >= 0) || (reachedLeftPoint && H <= 0));
  if (attached || turnBack || back2) {
    if (get("climbState") < 1) {
      CrossFade("Climbing", 0);
      set("climbState", 1);
    }
  } else {
    // climbState drops to 0 right after this, so the grounded test starts the fade once on
    // landing, not on every call. A jump in mid-air keeps its own animation.
    if (((grounded.currentlyGrounded && get("climbState") != 0) || isClimbing) && !inMidAirFromJump)
      CrossFade("Movement", 0);
    set("climbState", 0);
  }
  if (attached && climbHorizontally2 && !lock)
    set("climbState", heldAtSide ? Towards(get("climbState"), 1, dt * 8) : std::abs(H) + 1);
  if (attached && !a.GetCurrentAnimatorStateInfo(0).IsName("Climbing")) CrossFade("Climbing", 0);

  const float playback = ClimbPlaybackSpeed(s, burstLength);
  if (H > 0 && attached && s > 0 && !(reachedRightPoint && stopAtSides2)) {
    a.SetSpeed(playback);
    // Restarts the clip only on a change of direction or when movement has almost stopped between
    // bursts. Doing so on every call would hold it at its middle, the 0.5 offset.
    // horizontalClimbSpeed remembers the last direction for this test.
    if (horizontalClimbSpeed <= 0 || climbingMovement < 0.1f) CrossFade("Climbing", 0.5f);
    horizontalClimbSpeed = 1;
  } else if (H < 0 && attached && s > 0 && !(reachedLeftPoint && stopAtSides2)) {
    a.SetSpeed(playback);
    if (horizontalClimbSpeed >= 0 || climbingMovement < 0.1f) CrossFade("Climbing", 0.5f);
    horizontalClimbSpeed = -1;
  } else {
    set("climbSpeedHorizontal", Towards(get("climbSpeedHorizontal"), 0, dt * 15));
  }
  if (V > 0 && attached && s > 0 && !reachedTopPoint) {
    a.SetSpeed(playback);
    if (verticalClimbSpeed <= 0 || climbingMovement < 0.1f) {
      CrossFade("Climbing", 0.5f);
      // Each new vertical stroke swaps the arm between 1 and 2; armToClimbWith then eases to it
      // instead of jumping.
      arm = arm == 1 ? 2.0f : 1.0f;
    }
    verticalClimbSpeed = 1;
  } else if (V < 0 && attached && s > 0 && downCanBePressed && !reachedBottomPoint) {
    a.SetSpeed(playback);
    if (verticalClimbSpeed >= 0 || climbingMovement < 0.1f) {
      CrossFade("Climbing", 0.5f);
      arm = arm == 1 ? 2.0f : 1.0f;
    }
    verticalClimbSpeed = -1;
  } else {
    set("climbSpeedVertical", Towards(get("climbSpeedVertical"), 0, dt * 15));
  }
  set("armToClimbWith", Towards(get("armToClimbWith"), arm, dt * 15));
  if (attached && s > 0) {
    // Input against an end or a blocked axis skips the blend towards full speed. While input is
    // held there, the branches above ease the value back to 0.
    if (V != 0 && climbVertically2 && climbedUpAlready && !(reachedTopPoint && V >= 0) && !(reachedBottomPoint && V <= 0))
      set("climbSpeedVertical", Towards(get("climbSpeedVertical"), verticalClimbSpeed, dt * 15));
    if (H != 0 && climbHorizontally2 && !lock && !heldAtSide)
      set("climbSpeedHorizontal", Towards(get("climbSpeedHorizontal"), horizontalClimbSpeed, dt * 15));
  } else {
    set("climbSpeedVertical", 0);
    set("climbSpeedHorizontal", 0);
  }
  if (animatePullingUp) {
    // Reached only after the pull-up has ended, since that branch returns early; restores the
    // normal playback speed it had changed.
    a.SetSpeed(1);
    animatePullingUp = false;
  }
}

// A missing name makes the result false but does not stop the rest from being switched. A null
// list counts as success.
bool RunS2PlayerController::SwitchScripts(const std::vector<std::string>* names, bool on) {
  if (!names) return true;
  bool allFound = true;
  for (const std::string& name : *names) {
    engine::Component* c = gameObject().GetComponentByTypeName(name);
    if (!c) {
      allFound = false;
      continue;
    }
    c->SetEnabled(on);
  }
  return allFound;
}

void RunS2PlayerController::SwitchScriptSets(bool active, const std::vector<std::string>* toDisable,
                                             const std::vector<std::string>* toEnable, bool& finished,
                                             bool& switching, bool& warning, const char* when) {
  // finished makes the switch happen once on entry and once on exit, so a script changed by other
  // code in between is not forced back on every call.
  if (active) {
    if (!finished) {
      // The single & is needed: && would skip enabling the second list whenever a name in the
      // first was missing.
      const bool ok = SwitchScripts(toDisable, false) & SwitchScripts(toEnable, true);
      if (!ok && !switching) warning = true;
      switching = true;
    }
    finished = true;
  } else if (finished) {
    // The names were reported on the way in: `switching` is still set from then.
    const bool ok = SwitchScripts(toDisable, true) & SwitchScripts(toEnable, false);
    if (!ok && !switching) warning = true;
    switching = true;
    finished = false;
  }
  if (!active) switching = false;
  if (!warning) return;
  auto report = [&](const std::vector<std::string>* names, const char* what) {
    if (!names) return;
    for (const std::string& name : *names)
      if (!gameObject().GetComponentByTypeName(name))
        engine::Log::Warning(std::string("<color=red>The script to ") + what + " " + when + " named: </color>\"" +
                             name + "\"<color=red> was not found on the player</color>");
  };
  report(toDisable, "disable");
  report(toEnable, "enable");
  warning = false;
}

void RunS2PlayerController::WallScriptEnablingDisabling() {
  // The pull-up and the turning states count as active too, so the scripts are not switched back
  // halfway through them.
  SwitchScriptSets(currentlyClimbingWall || turnBack || back2 || pullingUp, wallScriptsToDisableOnGrab,
                   wallScriptsToEnableOnGrab, onWallScriptsFinished, currentlyEnablingAndDisablingWallScripts,
                   wallScriptWarning, "on grab");
}

}  // namespace character_kit
