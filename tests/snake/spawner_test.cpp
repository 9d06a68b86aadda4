// The spawner's rules over several seeds and thousands of lines: the scripted
// opening, no adjacent blocks, a way through every barrage, values in range,
// bars only where they belong; and items recycled below the view.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/scenes/snake/snake_panels.h"
#include "engine/render/camera.h"
#include "tests/snake/snake_world.h"

namespace {

using Vordle::SpawnedCell;
using snake::testing::SnakeWorld;

struct Line {
  std::vector<SpawnedCell> blocks, pickups, bars;
};

std::map<int, Line> Generate(SnakeWorld& w, int seed, int lines, int ballCount) {
  Vordle::Spawner& spawner = *Vordle::Spawner::Instance();
  spawner.createItems = false;
  std::map<int, Line> out;
  spawner.onSpawned = [&](const SpawnedCell& c) {
    Line& l = out[c.line];
    (c.kind == SpawnedCell::Kind::Block ? l.blocks : c.kind == SpawnedCell::Kind::Pickup ? l.pickups : l.bars)
        .push_back(c);
  };
  engine::Random::InitState(seed);
  // Reset as a load does, with a snake of that many balls, then lay the lines out by hand.
  w.Snake().startBallCount = ballCount;
  w.Game().restartMode = GameFramework::EGameRestartMode::ManagedRestart;
  w.Game().LoadGame();
  EXPECT_EQ(w.Snake().BallCount(), ballCount);
  out.clear();
  while (spawner.CurrentLine() < lines) spawner.SpawnNextLine();
  spawner.onSpawned = nullptr;
  return out;
}

TEST(Spawner, OpeningWithFiveBalls) {
  for (int seed : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(seed);
    SnakeWorld w;
    w.Start();
    const auto lines = Generate(w, seed, 12, 5);
    int pickups = 0;
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < 5; ++i) {
      const auto it = lines.find(i);
      if (it == lines.end()) continue;
      EXPECT_TRUE(it->second.blocks.empty());
      EXPECT_TRUE(it->second.bars.empty());
      for (const auto& p : it->second.pickups) cells.insert({p.line, p.column});
      pickups += static_cast<int>(it->second.pickups.size());
    }
    EXPECT_EQ(pickups, 3);
    EXPECT_EQ(cells.size(), 3u);
    // The first barrage: five blocks capped at trunc(0.5 x 5) = 2, no bars.
    ASSERT_TRUE(lines.contains(5));
    EXPECT_EQ(lines.at(5).blocks.size(), 5u);
    for (const auto& b : lines.at(5).blocks) EXPECT_TRUE(b.value == 1 || b.value == 2);
    EXPECT_TRUE(lines.at(5).bars.empty());
    // Three empty lines and an empty block line.
    for (int i = 6; i <= 9; ++i) EXPECT_FALSE(lines.contains(i)) << i;
  }
}

TEST(Spawner, RulesHoldOverThousandsOfLines) {
  for (int seed : {11, 12, 13, 14, 15}) {
    for (int balls : {1, 3, 8, 30}) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << ", balls " << balls);
      SnakeWorld w;
      w.Start();
      const auto lines = Generate(w, seed, 3000, balls);
      int barrages = 0;
      for (const auto& [index, line] : lines) {
        for (const auto& b : line.blocks) {
          EXPECT_GE(b.value, 1);
          EXPECT_LE(b.value, 20);
        }
        for (const auto& p : line.pickups) {
          EXPECT_GE(p.value, 1);
          EXPECT_LE(p.value, 5);
        }
        for (const auto& bar : line.bars) {
          EXPECT_LT(bar.column, 4);
          EXPECT_TRUE(bar.height == 2 || bar.height == 4 || bar.height == 6) << bar.height;
          EXPECT_GE(index, 10);
        }
        std::set<int> columns;
        for (const auto& b : line.blocks) columns.insert(b.column);
        // A barrage has a block in every column but a capped one that may stay empty.
        const bool barrage = line.blocks.size() >= 4;
        if (line.blocks.size() == 5) ++barrages;
        if (!barrage) {
          // No two blocks side by side, and a way through.
          for (int c : columns) EXPECT_FALSE(columns.contains(c + 1)) << "line " << index;
          EXPECT_LE(columns.size(), 3u);
        } else {
          int cheapest = 99;
          for (int c = 0; c < 5; ++c)
            if (!columns.contains(c)) cheapest = 0;
          for (const auto& b : line.blocks) cheapest = std::min(cheapest, b.value);
          EXPECT_LE(cheapest, std::max(0, balls / 2)) << "barrage at line " << index;
        }
      }
      if (balls >= 2) {
        EXPECT_GT(barrages, 100);
      }
    }
  }
}

TEST(Spawner, CapsBelowOneLeaveTheCellEmpty) {
  SnakeWorld w;
  w.Start();
  const auto lines = Generate(w, 7, 12, 1);
  // With one ball the first barrage's cap is trunc(0.5) = 0: no blocks at all.
  EXPECT_FALSE(lines.contains(5) && !lines.at(5).blocks.empty());
}

TEST(Spawner, AFrameThatRisesFarSpawnsEveryLineInOrder) {
  SnakeWorld w;
  w.Start();
  Vordle::Spawner& spawner = *Vordle::Spawner::Instance();
  std::vector<int> order;
  spawner.onSpawned = [&](const SpawnedCell& c) { order.push_back(c.line); };
  const int before = spawner.CurrentLine();
  spawner.transform().SetPosition(spawner.transform().position() + engine::Vector3(0, 20, 0));
  w.tw.Step();
  spawner.onSpawned = nullptr;
  // Every line whose bottom the view's top has reached, and not one more.
  EXPECT_GT(spawner.CurrentLine(), before + 8);
  EXPECT_LE(spawner.LineBottom(spawner.CurrentLine() - 1), spawner.Top());
  EXPECT_GT(spawner.LineBottom(spawner.CurrentLine()), spawner.Top());
  EXPECT_EQ(order.front(), before);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST(Spawner, ItemsBelowTheViewAndAtTheEndOfAPlayGoBackToTheirPools) {
  SnakeWorld w;
  w.Start();
  auto& blocks = *Vordle::BlockFactory::Instance();
  Vordle::Block& low = *blocks.CreateBlock();
  low.SetValue(3);
  low.transform().SetPosition({0, Vordle::Spawner::Instance()->Bottom() - 1.0f, 0});
  Vordle::Block& visible = *blocks.CreateBlock();
  visible.SetValue(3);
  visible.transform().SetPosition({0, 0, 0});
  w.tw.Step(3);  // at least one physics step
  EXPECT_TRUE(low.PoolInstanceIsDestroyed());
  EXPECT_FALSE(visible.PoolInstanceIsDestroyed());
  w.Game().restartMode = GameFramework::EGameRestartMode::ManagedRestart;
  w.Game().Restart();
  EXPECT_TRUE(visible.PoolInstanceIsDestroyed());
  EXPECT_EQ(static_cast<int>(blocks.freeCount()), blocks.size);
}

TEST(Spawner, TheWindowFollowsTheCamerasRealView) {
  SnakeWorld w;
  w.Start();
  const Vordle::Spawner& spawner = *Vordle::Spawner::Instance();
  const engine::Camera& camera = *engine::Camera::main();
  // 1080 x 2340: the view ends at the top bar and above the banner strip,
  // both scaled with the interface (by 2 from 540 x 960: the narrower side's scale).
  w.Send(engine::ScreenEvent{1080, 2340, 0});
  w.tw.Step(2);
  const float scale = std::min(1080.0f / 540.0f, 2340.0f / 960.0f);
  const engine::Rect view = camera.pixelRect();
  EXPECT_NEAR(view.yMin(), snake::kBannerStripHeight * scale, 0.5f);
  EXPECT_NEAR(view.yMax(), 2340 - snake::kTopBarHeight * scale, 0.5f);
  EXPECT_NEAR(view.width, 1080, 0.5f);
  // The fixed world width of 10.8 across the view's 1080 pixels.
  const float half = 10.8f * 0.5f * view.height / view.width;
  EXPECT_NEAR(camera.orthographicSize(), half, 1e-3f);
  EXPECT_NEAR(spawner.Top() - spawner.transform().position().y, half, 1e-3f);
  EXPECT_NEAR(spawner.transform().position().y - spawner.Bottom(), half, 1e-3f);
}

}  // namespace
