#pragma once
// The race's screens drawn off-screen: the race loaded behind its menu at the
// phone's size, the first launch's privacy pop-up put away (the hub's path has
// closed it), and each picture written beside the test binary as
// `<prefix><name>.png` for a look by eye.

#include <memory>
#include <string>
#include <utility>

#include "engine/input/input_events.h"
#include "engine/testing/screenshot_test.h"
#include "race/run_s2_game_manager.h"
#include "tests/race/screens_fixture.h"

namespace race::testing {

class ScreensScreenshot : public engine::testing::ScreenshotTest<> {
 protected:
  explicit ScreensScreenshot(std::string prefix) : prefix_(std::move(prefix)) {}

  void SetUp() override {
    ScreenshotTest::SetUp();
    if (IsSkipped()) return;
    f_ = std::make_unique<ScreensFixture>();
    f_->race.tw.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{kWidth, kHeight, 96});
    f_->FinishLoading();
    if (engine::GameObject* popup = engine::GameObject::Find("PopupPrivacyPolicy")) popup->SetActive(false);
  }
  void TearDown() override {
    f_.reset();
    ScreenshotTest::TearDown();
  }

  // Draws the world a frame on and keeps the picture; `name` names its PNG.
  void Shoot(const std::string& name) {
    f_->race.tw.Step(1);
    Capture();
    Save(prefix_ + name + ".png");
  }

  // A bot at the player's controls until one more race has ended, then `settle` frames for
  // the screens that follow; false when the race does not end in three minutes.
  [[nodiscard]] bool RunRaceToItsEnd(int settle) {
    if (!listening_) {
      RunS2GameManager::GameFinishedEvent.AddListener([this](GameMode, int) { ++racesEnded_; });
      listening_ = true;
    }
    const int ended = racesEnded_ + 1;
    if (!f_->race.RunWithBot([&] { return racesEnded_ >= ended; }, 60 * 180)) return false;
    f_->race.tw.Step(settle);
    return true;
  }

  std::unique_ptr<ScreensFixture> f_;

 private:
  std::string prefix_;
  bool listening_ = false;
  int racesEnded_ = 0;
};

}  // namespace race::testing
