// The small services around the painting: gems taken along the slide,
// points and combos, haptic pulses, the squash spring, praise texts, the
// test menu's level field, the camera distance and the maze builder.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "painting/flow/player_account.h"
#include "painting/gems/gems.h"
#include "painting/haptics/haptic_feedback.h"
#include "painting/gems/points.h"
#include "painting/maze/maze_generator.h"
#include "painting/play/grid_camera.h"
#include "painting/play/piece_views.h"
#include "painting/screens/level_screens.h"

namespace painting {

namespace {

// Tests each small service on its own, without loading the painting scene. Those that need objects
// or frames get a bare TestWorld, while pitch, praise, level parsing and camera distance are
// called directly as plain functions. Results are read from event listeners, from the fake
// device's record of haptics, or from public fields. Several services are reached through statics,
// so the tests that touch haptics or the time scale put them back for whatever runs next.
TEST(Gems, ASlideCrossingSeveralTilesInOneStepTakesEveryGemOnItsPath) {
  engine::testing::TestWorld tw;
  engine::FakeServices fakes(tw.world());
  std::vector<Gem*> gems;
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) {
    engine::GameObject& g = tw.Create("Gem");
    g.SetTag(Gem::kTag);
    g.transform().SetPosition({x, 0, x == 4.0f ? 2.0f : 0.0f});  // the last one stands off the path
    gems.push_back(&g.AddComponent<Gem>());
  }
  std::vector<int> order;
  // Each listener records its gem's index, so the list shows the order of collection as well as
  // the count.
  for (int i = 0; i < 4; ++i) gems[static_cast<size_t>(i)]->onCollectedEvent.AddListener([&order, i] { order.push_back(i); });
  engine::GameObject& piece = tw.Create("Piece");
  GemCollector& collector = piece.AddComponent<GemCollector>();
  tw.Step();
  // One physics step's worth of travel: 5 units, far more than a gem's width.
  collector.Sweep({0, 0, 0}, {5, 0, 0});
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << "nearest first, none missed, the one off the path left";
  EXPECT_EQ(collector.totalGemCollectedInLevels(), 3);
  // The same path again must add nothing, or a piece sliding back over its track would be paid
  // twice.
  collector.Sweep({0, 0, 0}, {5, 0, 0});
  EXPECT_EQ(collector.totalGemCollectedInLevels(), 3) << "a gem is taken once";
}

TEST(Gems, EachGemOfALevelSoundsHigher) {
  Gem gem;
  // The argument counts the gems already taken, so 0 is the first gem at normal pitch and 2 is the
  // third, raised by 0.1.
  EXPECT_FLOAT_EQ(gem.PitchFor(0), 1.0f);
  EXPECT_FLOAT_EQ(gem.PitchFor(2), 1.1f) << "the third gem";
}

// A world with fake services and a player account. The members are built in the order written and
// before the constructor body runs, so the account is created when the world and the fakes already
// stand.
struct AccountWorld {
  AccountWorld() {
    HapticFeedbackHelper::Reset();
    account = PlayerAccount::GetOrCreateInstance();
  }
  // The destructor body runs before the members go, so the static haptic state is reset while the
  // world still exists, and the next test doesn't inherit it.
  ~AccountWorld() { HapticFeedbackHelper::Reset(); }
  engine::testing::TestWorld tw;
  engine::FakeServices fakes{tw.world()};
  PlayerAccount* account = nullptr;
};

TEST(Haptics, LightIsTheVirtualKeyHeavyTheLongPressAndNoneWhenSwitchedOff) {
  AccountWorld w;
  HapticFeedbackHelper::DoLight();
  HapticFeedbackHelper::DoHeavy();
  HapticFeedbackHelper::DoMedium();
  // Medium and heavy share one pulse, which is why LongPress appears twice for three calls.
  EXPECT_EQ(w.fakes.device.haptics, (std::vector<engine::HapticFeedback>{engine::HapticFeedback::VirtualKey,
                                                                         engine::HapticFeedback::LongPress,
                                                                         engine::HapticFeedback::LongPress}));
  w.account->IsVibroOn.SetValue(false);
  HapticFeedbackHelper::DoLight();
  HapticFeedbackHelper::DoHeavy();
  // The count stays at 3: the setting is read at each pulse, so switching it off works at once.
  EXPECT_EQ(w.fakes.device.haptics.size(), 3u);
}

TEST(Points, CombosTurnHitsIntoPointsByLevel) {
  AccountWorld w;
  engine::GameObject& o = w.tw.Create("Points");
  GamePointsManager& points = o.AddComponent<GamePointsManager>();
  ComboManager& combo = o.AddComponent<ComboManager>();
  std::vector<std::pair<int, GamePointsManager::EGamePointsType>> added;
  // The listener is added before the first hit, because the test compares the full sequence of
  // changes.
  points.OnGamePointsChangedEvent.AddListener([&](int p, GamePointsManager::EGamePointsType t) { added.emplace_back(p, t); });
  // No level flow here: the level index reads as 0, so the table is for level 1 (x 1).
  combo.OnGoodHit(false, false);
  combo.OnGoodHit(false, false);
  combo.OnGoodHit(false, false);
  combo.OnGoodHit(false, false);
  combo.OnGoodHit(true, false);
  combo.OnGoodHit(false, true);
  using T = GamePointsManager::EGamePointsType;
  // The first two plain hits pay 1 each, and from the third on the combo pays 2, then 3. The two
  // flagged hits pay 10 and 20 as fever. The sum is 1+1+2+3+10+20 = 37.
  EXPECT_EQ(added, (std::vector<std::pair<int, T>>{{1, T::Simple}, {1, T::Simple}, {2, T::Combo}, {3, T::Combo},
                                                   {10, T::Fever}, {20, T::Fever}}));
  EXPECT_EQ(points.ActualGamePoints(), 37);
  EXPECT_EQ(points.BestGamePoints(), 37);
  points.OnLevelEnd(false);
  EXPECT_EQ(points.ActualGamePoints(), 0) << "a failed level resets the points";
  EXPECT_EQ(points.BestGamePoints(), 37) << "and keeps the best";
  // The reset is announced too, as 0 points of type None, so a listener must not take every event
  // for a gain.
  EXPECT_EQ(added.back(), std::make_pair(0, T::None));
}

TEST(SquashSpring, AFrameWithoutTimeLeavesTheSpringAsItWas) {
  SquashSpring spring;
  spring.VelocityStretch = 0.01f;
  spring.Step(40, 1.0f / 60);
  const float squash = spring._squash;
  // The spring keeps its state between frames, so one infinite or NaN value would stay in it. A
  // step of zero or negative time must therefore change nothing at all.
  spring.Step(40, 0);
  spring.Step(40, -1);
  EXPECT_TRUE(std::isfinite(spring._squash));
  EXPECT_FLOAT_EQ(spring._squash, squash);
}

TEST(SquashSpring, PausedTimeDoesNotPoisonTheBall) {
  engine::testing::TestWorld tw;
  engine::GameObject& ball = tw.Create("Ball");
  engine::GameObject& mesh = tw.Create("Mesh");
  SquashAndStretch& squash = ball.AddComponent<SquashAndStretch>();
  squash.scaleTarget = &mesh.transform();
  squash.spring.VelocityStretch = 0.01f;
  tw.Step();
  engine::Time::SetTimeScale(0);
  // The ball moves one unit per frame while no game time passes, so any speed taken from distance
  // over time would divide by zero.
  for (int i = 0; i < 5; ++i) {
    ball.transform().SetPosition({static_cast<float>(i), 0, 0});
    tw.Step();
  }
  // The time scale is static, so it is restored here, and the three frames after it show whether
  // the spring came out of the pause with usable values.
  engine::Time::SetTimeScale(1);
  tw.Step(3);
  const engine::Vector3 s = mesh.transform().localScale();
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z));
  EXPECT_TRUE(std::isfinite(squash.spring._squash));
}

TEST(Praise, MessagesByComboLength) {
  const UPerfect perfect;
  // Below 3 there is no praise, 3 to 8 each have a text, and beyond that the fallback shows the
  // length plus one: 9 gives x10 and 12 gives x13.
  const struct {
    int n;
    const char* text;
  } cases[] = {{2, ""},        {3, "COOL!"},      {4, "GREAT!"},          {5, "WOW!"},          {6, "NICE!"},
               {7, "AMAZING!"}, {8, "FANTASTIC!"}, {9, "x10 OMG!"}, {12, "x13 OMG!"}};
  for (const auto& c : cases) EXPECT_EQ(UPerfect::MessageFor(c.n, perfect.Messages, perfect.OutOfRangeMessage), c.text) << c.n;
}

TEST(TestMenu, TypedLevelIsStoredZeroBasedAndClamped) {
  const struct {
    const char* typed;
    // The player types a level counted from 1, and the stored value is one less but not below 0.
    // Outer spaces are allowed. Text that isn't a whole number gives no value, so 3.5 is refused
    // and not cut to 3.
    std::optional<int> stored;
  } cases[] = {{"5", 4}, {"1", 0}, {"0", 0}, {"-3", 0}, {" 12 ", 11}, {"abc", std::nullopt}, {"", std::nullopt}, {"3.5", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(UTestMenu::StoredLevelFor(c.typed), c.stored) << c.typed;
}

TEST(CameraFraming, DistanceGrowsWithTheBoard) {
  // The longer side alone doesn't decide: 20 x 15 and 10 x 20 both have a side of 20, yet stand at
  // 70 and 60.
  EXPECT_FLOAT_EQ(GridCameraController::CameraDistance(20, 15, 1), 70);
  EXPECT_FLOAT_EQ(GridCameraController::CameraDistance(6, 8, 1), 35);
  EXPECT_FLOAT_EQ(GridCameraController::CameraDistance(10, 20, 1), 60);
}

TEST(Maze, ThreeByThreeCarvesOnlyItsCentre) {
  engine::testing::TestWorld tw;
  engine::ScopedLogCapture log;
  MazeGenerator& maze = tw.Create("Maze").AddComponent<MazeGenerator>();
  maze.width = 3;
  maze.height = 3;
  maze.buildCubes = false;
  // The sizes are set before this step because the maze is built during it. In a 3 x 3 grid only
  // (1, 1) lies off the border, so it is the single open cell.
  tw.Step();
  EXPECT_EQ(maze.MazeString, "XXX\nX0X\nXXX\n");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Maze Generated ..."));
  EXPECT_EQ(MazeGenerator::Instance(), &maze);
}

TEST(Maze, CarvedCellsAreConnectedAndTheBorderStaysWall) {
  engine::testing::TestWorld tw;
  for (int seed = 0; seed < 20; ++seed) {
    MazeGenerator& maze = tw.Create("Maze").AddComponent<MazeGenerator>();
    maze.width = 15;
    maze.height = 11;
    maze.buildCubes = false;
    // A fixed seed makes a failure repeatable, and the final message names it.
    maze.SetSeed(seed);
    ASSERT_TRUE(maze.MakeBlocks());
    for (int x = 0; x < 15; ++x) EXPECT_TRUE(maze.Maze[static_cast<size_t>(x)][0] == 1 && maze.Maze[static_cast<size_t>(x)][10] == 1);
    for (int y = 0; y < 11; ++y) EXPECT_TRUE(maze.Maze[0][static_cast<size_t>(y)] == 1 && maze.Maze[14][static_cast<size_t>(y)] == 1);
    // A flood fill from (1, 1) over open cells. If it reaches as many cells as pathMazes holds, no
    // carved cell is cut off from the rest.
    std::set<std::pair<int, int>> seen{{1, 1}};
    std::vector<std::pair<int, int>> open{{1, 1}};
    while (!open.empty()) {
      auto [x, y] = open.back();
      open.pop_back();
      for (auto [dx, dy] : {std::pair{0, 1}, std::pair{0, -1}, std::pair{1, 0}, std::pair{-1, 0}}) {
        const int nx = x + dx, ny = y + dy;
        // The neighbour needs no range check, since the solid border keeps the fill inside the
        // grid. The insert succeeds once per cell, so the loop ends.
        if (maze.Maze[static_cast<size_t>(nx)][static_cast<size_t>(ny)] == 0 && seen.insert({nx, ny}).second) open.push_back({nx, ny});
      }
    }
    EXPECT_EQ(seen.size(), maze.pathMazes.size()) << "seed " << seed;
  }
}

TEST(Maze, TooSmallGridIsRefused) {
  engine::testing::TestWorld tw;
  engine::ScopedLogCapture log;
  MazeGenerator& maze = tw.Create("Maze").AddComponent<MazeGenerator>();
  maze.width = 2;
  maze.height = 5;
  maze.buildCubes = false;
  // A width of 2 is all border with no cell left to carve, so the build reports failure and logs
  // the reason.
  EXPECT_FALSE(maze.MakeBlocks());
  EXPECT_TRUE(log.ContainsError("Width and Height must be greater than 2 to make a maze"));
}

}  // namespace

}  // namespace painting
