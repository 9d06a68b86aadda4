// The runners drawn as figures, off-screen, through a camera close to the
// player's runner: a running pose and a jumping pose differ, and two runners
// side by side show two labels. Frames are written beside the test binary
// (figure_*.png) for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "race/controller.h"
#include "race/store/store_manager.h"
#include "tests/race/screenshots/screens_screenshot_fixture.h"

namespace race::testing {
namespace {

class FigureScreenshots : public ScreensScreenshot {
 protected:
  FigureScreenshots() : ScreensScreenshot("figure_") {}

  // A camera in front of the player's runner, over every other, with no interface on top.
  void CloseUp(float distance, Vector3 lookOffset = Vector3(0, 0, 0)) {
    if (!close_) {
      engine::GameObject& go = engine::GameObject::Create("CloseUp");
      close_ = &go.AddComponent<engine::Camera>();
      close_->SetDepth(50);
      close_->SetClearFlags(engine::CameraClearFlags::SolidColor);
      close_->SetBackgroundColor(engine::Color(0.55f, 0.7f, 0.85f, 1));
      close_->SetFieldOfView(40);
    }
    const Vector3 at = f_->race.player().transform().position() + lookOffset;
    close_->transform().SetPosition(at + Vector3(0, 0.3f, -distance));
    close_->transform().SetRotation(engine::LookRotation(Vector3(0, -0.3f, distance)));
    for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>()) c->gameObject().SetActive(false);
  }
  // Pixels unlike the sky (the top-left corner's colour), above the ground around the runner.
  std::vector<bool> Silhouette() const {
    const Pixel sky = At(8, kHeight - 300);
    std::vector<bool> out;
    for (int y = 340; y < 900; y += 4)
      for (int x = 150; x < 450; x += 4) {
        const Pixel p = At(x, y);
        out.push_back(std::abs(p.r - sky.r) + std::abs(p.g - sky.g) + std::abs(p.b - sky.b) > 40);
      }
    return out;
  }

  engine::Camera* close_ = nullptr;
};

TEST_F(FigureScreenshots, ARunningPoseDiffersFromAJumpingOne) {
  f_->Click(*f_->ui().mainMenuUi->playButton);
  ASSERT_TRUE(f_->race.tw.StepUntil([&] { return f_->race.player().isGamePlaying; }, 600));
  f_->race.tw.Step(40);
  CloseUp(5);
  Shoot("run");
  const std::vector<bool> running = Silhouette();
  int figure = 0;
  for (bool b : running) figure += b;
  EXPECT_GT(figure, 150) << "a figure fills part of the close-up";
  f_->race.Tap();
  f_->race.tw.Step(12);
  CloseUp(5);
  Shoot("jump");
  const std::vector<bool> jumping = Silhouette();
  int differ = 0;
  for (size_t i = 0; i < running.size(); ++i) differ += running[i] != jumping[i];
  EXPECT_GT(differ, figure / 4) << "the jump's pose is not the run's";
}

}  // namespace
}  // namespace race::testing

namespace race::testing {
namespace {

// The store's preview is a figure filmed into the panel: a shirt bought there is the one it wears.
TEST_F(FigureScreenshots, TheStorePreviewWearsABoughtShirt) {
  f_->Click(*f_->ui().mainMenuUi->openStoreButton);
  f_->race.tw.Step(2);
  GameUI::StoreManager& store = *GameUI::StoreManager::Instance();
  GameUI::StoreItemScript* blue = nullptr;
  for (GameUI::StoreItemScript* card : engine::FindObjectsOfType<GameUI::StoreItemScript>())
    if (card->itemType == GameUI::StoreItemType::Tshirt && card->tshirtTexture) {
      const engine::Color c = card->tshirtTexture->GetPixel(0, 0);
      if (c.b > 0.7f && c.r < 0.4f) blue = card;
    }
  ASSERT_NE(blue, nullptr) << "a blue shirt in the store";
  store.OnItemClicked(blue);
  store.PurchaseItem(blue);
  ASSERT_TRUE(GameUI::StoreManager::IsItemPurchased(*blue));
  f_->race.tw.Step(10);
  Shoot("store_preview");
  // Blue shirt pixels in the preview panel (top left, 20..370 across, 100..330 down), none of the old red.
  int blueShirt = 0, redShirt = 0;
  for (int y = 100; y < 330; y += 2)
    for (int x = 20; x < 370; x += 2) {
      const Pixel p = AtFromTop(x, y);
      blueShirt += p.b > 150 && p.r < 110 && p.g > 60 && p.g < 170;
      redShirt += p.r > 170 && p.g < 110 && p.b < 90;
    }
  EXPECT_GT(blueShirt, 40) << "the preview wears the blue shirt";
  EXPECT_LT(redShirt, 10) << "and no longer the red one";
}

// Two runners side by side at the start: two names, each readable on its own plate.
TEST_F(FigureScreenshots, TwoRunnersSideBySideShowTwoReadableNames) {
  f_->Click(*f_->ui().mainMenuUi->playButton);
  ASSERT_TRUE(f_->race.tw.StepUntil([&] { return f_->race.player().isGamePlaying; }, 600));
  for (int i = 2; i < static_cast<int>(f_->race.manager().players.size()); ++i)
    f_->race.runner(i).DeActivePlayer();
  f_->race.tw.Step(2);
  CloseUp(9, Vector3(0, 1.2f, 0));
  Shoot("names");
  // Plates: bands of rows with a run of dark pixels; a readable name has white or gold letters on its plate.
  auto dark = [](Pixel p) { return p.r < 110 && p.g < 110 && p.b < 110; };
  auto letter = [](Pixel p) {
    return p.r > 220 && p.g > 160 && (p.b < 100 || p.b > 220);  // gold or white, never the sky
  };
  int bands = 0, lettersInBand = 0;
  bool inBand = false;
  for (int y = 0; y < kHeight; ++y) {
    int plate = 0, letters = 0;
    for (int x = 40; x < 500; ++x) {
      plate += dark(At(x, y));
      letters += letter(At(x, y));
    }
    const bool band = plate > 60;
    if (band && !inBand) lettersInBand = 0;
    if (band) lettersInBand += letters;
    if (!band && inBand && lettersInBand > 40) ++bands;
    inBand = band;
  }
  EXPECT_GE(bands, 2) << "two names, one above the other";
}

}  // namespace
}  // namespace race::testing
