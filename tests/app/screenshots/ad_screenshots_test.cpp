// What a player sees of the simulated ad service and the shipped promotion
// list, drawn off-screen and read back as pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/ad_overlay.h"
#include "app/desktop.h"
#include "content/scenes/shell/shell_scenes.h"
#include "engine/render/image_codec.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/desktop_ads.h"
#include "engine/services/fake_services.h"
#include "engine/testing/headless_drivers.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_settings.h"

namespace app {
namespace {

struct Rgb {
  int r, g, b;
};

class AdScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::UseHeadlessDrivers();
    std::string error;
    front_ = FrontEnd::Open(true, false, error);
    if (!front_) GTEST_SKIP() << "no GL context here: " << error;
    tw_ = std::make_unique<engine::testing::TestWorld>();
    fakes_ = std::make_unique<engine::FakeServices>(tw_->world());
    tw_->input().Queue(0, front_->screenEvent());
  }
  void TearDown() override {
    shell::ClearGameSceneBuilders();
    MainAll::ResetRunState();
    shell::Settings() = {};
  }

  // Draws the world as it stands and reads the frame back, top row first.
  void Shoot(const char* name) {
    front_->Draw();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
    ASSERT_TRUE(front_->Screenshot(file.string()));
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = engine::DecodeImage(png, {});
    ASSERT_TRUE(image);
    image_ = std::move(*image);
  }
  Rgb At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image_.width) + static_cast<size_t>(x)) * 4;
    return {image_.rgba[i], image_.rgba[i + 1], image_.rgba[i + 2]};
  }
  // Whether any pixel of the box is within `tolerance` of `c`.
  bool Finds(Rgb c, int x0, int y0, int x1, int y1, int tolerance = 24) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb p = At(x, y);
        if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance && std::abs(p.b - c.b) <= tolerance)
          return true;
      }
    return false;
  }

  std::unique_ptr<FrontEnd> front_;
  std::unique_ptr<engine::testing::TestWorld> tw_;
  std::unique_ptr<engine::FakeServices> fakes_;
  engine::DecodedImage image_;
};

TEST_F(AdScreenshots, InterstitialAndRewardedVideoCoverTheScreen) {
  engine::DesktopAdSettings s;
  s.interstitialLoadSeconds = 0.25f;
  s.rewardedLoadSeconds = 0.25f;
  s.closableAfterSeconds = 0.5f;
  s.autoCloseSeconds = 0;
  engine::DesktopAds ads(s);
  engine::ServiceSet set = fakes_->set();
  set.ads = &ads;
  engine::Services::InstallForWorld(tw_->world(), set);
  AdOverlay::Create(nullptr);
  ads.Init("key");
  ads.LoadInterstitial();
  tw_->StepSeconds(0.5);
  ads.ShowInterstitial("Break");
  tw_->StepSeconds(1);
  Shoot("collection-interstitial.png");
  // The dark panel over everything, the creative in the middle, the red close control at the top right.
  const Rgb corner = At(20, 20);
  EXPECT_LT(corner.r + corner.g + corner.b, 90);
  const Rgb middle = At(270, 460);
  EXPECT_GT(middle.r, 200);
  EXPECT_GT(middle.g, 150);
  EXPECT_LT(middle.b, 90);
  EXPECT_TRUE(Finds({204, 51, 51}, 460, 20, 520, 80));
  EXPECT_TRUE(Finds({255, 255, 255}, 150, 100, 390, 190, 40)) << "the title is drawn";

  ads.Close();
  tw_->StepSeconds(0.5);
  ads.ShowRewardedVideo("Continue");
  tw_->StepSeconds(0.25);
  Shoot("collection-rewarded.png");
  EXPECT_GT(At(270, 460).r, 200);
  EXPECT_TRUE(Finds({217, 217, 230}, 60, 740, 480, 800, 40)) << "the countdown line is drawn";
}

TEST_F(AdScreenshots, TheHubShowsTheShippedPromotionInItsSlot) {
  MainAll::ResetRunState();
  shell::Settings() = {};
  shell::Settings().promotionListUrl = "promotions/list.txt";
  shell::RegisterShellScenes();
  engine::SceneManager::LoadScene(0);
  // The splash, the start-up loading screen, then the hub with the middle slot.
  ASSERT_TRUE(tw_->StepUntil([] { return engine::SceneManager::GetActiveScene().name == "MainMenuGame"; }, 64 * 12));
  // The first launch's privacy question answered: no pop-up over the hub.
  engine::GameObject* ok = engine::GameObject::Find("OKPricacy");
  ASSERT_TRUE(ok && ok->GetComponent<engine::Button>());
  ok->GetComponent<engine::Button>()->onClick.Invoke();
  tw_->StepSeconds(2);
  Shoot("collection-hub-promotion.png");
  // The shipped icon's red block, in the slot below the hub's buttons:
  // nothing else on the hub is red.
  bool red = false;
  for (int y = 640; y < 900 && !red; ++y)
    for (int x = 170; x < 370 && !red; ++x) {
      const Rgb p = At(x, y);
      red = p.r > 60 && p.r > 2 * p.g && p.r > 2 * p.b;
    }
  EXPECT_TRUE(red);
}

}  // namespace
}  // namespace app
