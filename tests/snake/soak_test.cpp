// Five simulated minutes of play with a steering bot: no error, a bounded
// number of live items (no leak), the score rises, one continue per play,
// and the best score is stored.

#include <algorithm>

#include "tests/snake/snake_world.h"

namespace {

using snake::testing::SnakeWorld;

// The column of the next line above the head that costs least: an empty one, else the smallest block.
float BotTargetX() {
  const Vordle::Ball* head = Vordle::BallSnake::Instance()->MainBall();
  if (!head) return 0;
  const engine::Vector3 h = head->transform().position();
  float nearest = 1e9f;
  std::array<int, 5> cost{};
  for (const Vordle::Block* b : engine::GameObject::Find("World")->GetComponentsInChildren<Vordle::Block>()) {
    const engine::Vector3 p = b->transform().position();
    if (p.y < h.y || p.y - h.y > nearest + 0.5f) continue;
    if (p.y - h.y < nearest - 0.5f) {
      nearest = p.y - h.y;
      cost.fill(0);
    }
    const int c = static_cast<int>(std::lround((p.x + 4) / 2));
    if (c >= 0 && c < 5) cost[static_cast<size_t>(c)] = b->Value();
  }
  int best = 2;
  for (int c = 0; c < 5; ++c)
    if (cost[static_cast<size_t>(c)] < cost[static_cast<size_t>(best)] ||
        (cost[static_cast<size_t>(c)] == cost[static_cast<size_t>(best)] && std::abs(c - 2) < std::abs(best - 2)))
      best = c;
  return -4.0f + 2.0f * static_cast<float>(best);
}

TEST(SnakeSoak, FiveMinutesWithASteeringBot) {
  SnakeWorld w({.adPlacements = false});
  w.Start();
  const double frame = 1.0 / 64;
  const int frames = static_cast<int>(5 * 60 / frame);
  int bestScore = 0, plays = 1, continues = 0, maxLive = 0;
  engine::KeyCode held = engine::KeyCode::None;
  bool stuck = false;
  float lastY = -1e9f;
  auto hold = [&](engine::KeyCode key) {
    if (key == held) return;
    if (held != engine::KeyCode::None) w.Key(held, false);
    if (key != engine::KeyCode::None) w.Key(key, true);
    held = key;
  };
  for (int i = 0; i < frames; ++i) {
    GameFramework::Game& game = w.Game();
    auto& cont = w.Continue();
    if (game.State() == GameFramework::EGameState::Cover) {
      SnakeWorld::Tap();
    } else if (game.IsGameOver()) {
      hold(engine::KeyCode::None);
      if (cont.CountdownInProgress()) {
        EXPECT_EQ(cont.ContinueUsedThisPlay(), 0);
        cont.AskForContinue();
        ++continues;
      } else if (game.CanRestart()) {
        bestScore = std::max(bestScore, w.Score().Score());
        SnakeWorld::Tap();
        ++plays;
      }
    } else if (const Vordle::Ball* head = Vordle::BallSnake::Instance()->MainBall()) {
      // Pinned on a bar's corner (as a player pressing sideways would be): back to the middle of a column.
      const engine::Vector3 p = head->transform().position();
      if (i % 32 == 0) {
        stuck = p.y - lastY < 0.1f;
        lastY = p.y;
      }
      const float target = stuck ? std::round((p.x + 4) / 2) * 2 - 4 : BotTargetX();
      const float dx = target - p.x;
      hold(dx > 0.3f ? engine::KeyCode::RightArrow : dx < -0.3f ? engine::KeyCode::LeftArrow : engine::KeyCode::None);
    }
    w.tw.Step();
    if (i % 64 == 0) {
      // Live (not pooled) blocks, pickups and bars.
      const int live =
          static_cast<int>(engine::GameObject::Find("World")->GetComponentsInChildren<Vordle::SpawnItem>().size());
      maxLive = std::max(maxLive, live);
    }
  }
  bestScore = std::max(bestScore, w.Score().Score());
  EXPECT_FALSE(w.log.ContainsError());
  EXPECT_GT(bestScore, 20);
  EXPECT_EQ(w.tw.prefs().GetInt("BestScore"), bestScore);
  EXPECT_LT(maxLive, 120);
  EXPECT_LE(continues, plays);
  RecordProperty("plays", plays);
  RecordProperty("bestScore", bestScore);
  std::printf("plays %d, continues %d, best %d, most live items %d\n", plays, continues, bestScore, maxLive);
}

}  // namespace
