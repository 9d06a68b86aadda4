// The shell's screens and pop-ups drawn off-screen and read back as pixels:
// the loading bars' empty tracks and the rate dialog's stars stand out from
// what lies behind them (3:1, the floor for interface parts a player must
// make out), at the three screen shapes the collection is played on.
//
// SHELL_SCREENSHOTS=<dir> keeps every drawn frame as a PNG there.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/object/world.h"
#include "engine/testing/screenshot_test.h"
#include "engine/testing/text_contrast.h"
#include "engine/ui/rect_transform.h"
#include "shell/my_rate.h"
#include "shell/start_screens.h"
#include "tests/shell/shell_world.h"

namespace {

using engine::testing::Contrast;
using shell::testing::ShellWorld;

struct ScreenShape {
  int width, height;
};

std::string Name(const ::testing::TestParamInfo<ScreenShape>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// A box in pixels, bottom-left origin.
struct Box {
  int x0, y0, x1, y1;
  int cx() const { return (x0 + x1) / 2; }
  int cy() const { return (y0 + y1) / 2; }
};

Box BoxOf(const engine::GameObject& object) {
  const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
  return {static_cast<int>(corners[0].x), static_cast<int>(corners[0].y), static_cast<int>(corners[2].x),
          static_cast<int>(corners[2].y)};
}

class ShellScreensDrawn : public engine::testing::ScreenshotTest<::testing::TestWithParam<ScreenShape>> {
 protected:
  void SetUp() override {
    SkipWhereLeaksAreChecked();
    if (IsSkipped()) return;
    OpenFrame(GetParam().width, GetParam().height);
    if (IsSkipped()) return;
    w_ = std::make_unique<ShellWorld>();
    w_->tw.input().Queue(0, engine::ScreenEvent{GetParam().width, GetParam().height, 96});
    // Not the first launch: no privacy pop-up dims the screens.
    w_->tw.prefs().SetInt("FIRSTTIMETOPLAYZZZ", 0);
  }
  void TearDown() override {
    w_.reset();
    ScreenshotTest::TearDown();
  }

  void Draw(const std::string& what) {
    Capture();
    SaveIfAsked("SHELL_SCREENSHOTS", "shell_" + what + "_" + Name({GetParam(), 0}) + ".png");
  }

  // How an empty bar's track stands out from the screen around it: the
  // track's right end (the fill is short of it) against a point just right of the bar.
  void ExpectTrackReads(const engine::GameObject& track, const std::string& what) {
    const Box bar = BoxOf(track);
    const Pixel inside = At(bar.x1 - 4, bar.cy());
    const Pixel outside = At(std::min(bar.x1 + 8, GetParam().width - 1), bar.cy());
    EXPECT_GE(Contrast(inside, outside), 3.0)
        << what << ": track (" << inside.r << "," << inside.g << "," << inside.b << ") on (" << outside.r << ","
        << outside.g << "," << outside.b << ")";
  }

  std::unique_ptr<ShellWorld> w_;
};

TEST_P(ShellScreensDrawn, TheReturnScreensEmptyTrackReadsAgainstItsBackground) {
  w_->StartAt("LoadingBackMM");
  w_->tw.StepSeconds(0.5);
  const LoadingBackMM* screen = engine::FindObjectOfType<LoadingBackMM>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->_slide && screen->_slide->gameObject().activeInHierarchy());
  Draw("return_loading");
  ExpectTrackReads(screen->_slide->gameObject(), "LoadingBackMM");
}

TEST_P(ShellScreensDrawn, TheStartUpBarsEmptyTrackReadsAgainstItsBackground) {
  w_->StartAt("Looogo");
  w_->tw.StepSeconds(0.5);
  const Looogo* screen = engine::FindObjectOfType<Looogo>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->_scroll);
  Draw("startup_loading");
  // The bar's fill sits on its track: the track is the fill's parent.
  ExpectTrackReads(*screen->_scroll->gameObject().Parent(), "Looogo");
}

TEST_P(ShellScreensDrawn, TheRateDialogsStarsReadAgainstTheDialog) {
  w_->StartAt("MainMenuGame");
  w_->tw.Step(2);
  MyRate& rate = *MyRate::GetInstance();
  rate.Show();
  ASSERT_TRUE(rate.shown());
  w_->tw.Step(2);
  const engine::GameObject& card = *rate._star[0]->gameObject().Parent();
  // The card between the first two stars.
  const Box first = BoxOf(rate._star[0]->gameObject()), second = BoxOf(rate._star[1]->gameObject());
  auto expectStars = [&](const std::string& state, int lit) {
    Draw("rate_" + state);
    const Pixel dialog = At((first.x1 + second.x0) / 2, first.cy());
    for (int i = 0; i < 5; ++i) {
      const Box star = BoxOf(rate._star[static_cast<size_t>(i)]->gameObject());
      // A corner of the star's face, clear of its glyph, and the glyph's centre.
      const Pixel face = At(star.x0 + 4, star.y0 + 4);
      EXPECT_GE(Contrast(face, dialog), 3.0)
          << state << ": star " << i << (i <= lit ? " (lit)" : " (unlit)") << " (" << face.r << "," << face.g << ","
          << face.b << ") on the dialog (" << dialog.r << "," << dialog.g << "," << dialog.b << ")";
      EXPECT_GE(Contrast(At(star.cx(), star.cy()), face), 3.0) << state << ": the glyph of star " << i;
    }
  };
  ASSERT_EQ(card.name(), "Card");
  expectStars("unlit", -1);
  ASSERT_TRUE(ShellWorld::Click("Star2"));
  w_->tw.Step(2);
  expectStars("three_lit", 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShellScreensDrawn,
                         ::testing::Values(ScreenShape{540, 960}, ScreenShape{1080, 2400}, ScreenShape{768, 1024}),
                         Name);

}  // namespace
