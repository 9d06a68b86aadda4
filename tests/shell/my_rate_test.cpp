// The own rate dialog: its star paths and their timings.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/shell/ui_kit.h"
#include "engine/testing/text_contrast.h"
#include "shell/my_rate.h"
#include "shell/my_tip_view.h"
#include "tests/shell/shell_world.h"

namespace {

using shell::testing::ShellWorld;

// One row of the path table: the zero-based star to tap, the exact toast text, and whether the
// rating is stored and the store page opened.
struct StarPath {
  int star;
  const char* thanks;
  bool storesRated;
};

class RateStars : public ::testing::TestWithParam<StarPath> {};

// The waits add up and straddle each deadline. Counted from the star tap, 0.28 s is before OK
// appears and 0.33 s after; 1.57 s is before the close button and 1.67 s after. Changing one wait
// shifts the checks behind it.
TEST_P(RateStars, ConfirmingAStarDoesWhatItsPathSays) {
  const StarPath& path = GetParam();
  ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.Step();
  MyRate& rate = *MyRate::GetInstance();
  rate.Show();
  ASSERT_TRUE(rate.shown());
  EXPECT_FALSE(rate.Confirm->activeSelf());
  EXPECT_FALSE(rate.Close->activeSelf());

  ASSERT_TRUE(w.Click("Star" + std::to_string(path.star)));
  // Stars fill from index 0 up to and including the tapped one: for star 2, indices 0 to 2 are on,
  // 3 and 4 off.
  for (int j = 0; j < 5; ++j) EXPECT_EQ(rate.starOn(j), j <= path.star) << "star " << j;
  EXPECT_TRUE(w.log.Contains(engine::LogLevel::Info, "Button clicked " + std::to_string(path.star) + "= "));
  w.tw.StepSeconds(0.28);
  EXPECT_FALSE(rate.Confirm->activeSelf());
  w.tw.StepSeconds(0.05);
  EXPECT_TRUE(rate.Confirm->activeSelf()) << "OK at 0.3 s";
  EXPECT_FALSE(rate.Close->activeSelf());
  w.tw.StepSeconds(1.24);
  EXPECT_FALSE(rate.Close->activeSelf());
  w.tw.StepSeconds(0.1);
  EXPECT_TRUE(rate.Close->activeSelf()) << "close 1.3 s after OK, at 1.6 s";

  ASSERT_TRUE(w.Click("OK"));
  ASSERT_TRUE(w.Click("OK"));  // a second tap acts not at all
  EXPECT_EQ(MyTipView::instance()->text(), path.thanks);
  EXPECT_EQ(w.fakes.analytics.Count("Rate", "star", std::to_string(path.star)), 1);
  // No time has passed since the tap, so the value cannot depend on the dialog closing first. The
  // default of 0 also covers a low star that leaves the key unset.
  EXPECT_EQ(w.tw.prefs().GetInt("_isRate", 0), path.storesRated ? 1 : 0) << "stored at once";

  if (path.storesRated) {
    // After a good rating the dialog is still up 2.05 s after OK and gone at 2.15 s; the store
    // page opens within that same window, not at the tap.
    w.tw.StepSeconds(2.05);
    EXPECT_TRUE(rate.shown());
    EXPECT_TRUE(w.fakes.urls.opened().empty());
    w.tw.StepSeconds(0.1);
    EXPECT_FALSE(rate.shown());
    EXPECT_EQ(w.fakes.urls.opened(), std::vector<std::string>{"market://details?id=com.example.collection"});
    EXPECT_EQ(w.fakes.analytics.Count("Rate", "OKRate", std::to_string(path.star)), 1);
  } else {
    // A low star closes sooner, between 1.05 and 1.15 s after OK.
    w.tw.StepSeconds(1.05);
    EXPECT_TRUE(rate.shown());
    w.tw.StepSeconds(0.1);
    EXPECT_FALSE(rate.shown());
    EXPECT_TRUE(w.fakes.urls.opened().empty());
    EXPECT_EQ(w.fakes.analytics.Count("Rate", "OKRate", std::to_string(path.star)), 0);
  }
  EXPECT_FALSE(MyTipView::instance()->showing()) << "the toast lasts 1 s";
}

INSTANTIATE_TEST_SUITE_P(Paths, RateStars,
                         ::testing::Values(StarPath{0, "Thank for yout feedback!", false},
                                           StarPath{2, "Thank for yout feedback!", false},
                                           StarPath{3, "Thank for yout Rate on Store!", true},
                                           StarPath{4, "Thank for yout Rate on Store!", true}),
                         [](const ::testing::TestParamInfo<StarPath>& info) {
                           return "Star" + std::to_string(info.param.star);
                         });

TEST(RateDialog, OpensOncePerRunOnlineAndNeverAfterAGoodRating) {
  ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.Step();
  MyRate& rate = *MyRate::GetInstance();

  // The offline attempt comes first to show that it does not use up the run's one opening: the
  // next call, online, still opens the dialog.
  w.fakes.network.state = engine::NetworkReachability::NotReachable;
  rate.Show();
  EXPECT_FALSE(rate.shown()) << "offline";
  w.fakes.network.state = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
  rate.Show();
  EXPECT_TRUE(rate.shown());
  rate.CloseRate();
  rate.Show();
  EXPECT_FALSE(rate.shown()) << "once per run";

  // With the per-run flag cleared, the stored rating is what keeps the dialog shut below.
  rate._isRateOnThisSection = false;  // as in a later run
  w.tw.prefs().SetInt("_isRate", 1);
  rate.Show();
  EXPECT_FALSE(rate.shown());
}

TEST(RateDialog, LowRatingMayAskAgainInALaterRun) {
  ShellWorld w;
  w.StartAt("MainMenuGame");
  w.tw.Step();
  MyRate& rate = *MyRate::GetInstance();
  rate.Show();
  rate.ButtonClicked2();
  // 0.4 s passes the moment OK appears, and the 1.2 s below passes a low rating's closing, so the
  // dialog seen at the end comes from the second Show.
  w.tw.StepSeconds(0.4);
  rate.ButtonClickedOK();
  w.tw.StepSeconds(1.2);
  rate._isRateOnThisSection = false;
  rate.Show();
  EXPECT_TRUE(rate.shown());
}

// A dialog that keeps the tints it was made with, lit or not, shows its
// stars at 3:1 or more against the kit's dark dialog card.
TEST(RateDialog, DefaultStarTintsReadOnTheDialogCard) {
  engine::testing::TestWorld tw;
  const MyRate& rate = engine::GameObject::Create("Rate").AddComponent<MyRate>();
  auto pixel = [](const engine::Color& c) {
    // Adding 0.5 before the cast rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128, while
    // 1.0 becomes 255.5 and is cut to 255.
    auto byte = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    return engine::testing::OffscreenFrame::Pixel{byte(c.r), byte(c.g), byte(c.b)};
  };
  for (size_t look = 0; look < rate.starColors.size(); ++look)
    EXPECT_GE(engine::testing::Contrast(pixel(rate.starColors[look]), pixel(shell::ui::kPopupCard)), 3.0)
        << (look == 0 ? "unlit" : "lit");
}

}  // namespace
