/*
 * Checks how coins are laid, collected, pooled and spun, how the camera's smoothing time follows
 * speed, and how themes, backgrounds and texture colours are chosen. The coin tests share a
 * fixture that holds a world and a manager with one coin template; a path is built first and then
 * handed to CreatePath. Race state outlives a single world, so the coin fixture clears it both
 * before and after each test.
 */
#include <gtest/gtest.h>

#include "core/data_storage.h"
#include "core/routines/basic_routine_handler.h"
#include "engine/anim/spline_container.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/testing/test_world.h"
#include "race/camera_follower.h"
#include "race/coin_manager.h"
#include "race/race_hooks.h"
#include "race/run_s2_game_manager.h"
#include "race/theme_manager.h"

namespace race {
namespace {

engine::PrefabPtr CoinPrefab() {
  return engine::MakePrefab("Coin", [](engine::GameObject& go) {
    engine::GameObject::Create("Gold", go.transform());
    go.AddComponent<Coin>();
  });
}

class CoinTest : public ::testing::Test {
 protected:
  CoinTest() {
    ClearRaceState();
    manager = &tw.Create("Coins").AddComponent<CoinManager>();
    manager->coinTemplates = {CoinPrefab()};
  }
  ~CoinTest() override { ClearRaceState(); }

  CoinPath& Path(float length, float spacing) {
    engine::GameObject& go = tw.Create("Path");
    go.AddComponent<engine::SplineContainer>(engine::Spline(std::vector<Vector3>{{0, 0, 0}, {length, 0, 0}}));
    CoinPath& path = go.AddComponent<CoinPath>();
    path.coinDisance = spacing;
    // Awake is run by hand, after the spline and the spacing are in place, so that CreatePath can
    // use the path without a world step in between.
    path.Awake();
    return path;
  }

  engine::testing::TestWorld tw{1.0 / 64.0};
  CoinManager* manager = nullptr;
};

TEST_F(CoinTest, CoinsSitEverySpacingButNotAtTheEnd) {
  manager->CreatePath(Path(10, 3));
  ASSERT_EQ(manager->activeCoins.size(), 4u);
  // The next coin would be at 12, past the end of a path 10 long.
  const float xs[] = {0, 3, 6, 9};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(manager->activeCoins[i]->transform().position().x, xs[i], 1e-3f);
}

TEST_F(CoinTest, NoSpacingOrNoLengthLaysNothing) {
  // A spacing of zero or less would never carry the next coin to the end of the path, so such a
  // path has to be refused.
  manager->CreatePath(Path(10, 0));
  manager->CreatePath(Path(10, -2));
  manager->CreatePath(Path(0, 2));
  EXPECT_TRUE(manager->activeCoins.empty());
}

TEST_F(CoinTest, PickUpAddsOneStoredGoldAndPoolsTheCoin) {
  engine::GameObject& m = tw.Create("Manager");
  m.AddComponent<BasicRoutineHandler>();
  RunS2GameManager& game = m.AddComponent<RunS2GameManager>();
  manager->CreatePath(Path(10, 3));
  // The plain pointer is taken first because pooling takes the coin out of the active list.
  Coin* coin = manager->activeCoins.front().get();
  coin->PoolCoin();
  // The second call must change nothing: one gold is added, not two, and the pool holds the coin
  // once.
  coin->PoolCoin();
  EXPECT_EQ(game.GoldCount(), 351);
  EXPECT_EQ(DataStorage().GetValue("PlayerGoldCount", 0), 351);
  EXPECT_EQ(manager->coinPool.size(), 1u);
  // The pool serves the next path before any new coin is made.
  manager->CreateLevelCoins();
  EXPECT_EQ(manager->coinPool.size(), 0u);
  // Four coins, not seven: the three still lying from the first path are not left beside a new
  // set.
  EXPECT_EQ(manager->activeCoins.size(), 4u);
}

TEST_F(CoinTest, CoinsSpinInStep) {
  manager->CreatePath(Path(10, 5));
  // 32 steps are half a second, so the expected 60 degrees mean a turn of 120 degrees a second.
  tw.Step(32);
  for (auto& c : manager->activeCoins)
    EXPECT_NEAR(c->goldTransform->transform().localEulerAngles().y, 60, 0.01f);
}

TEST(RaceCamera, SmoothingFollowsTheSpeed) {
  engine::testing::TestWorld tw;
  CameraFollower& cam = tw.Create("Camera").AddComponent<CameraFollower>();
  cam.speed = 0.2f;
  const struct {
    float multiplier, time;
  } cases[] = {{1, 0.2f}, {2, 0.1f}, {4, 0.1f}, {0.5f, 0.3f}, {0.8f, 0.25f}, {0, 0.3f}};
  // The time is speed / multiplier, held between 0.1 and 0.3. So 0.2 / 0.8 = 0.25 passes through,
  // 0.2 / 4 = 0.05 is raised to 0.1 and 0.2 / 0.5 = 0.4 is cut to 0.3; a multiplier of zero gets
  // the longest time.
  for (const auto& c : cases) EXPECT_FLOAT_EQ(cam.SmoothTime(c.multiplier), c.time) << c.multiplier;
}

TEST(RaceThemes, ThemesTakeTurnsAndEmptyListsAreRefused) {
  engine::testing::TestWorld tw;
  ClearRaceState();
  ThemeManager& themes = tw.Create("Themes").AddComponent<ThemeManager>();
  themes.ChangeNewTheme();  // no themes: a warning, nothing else
  EXPECT_EQ(themes.themeIndex, 0);
  themes.newGroundMaterial = engine::Material::Create();
  const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (const auto& c : colours) {
    LevelNewTheme t;
    t.groundColor = c;
    themes.newThemes.push_back(t);
  }
  // The refused call used up no turn, so the first theme comes first, and the fourth call wraps
  // round to it.
  const int expected[] = {0, 1, 2, 0};
  for (int i : expected) {
    themes.ChangeNewTheme();
    EXPECT_EQ(themes.newGroundMaterial->color(), colours[i]);
  }
  ClearRaceState();
}

TEST(RaceThemes, BackgroundTypes) {
  engine::testing::TestWorld tw;
  ThemeManager& themes = tw.Create("Themes").AddComponent<ThemeManager>();
  themes.bgPlaneTileTexture = &tw.Create("Tile");
  themes.bgPlaneOneColor = &tw.Create("One");
  themes.bgPlaneGradinet = &tw.Create("Gradient");
  for (int type = 0; type < 3; ++type) {
    themes.ChangeBackgroundType(type);
    EXPECT_EQ(themes.bgPlaneTileTexture->activeSelf(), type == 0);
    EXPECT_EQ(themes.bgPlaneOneColor->activeSelf(), type == 1);
    EXPECT_EQ(themes.bgPlaneGradinet->activeSelf(), type == 2);
  }
  // A type outside 0 to 2 switches to a random background, so the test can only ask that exactly
  // one plane is showing.
  themes.ChangeBackgroundType(5);
  EXPECT_TRUE(themes.randomBG);
  EXPECT_EQ(themes.bgPlaneTileTexture->activeSelf() + themes.bgPlaneOneColor->activeSelf() +
                themes.bgPlaneGradinet->activeSelf(),
            1);
}

TEST(RaceThemes, ColourTableFallsBackToRed) {
  MaterialColorPair table;
  auto blue = engine::Texture2D::Create(2, 2);
  table.colors.push_back({blue, engine::Color(0, 0, 1, 1)});
  EXPECT_EQ(table.GetColorOfTexture(blue), engine::Color(0, 0, 1, 1));
  // Another texture of the same size is still a stranger: the match is on the texture object
  // itself.
  EXPECT_EQ(table.GetColorOfTexture(engine::Texture2D::Create(2, 2)), engine::Color(1, 0, 0, 1));
  EXPECT_EQ(table.GetColorOfTexture(nullptr), engine::Color(1, 0, 0, 1));
}

}  // namespace
}  // namespace race
