/*
 * Drives interface and scene components through simulated time and inspects the result. Each test
 * builds its objects in a fresh TestWorld, sets the component fields, steps the world and then
 * reads alpha, sprites, scroll position or object state. The time scale is set through static
 * calls, which lets the tests tell components that follow game time from those that run while the
 * game is paused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/components/scene_components.h"
#include "core/components/screen_fader.h"
#include "core/components/ui_components.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace {

struct FaderScene {
  explicit FaderScene(engine::testing::TestWorld& tw) {
    object = &tw.Create("Fader");
    image = &object->AddComponent<engine::Image>();
    // The scope lives until the constructor returns, so target and FadeSpeed are both set before
    // it closes.
    engine::World::ConstructionScope scope(tw.world());
    fader = &object->AddComponent<ScreenFader>();
    fader->target = image;
    fader->FadeSpeed = 10;
  }
  engine::GameObject* object;
  engine::Image* image;
  ScreenFader* fader;
};

TEST(ScreenFaderTest, EachSceneStartsCoveredAndClearsInGameTime) {
  engine::testing::TestWorld tw;
  FaderScene scene(tw);
  engine::Ref<engine::GameObject> object(scene.object);
  tw.Step();
  // One step is 1/64 second, and alpha falls by the same amount, so this speed clears the screen
  // in one second.
  EXPECT_NEAR(scene.image->color().a, 1 - 1.0f / 64, 1e-5f);
  tw.StepSeconds(0.5);
  // Half a second is 32 more steps: 1 - 33/64 = 0.484375.
  EXPECT_NEAR(scene.fader->currentAlpha, 0.5f - 1.0f / 64, 1e-4f);
  tw.StepSeconds(0.6);
  // The total now exceeds one second; alpha must stop at exactly 0, and the fader then switches
  // its object off.
  EXPECT_EQ(scene.fader->currentAlpha, 0.0f);
  EXPECT_FALSE(object->activeSelf());
}

TEST(ScreenFaderTest, PausedGameStaysCovered) {
  engine::testing::TestWorld tw;
  FaderScene scene(tw);
  engine::Time::SetTimeScale(0);
  tw.StepSeconds(2);
  EXPECT_EQ(scene.fader->currentAlpha, 1.0f);
}

TEST(ScreenFaderTest, FadeInCoversThenAFadeOutStillClears) {
  engine::testing::TestWorld tw;
  FaderScene scene(tw);
  int covered = 0;
  scene.fader->onFadeIn.AddListener([&] { ++covered; });
  // Lets the opening fade finish first, so StartFadeIn has to work on an object that has already
  // been deactivated.
  tw.StepSeconds(1.2);
  scene.fader->StartFadeIn();
  tw.StepSeconds(1.2);
  EXPECT_EQ(covered, 1);
  EXPECT_EQ(scene.fader->currentAlpha, 1.0f);
  scene.fader->StartFadeOut();
  tw.StepSeconds(1.2);
  EXPECT_EQ(scene.fader->currentAlpha, 0.0f);
  EXPECT_FALSE(scene.object->activeSelf());
}

TEST(UToggleButtonTest, EveryWriteRaisesTheEventAndClicksToggle) {
  engine::testing::TestWorld tw;
  auto& go = tw.Create("Toggle");
  auto& button = go.AddComponent<engine::Button>();
  auto& image = go.AddComponent<engine::Image>();
  auto& toggle = go.AddComponent<UToggleButton>();
  toggle.button = &button;
  toggle.targetImage = &image;
  toggle.onSprite = std::make_shared<engine::Sprite>();
  toggle.offSprite = std::make_shared<engine::Sprite>();
  std::vector<bool> values;
  // Attached before the first step, so an event raised during start-up would show as an extra
  // entry in values.
  toggle.onValueChangedEvent.AddListener([&](bool v) { values.push_back(v); });
  tw.Step();
  EXPECT_EQ(image.sprite(), toggle.offSprite);
  // The toggle is already off; writing the same value still raises the event.
  toggle.SetIsOn(false);
  button.onClick.Invoke();
  EXPECT_EQ(values, (std::vector<bool>{false, true}));
  EXPECT_EQ(image.sprite(), toggle.onSprite);
}

TEST(ScrollToSelectedTest, CentresTheItemAndLeavesShortContentAlone) {
  engine::testing::TestWorld tw;
  auto& root = tw.Create("Canvas");
  root.AddComponent<engine::Canvas>();
  root.AddComponent<engine::RectTransform>();
  auto& view = engine::GameObject::Create("View", root.transform());
  auto& viewRect = view.AddComponent<engine::RectTransform>();
  viewRect.SetSizeDelta({100, 100});
  auto& contentObject = engine::GameObject::Create("Content", view.transform());
  auto& content = contentObject.AddComponent<engine::RectTransform>();
  content.SetSizeDelta({100, 300});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.SetContent(&content);
  auto& centre = view.AddComponent<ScrollToSelected>();

  auto& itemObject = tw.Create("Item");
  auto& item = itemObject.AddComponent<engine::RectTransform>();
  itemObject.transform().SetParent(&contentObject.transform(), false);
  itemObject.transform().SetLocalPosition({0, -50, 0});
  // A start value away from both ends makes the move visible.
  scroll.SetVerticalNormalizedPosition(0.3f);
  centre.CenterOnItem(&item, 0);
  EXPECT_EQ(centre.m_SelectedRectTransform.get(), &item);
  // (300 - (0 - -50) - 0) / (300 - 100) = 1.25, clamped to 1.
  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

  content.SetSizeDelta({100, 100});  // no taller than the view
  scroll.SetVerticalNormalizedPosition(0.3f);
  centre.CenterOnItem(&item, 0);
  // With both heights at 100 the divisor is 100 - 100 = 0. The assertion only demands that no NaN
  // comes out, not a particular position.
  const float v = scroll.verticalNormalizedPosition();
  EXPECT_FALSE(std::isnan(v));
  centre.CenterOnItem(nullptr, 0);  // nothing for no item
}

TEST(SceneComponentsTest, ProgressSpinnerAndSelfDestroy) {
  engine::testing::TestWorld tw;
  auto& bar = tw.Create("Bar");
  auto& rect = bar.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta({500, 40});
  auto& progress = bar.AddComponent<USlicedImageProgress>();
  progress.progressTransform = &rect;
  progress.SetFillAmount(0.25f);
  // A quarter of the width 500 is 125; the height stays at 40.
  EXPECT_EQ(rect.sizeDelta(), engine::Vector2(125, 40));
  EXPECT_FLOAT_EQ(progress.FillAmount(), 0.25f);

  auto& spinner = tw.Create("Spinner");
  spinner.AddComponent<Rotate>();
  engine::Time::SetTimeScale(0);
  tw.StepSeconds(0.5);
  // The spinner turns although the time scale is 0: 50 degrees backwards in half a second, read as
  // 360 - 50 = 310.
  EXPECT_NEAR(spinner.transform().localEulerAngles().z, 310, 0.01f);

  engine::Time::SetTimeScale(1);
  // The Ref turns false once its object is destroyed, so it can still be tested afterwards, unlike
  // a plain pointer.
  engine::Ref<engine::GameObject> doomed(&tw.Create("Doomed"));
  doomed->AddComponent<SelfDestroy>().time = 0.5f;
  tw.StepSeconds(0.45);
  EXPECT_TRUE(doomed);
  tw.StepSeconds(0.1);
  EXPECT_FALSE(doomed);
}

}  // namespace
