// Every integer the painting game keeps in the preferences, planted at 0,
// -1 and the limits of int: the level still starts, shows a sensible level
// number, is won and stores the next level without wrapping; points added
// at the limit stay there. The sanitizer build catches any overflow.

#include <gtest/gtest.h>

#include <climits>

#include "core/numeric.h"
#include "engine/testing/stored_extremes.h"
#include "engine/ui/text.h"
#include "painting/gems/points.h"
#include "tests/painting/painting_world.h"

namespace painting {
namespace {

using engine::testing::StoredExtreme;
using testing::PaintingWorld;

class PaintingStoredExtremes : public ::testing::TestWithParam<StoredExtreme> {};

std::string LevelLabel() {
  engine::GameObject* label = engine::GameObject::Find("CurrentLevel");
  engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : std::string();
}

TEST_P(PaintingStoredExtremes, TheLevelStartsIsWonAndStoresWithoutWrapping) {
  const StoredExtreme& extreme = GetParam();
  PaintingWorld w;
  engine::testing::PlantStoredExtreme(w.tw.prefs(), extreme);
  w.Start();
  ASSERT_NE(w.World(), nullptr);

  const bool levelKey = extreme.key == "CurrentLevel";
  const int played = levelKey ? std::max(0, extreme.value) : 0;
  EXPECT_EQ(w.World()->CurrentLevel(), played);
  EXPECT_EQ(LevelLabel(), "Level " + std::to_string(core::SaturatingAdd(played, 1)));
  EXPECT_EQ(w.log.ContainsWarning("Stored CurrentLevel"), levelKey && extreme.value < 0);

  w.World()->WinGame();
  w.tw.Step(2);
  EXPECT_TRUE(w.World()->IsGameWin());
  EXPECT_EQ(w.Account().CurrentLevel.Value(), core::SaturatingAdd(played, 1));

  GamePointsManager* points = GamePointsManager::GetInstance();
  ASSERT_NE(points, nullptr);
  const int before = points->ActualGamePoints();
  points->AddPoints(INT_MAX, GamePointsManager::EGamePointsType::Simple);
  EXPECT_EQ(points->ActualGamePoints(), core::SaturatingAdd(before, INT_MAX));
  EXPECT_GE(points->BestGamePoints(), points->ActualGamePoints());
}

INSTANTIATE_TEST_SUITE_P(
    EveryIntegerKey, PaintingStoredExtremes,
    ::testing::ValuesIn(engine::testing::StoredIntExtremes(
        {"CurrentLevel", "TotalScoreLevel", "BestGamePoints", "ThemesAttentionMarkerDisplayed", "RemovedAds", "IsSfxOn",
         "IsVibroOn", "IsDarkModeOn", "IsAndroidRated", "AttributionWaitLaunchPerformed"})),
    engine::testing::StoredExtremeName);

// The combo's points for a level at the limit stay at the limit.
TEST(PaintingComboAtTheLimit, PointsForTheLastLevelDoNotWrap) {
  PaintingWorld w;
  w.tw.prefs().SetInt("CurrentLevel", INT_MAX);
  w.Start();
  ComboManager* combo = ComboManager::GetInstance();
  ASSERT_NE(combo, nullptr);
  for (int i = 0; i < 3; ++i) combo->OnGoodHit(false, false);
  EXPECT_EQ(w.Account().ActualGamePoints.Value(), INT_MAX);
}

}  // namespace
}  // namespace painting
