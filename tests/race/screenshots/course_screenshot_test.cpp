// The courses drawn off-screen at 540 x 960 while the player's runner rides
// their objects: the runner stands near the middle of the picture and the
// floor below it. The frames are also written as PNG files beside the test
// binary (course_*.png) for a look by eye.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/testing/screenshot_test.h"
#include "tests/race/race_fixture.h"

namespace race::testing {
namespace {

class CourseScreenshots : public engine::testing::ScreenshotTest<::testing::TestWithParam<std::pair<int, PlayerState>>> {
 protected:
  void SetUp() override {
    ScreenshotTest::SetUp();
    if (IsSkipped()) return;
    f_ = std::make_unique<RaceFixture>(4);
    f_->tw.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{kWidth, kHeight, 96});
    if (engine::GameObject* popup = engine::GameObject::Find("PopupPrivacyPolicy")) popup->SetActive(false);
  }
  void TearDown() override {
    f_.reset();
    ScreenshotTest::TearDown();
  }

  void Shoot(const std::string& name) {
    Capture();
    Save("course_" + name + ".png");
  }
  // The player's red shirt somewhere in the box (x, y from the top-left corner), or with
  // `orName`, its gold name over its head (a small figure far off may show little shirt).
  bool RedIn(int x0, int y0, int x1, int y1, bool orName = false) const {
    return CountFromTop(
               x0, y0, x1, y1,
               [&](Pixel p) {
                 return (p.r > 170 && p.g < 90 && p.b < 90) ||
                        (orName && p.r > 220 && p.g > 170 && p.g < 230 && p.b < 110);
               },
               2) > 0;
  }

  std::unique_ptr<RaceFixture> f_;
};

TEST_P(CourseScreenshots, ThePlayerRidesInTheMiddleOfThePicture) {
  const auto [course, state] = GetParam();
  std::string completed;
  for (int i = 0; i < course; ++i) completed += "_" + std::to_string(i);
  Values::SetCompletedMapIDs(completed);
  ASSERT_TRUE(f_->StartRace());
  ASSERT_TRUE(f_->RunWithBot([&] { return f_->player().GetState() == state; }, 60 * 90));
  f_->tw.Step(12);
  Shoot("map" + std::to_string(course + 1) + "_state" + std::to_string(static_cast<int>(state)));
  // The camera leads the runner a little: it stands left of the middle, in the middle band.
  EXPECT_TRUE(RedIn(80, 300, 330, 720, true)) << "the player's runner";
  EXPECT_FALSE(RedIn(380, 300, 540, 720)) << "nothing red far ahead of it";
}

INSTANTIATE_TEST_SUITE_P(Courses, CourseScreenshots,
                         ::testing::Values(std::pair{0, PlayerState::ClimbingUp}, std::pair{1, PlayerState::OnAirBoots},
                                           std::pair{2, PlayerState::OnZipline}, std::pair{2, PlayerState::OnLadder},
                                           std::pair{0, PlayerState::OnRope}, std::pair{0, PlayerState::OnSwing},
                                           std::pair{2, PlayerState::OnPole}));

}  // namespace
}  // namespace race::testing
