// Switching other scripts of the character off and on around a climb, and the climbing animation speed.

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "fake_probes.h"

namespace character_kit::testing {
namespace {

// A stand-in for a script a climb switches off.
class LedgeClimbController : public engine::Component {};

TEST(ClimbingScripts, SwitchesListedScriptsAndReportsMissingOnesOncePerGrab) {
  RuleRig rig;
  RunS2PlayerController& k = *rig.kit;
  auto& ledge = k.gameObject().AddComponent<LedgeClimbController>();
  k.climbing[0].scriptsToDisableOnGrab = {"LedgeClimbController", "Missing"};
  k.GettingClimbingValues();
  engine::ScopedLogCapture log;

  k.currentlyClimbingWall = true;
  k.WallScriptEnablingDisabling();
  EXPECT_FALSE(ledge.enabled());
  ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_EQ(log.lines()[0].text,
            "<color=red>The script to disable on grab named: </color>\"Missing\"<color=red> was not found on the "
            "player</color>");
  k.WallScriptEnablingDisabling();  // the climb goes on: nothing more

  k.currentlyClimbingWall = false;
  k.WallScriptEnablingDisabling();
  EXPECT_TRUE(ledge.enabled());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "the release reports nothing";

  k.currentlyClimbingWall = true;  // a second grab reports again
  k.WallScriptEnablingDisabling();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(ClimbingAnimation, PlaybackSpeedFollowsClimbSpeedAndBurstLength) {
  EXPECT_FLOAT_EQ(ClimbPlaybackSpeed(4, 1), 7 / 6.0f);
  EXPECT_FLOAT_EQ(ClimbPlaybackSpeed(3, 2), 0.5f);
  EXPECT_FLOAT_EQ(ClimbPlaybackSpeed(4, 0), 1);  // no bursts to fit: plain speed, not a division by zero
}

}  // namespace
}  // namespace character_kit::testing
