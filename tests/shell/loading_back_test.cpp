// The loading screen on the way back to the hub.

#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "shell/ads_all.h"
#include "shell/start_screens.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

// Starts in the loading scene and runs one step before looking for the screen. A fatal failure in
// SetUp keeps the test body from running, so the tests use `screen` without checking it.
class LoadingBack : public ::testing::Test {
 protected:
  ShellWorld w;
  LoadingBackMM* screen = nullptr;
  void SetUp() override {
    w.StartAt("LoadingBackMM");
    w.tw.Step();
    screen = engine::FindObjectOfType<LoadingBackMM>();
    ASSERT_NE(screen, nullptr);
  }
};

TEST_F(LoadingBack, TapBeforeThreeSecondsIsIgnored) {
  w.tw.StepSeconds(2.9);
  screen->Close();
  w.tw.Step();
  EXPECT_EQ(w.Scene(), "LoadingBackMM");
  EXPECT_EQ(screen->_loading->text(), "LOADING...");
  EXPECT_FALSE(screen->_isOK);
}

// The two limits differ: a tap counts from 3 s on, while the label and _isOK turn only past 3 s.
// 1/64 is exact in binary, so 192 frames land on 3.0 and this one frame between the limits can be
// reached.
TEST_F(LoadingBack, AtExactlyThreeSecondsATapIsTakenUnderTheOldLabel) {
  ASSERT_TRUE(w.tw.StepUntil([&] { return screen->_currentTime >= 3.0f; }));
  ASSERT_EQ(screen->_currentTime, 3.0f) << "1/64 s frames add up to 3 s exactly";
  EXPECT_EQ(screen->_loading->text(), "LOADING...");
  EXPECT_FALSE(screen->_isOK);
  screen->Close();
  w.tw.Step();
  EXPECT_EQ(w.Scene(), "MainMenuGame");
}

TEST_F(LoadingBack, LabelTurnsAfterThreeSecondsAndTheCounterStopsAtEight) {
  ASSERT_TRUE(w.tw.StepUntil([&] { return screen->_isOK; }));
  EXPECT_GT(screen->_currentTime, 3.0f);
  EXPECT_LT(screen->_currentTime, 3.0f + 2.0f / 64);
  EXPECT_EQ(screen->_loading->text(), "TOUCH TO CONTINUE!");
  EXPECT_FALSE(screen->_slide->gameObject().activeSelf());
  // Ten more seconds would take a running counter to about 13; it has to stop within two frames of
  // 8.
  w.tw.StepSeconds(10);
  EXPECT_GE(screen->_currentTime, 8.0f);
  EXPECT_LT(screen->_currentTime, 8.0f + 1.0f / 32);
}

TEST_F(LoadingBack, RepeatedTapsActOnce) {
  w.tw.StepSeconds(3.5);
  // With a frequency of 5, one opportunity cannot complete a break and clear the count, so the
  // count shows how many taps got through.
  AdsAll::Instance()->pacing.interstitialFrequency = 5;
  screen->Close();
  screen->Close();
  screen->Close();
  EXPECT_EQ(AdsAll::Instance()->pacing.interstitialOpportunityCount, 1) << "one opportunity counted";
  w.tw.Step();
  EXPECT_EQ(w.Scene(), "MainMenuGame");
}

}  // namespace
