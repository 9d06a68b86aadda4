// Every stored snake integer at 0, -1 and the limits of int: read, shown and
// added to within int's range (the sanitizer build catches any overflow), a
// best score below zero refused with a warning and left stored.

#include <algorithm>
#include <climits>
#include <string>

#include "engine/testing/stored_extremes.h"
#include "engine/ui/text.h"
#include "tests/snake/snake_world.h"

namespace {

using engine::testing::StoredExtreme;
using snake::testing::SnakeWorld;
namespace SG = GameFramework::SimpleGame;

class SnakeStoredExtremes : public ::testing::TestWithParam<StoredExtreme> {};

// The text the best-score labels on screen show, all of them alike; empty when none shows.
std::string BestLabel() {
  std::string shown;
  for (const SG::BestScoreCounter* counter : engine::FindObjectsOfType<SG::BestScoreCounter>())
    if (const engine::Text* text = counter->textComponent.get()) {
      if (!shown.empty() && shown != text->text()) return "labels differ";
      shown = text->text();
    }
  return shown;
}

TEST_P(SnakeStoredExtremes, ReadShownAndAddedToWithinIntsRange) {
  const StoredExtreme& planted = GetParam();
  SnakeWorld w({.adPlacements = false, .rateManager = true, .spawner = false});
  engine::testing::PlantStoredExtreme(w.tw.prefs(), planted);
  w.Start();
  const int v = planted.value;

  if (planted.key == "BestScore") {
    const int read = std::max(v, 0);
    EXPECT_EQ(SG::ScoreManager::BestScore(), read);
    // The cover shows a best only when there is one.
    EXPECT_EQ(BestLabel(), read > 0 ? "BEST " + std::to_string(read) : "");
    EXPECT_EQ(w.log.ContainsWarning("is not a score; read as 0"), v < 0);
    // The first play's opening 0 beats nothing: the stored value stays as it was.
    EXPECT_FALSE(w.Score().HighScoreBeaten());
    EXPECT_EQ(w.tw.prefs().GetInt("BestScore"), v);
    // One point scored, as a hit scores it.
    w.Score().AddScore(1);
    EXPECT_EQ(w.Score().HighScoreBeaten(), read < 1);
    EXPECT_EQ(w.tw.prefs().GetInt("BestScore"), std::max(read, 1));
    // A score at the limit stays there.
    w.Score().SetScore(INT_MAX);
    w.Score().AddScore(1);
    EXPECT_EQ(w.Score().Score(), INT_MAX);
    EXPECT_EQ(w.tw.prefs().GetInt("BestScore"), INT_MAX);
    if (read > 0) {
      EXPECT_EQ(BestLabel(), "BEST 2147483647");
    }
  } else {
    ASSERT_EQ(planted.key, "Money");
    EXPECT_EQ(SG::MoneyManager::Money(), v);
    SG::MoneyManager& money = *SG::MoneyManager::Instance();
    money.AddMoney(1);
    const int up = v == INT_MAX ? INT_MAX : v + 1;
    EXPECT_EQ(w.tw.prefs().GetInt("Money"), up);
    money.AddMoney(INT_MIN);
    EXPECT_EQ(w.tw.prefs().GetInt("Money"), std::max<long long>(static_cast<long long>(up) + INT_MIN, INT_MIN));
    money.AddMoney(INT_MIN);
    EXPECT_EQ(SG::MoneyManager::Money(), INT_MIN);
  }
  EXPECT_FALSE(w.log.ContainsError());
}

INSTANTIATE_TEST_SUITE_P(StoredKeys, SnakeStoredExtremes,
                         ::testing::ValuesIn(engine::testing::StoredIntExtremes({"BestScore", "Money"})),
                         engine::testing::StoredExtremeName);

TEST(SnakeCounts, ABlockOfTheLowestValueBurstsInsteadOfWrappingRound) {
  SnakeWorld w({.adPlacements = false, .rateManager = true, .spawner = false});
  w.Start();
  Vordle::Block& lowest = SnakeWorld::PlaceBlock(INT_MIN);
  lowest.Hit();
  EXPECT_TRUE(lowest.PoolInstanceIsDestroyed());
}

}  // namespace
