/*
 * Runs the simulated ad service in a headless world and checks what the overlay shows, what pause
 * calls the app hears and which input is held back. The fixture installs the ad service in the
 * world, then builds the overlay on it with the input gate; each frame polls the gate first and
 * steps the world second, so the overlay meets the presses held back for that same frame. Time
 * moves only in steps of 1/64 s, which makes loading and closing delays exact frame counts. The
 * last test drives the gate alone, with no overlay.
 */
#include "app/ad_overlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/desktop.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/object/game_object.h"
#include "engine/render/image_codec.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/fake_services.h"
#include "engine/testing/headless_drivers.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace app {
namespace {

// Counts the pauses the app beneath hears.
struct PauseProbe final : engine::Component {
  // Keeps every call in order, so a comparison with {true, false} also fails on a repeated pause
  // or resume.
  std::vector<bool> heard;
  bool keySeen = false;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
  void Update() override { keySeen = keySeen || engine::Input::GetKeyDown(engine::KeyCode::Space); }
};

class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() {
    settings_.interstitialLoadSeconds = 0.25f;
    settings_.rewardedLoadSeconds = 0.25f;
    settings_.bannerLoadSeconds = 0.25f;
    settings_.closableAfterSeconds = 1;
    settings_.rewardedVideoSeconds = 2;
    settings_.autoCloseSeconds = 0;  // as in a window: the player closes it
    ads_.settings() = settings_;
    engine::ServiceSet set = fakes_.set();
    set.ads = &ads_;
    engine::Services::InstallForWorld(tw_.world(), set);
    probe_ = &tw_.Create("Game").AddComponent<PauseProbe>();
    overlay_ = &AdOverlay::Create(&gate_);
    ads_.Init("key");
  }

  // One frame with the gate in front of the frame's input, as the executable has it.
  void Frame() {
    // Polled into a snapshot that is then dropped: clicks queued on raw_ reach the overlay through
    // the gate's held-back presses, while the world reads its own input.
    engine::InputSnapshot gated;
    gate_.Poll(engine::Time::frameCount(), 1.0f / 64, gated);
    tw_.Step();
  }
  void Seconds(double s) {
    // A part of a step costs a whole frame, and the small slack keeps rounding from adding one:
    // 0.5 s is 32 frames, 1.25 s is 80.
    for (double t = 0; t < s - 1e-9; t += 1.0 / 64) Frame();
  }

  // Declaration order matters: the fakes are built from the world and the gate from raw_, and
  // destruction runs the other way round.
  engine::testing::TestWorld tw_;
  engine::FakeServices fakes_{tw_.world()};
  engine::DesktopAdSettings settings_;
  engine::DesktopAds ads_;
  engine::ScriptedInputSource raw_;
  AdInputGate gate_{raw_};
  PauseProbe* probe_ = nullptr;
  AdOverlay* overlay_ = nullptr;
};

TEST_F(AdOverlayTest, AnInterstitialCoversTheAppUntilItsCloseControlIsUsed) {
  ads_.LoadInterstitial();
  Seconds(0.5);
  EXPECT_FALSE(overlay_->fullScreenPanel()->activeSelf());
  ads_.ShowInterstitial("Break");
  Frame();
  EXPECT_TRUE(overlay_->fullScreenPanel()->activeSelf());
  EXPECT_EQ(overlay_->titleText()->text(), "Advertisement");
  EXPECT_FALSE(overlay_->closeControl()->activeSelf()) << "not closable yet";
  EXPECT_EQ(probe_->heard, std::vector<bool>{true});
  // With the frame above this makes 81 frames, about 1.27 s, past the 1 s before closing is
  // allowed.
  Seconds(1.25);
  EXPECT_TRUE(overlay_->closeControl()->activeSelf());
  // A click beside the close control closes nothing and reaches nobody.
  raw_.Queue(engine::Time::frameCount(), engine::MouseButtonEvent{0, true, engine::Vector2(540, 960)});
  Frame();
  EXPECT_EQ(ads_.showing(), engine::AdKind::Interstitial);
  // The close control sits at the top right: 50 reference pixels in, at twice the reference size.
  raw_.Queue(engine::Time::frameCount(), engine::MouseButtonEvent{0, false, engine::Vector2(540, 960)});
  // On a 1080 x 1920 screen, 50 reference pixels at double size are 100, giving (1080 - 100, 1920
  // - 100). The release goes one frame earlier so that this counts as a new press.
  raw_.Queue(engine::Time::frameCount() + 1, engine::MouseButtonEvent{0, true, engine::Vector2(980, 1820)});
  Frame();
  Frame();
  EXPECT_EQ(ads_.showing(), engine::AdKind::None);
  // The service has already closed the ad; the panel is checked after one more frame.
  Frame();
  EXPECT_FALSE(overlay_->fullScreenPanel()->activeSelf());
  EXPECT_EQ(probe_->heard, (std::vector<bool>{true, false}));
}

TEST_F(AdOverlayTest, ARewardedVideoCountsDownToItsReward) {
  Seconds(0.5);
  ads_.ShowRewardedVideo("Continue");
  Frame();
  EXPECT_EQ(overlay_->titleText()->text(), "Rewarded video");
  EXPECT_EQ(overlay_->countdownText()->text(), "Reward in 2 s - close to skip");
  // The one-second wait set in the fixture does not hold back a rewarded video's close control.
  EXPECT_TRUE(overlay_->closeControl()->activeSelf()) << "a video can be skipped";
  Seconds(2);
  EXPECT_EQ(overlay_->countdownText()->text(), "Reward earned - close to collect");
}

TEST_F(AdOverlayTest, TheBannerShowsInItsStripOnceLoaded) {
  ads_.ShowBanner(engine::BannerPosition::Bottom);
  Frame();
  EXPECT_FALSE(overlay_->banner()->activeSelf());
  // The banner is asked for before it has loaded, and appears without a second request.
  Seconds(0.5);
  EXPECT_TRUE(overlay_->banner()->activeSelf());
  ads_.HideBanner();
  Frame();
  EXPECT_FALSE(overlay_->banner()->activeSelf());
}

// On a screen wider than the layout (a tablet), the strip still spans the screen's width.
TEST_F(AdOverlayTest, TheBannerStripSpansTheWholeWidth) {
  // Queued on the world's own input, because what the gate polls never gets there.
  tw_.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{768, 1024, 0});
  ads_.ShowBanner(engine::BannerPosition::Bottom);
  Seconds(0.5);
  ASSERT_TRUE(overlay_->banner()->activeSelf());
  const auto corners = overlay_->banner()->GetComponent<engine::RectTransform>()->GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 0, 0.5f);
  EXPECT_NEAR(corners[2].x, 768, 0.5f);
  EXPECT_NEAR(corners[0].y, 0, 0.5f);
}

TEST(AdInputGate, NothingReachesTheGameWhileAFullScreenAdShows) {
  engine::testing::TestWorld tw;
  engine::FakeServices fakes(tw.world());
  engine::ScriptedInputSource raw;
  raw.Queue(0, engine::KeyEvent{engine::KeyCode::Space, true});
  raw.Queue(0, engine::MouseButtonEvent{0, true, engine::Vector2(100, 200)});
  raw.Queue(0, engine::BackEvent{});
  AdInputGate gate(raw);

  engine::InputSnapshot open;
  gate.Poll(0, 1.0f / 64, open);
  EXPECT_TRUE(open.GetKeyDown(engine::KeyCode::Space)) << "no ad: the input passes";
  EXPECT_TRUE(gate.heldBackPresses().empty());

  // The fake has no loading time, so readiness is set by hand.
  fakes.ads.interstitialReady = true;
  fakes.ads.ShowInterstitial("Break");
  raw.Queue(1, engine::KeyEvent{engine::KeyCode::Space, true});
  raw.Queue(1, engine::MouseButtonEvent{0, false, engine::Vector2(100, 200)});
  raw.Queue(2, engine::MouseButtonEvent{0, true, engine::Vector2(100, 200)});
  raw.Queue(2, engine::BackEvent{});
  engine::InputSnapshot covered = open.NextFrame();
  gate.Poll(1, 1.0f / 64, covered);
  covered = covered.NextFrame();
  gate.Poll(2, 1.0f / 64, covered);
  EXPECT_FALSE(covered.GetKeyDown(engine::KeyCode::Space));
  EXPECT_FALSE(covered.GetMouseButtonDown(0));
  EXPECT_FALSE(covered.backPressed);
  // Only frame 2's press counts: frame 0's went through before the ad, and frame 1 brought a
  // release.
  ASSERT_EQ(gate.heldBackPresses().size(), 1u);
  EXPECT_EQ(gate.heldBackPresses()[0], engine::Vector2(100, 200));
  EXPECT_TRUE(gate.heldBackBack());
}

}  // namespace
}  // namespace app
