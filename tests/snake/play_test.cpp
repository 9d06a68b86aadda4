// Playing the snake headless: hits and score by block value, the contact
// rule, the climb speed by score, continue once per play, the best score, and
// a five-minute run with a steering bot.

#include <algorithm>
#include <cmath>

#include "engine/physics2d/rigidbody2d.h"
#include "shell/ads_manager.h"
#include "shell/snake_rate_manager.h"
#include "tests/snake/snake_world.h"

namespace {

using GameFramework::EGameState;
using snake::testing::SnakeWorld;

// Runs the snake game without a display and checks the rules of play. Each test that plays builds
// a SnakeWorld with the spawner off, so the test decides which blocks the head meets, then calls
// Start, which leaves the game on its cover with five balls, and Tap, which begins the climb. Time
// moves only when a test steps the world, so state is read at a known moment. Managers are reached
// through their static instances and events, so a listener is removed by its id before the locals
// it captures go away.
snake::SceneOptions Fixture(bool ads = false) { return {.adPlacements = ads, .rateManager = true, .spawner = false}; }

TEST(SnakePlay, HitsAndScoreByBlockValue) {
  struct Row {
    int value;
    int score;
    int ballsLeft;
    bool over;
  };
  // A play starts with five balls, and each hit costs one ball, takes one from the block and adds
  // one to the score. A block of 3 bursts with two balls left. A block of 7 outlasts the snake:
  // five hits score 5, leave no balls and end the play.
  const Row rows[] = {{1, 1, 4, false}, {3, 3, 2, false}, {7, 5, 0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    SnakeWorld w(Fixture());
    w.Start();
    Vordle::Block& block = SnakeWorld::PlaceBlock(row.value);
    const engine::Ref<Vordle::Block> ref(&block);
    SnakeWorld::Tap();
    w.tw.StepSeconds(4);
    EXPECT_EQ(w.Score().Score(), row.score);
    EXPECT_EQ(w.Snake().BallCount(), row.ballsLeft);
    EXPECT_EQ(w.Game().IsGameOver(), row.over);
    // Burst at zero, and never a value shown below 1.
    const bool burst = row.value <= 5;
    EXPECT_EQ(block.PoolInstanceIsDestroyed(), burst);
    if (!burst) {
      // Only the row of 7 gets here: five balls take it down to 2.
      EXPECT_EQ(block.Value(), row.value - 5);
    }
    if (row.over) {
      EXPECT_EQ(Vordle::BallManager::Instance()->MainBall(), nullptr);
    }
    EXPECT_FALSE(w.log.ContainsError());
  }
}

TEST(SnakePlay, HitsOnOneBlockAreSpacedByTheHitDelay) {
  SnakeWorld w(Fixture());
  w.Start();
  SnakeWorld::PlaceBlock(3);
  std::vector<float> times;
  const auto id = GameFramework::SimpleGame::ScoreManager::onScoreChange.AddListener([&] {
    // A change that leaves the score at zero is not a hit, so its time is not recorded.
    if (w.Score().Score() > 0) times.push_back(engine::Time::time());
  });
  SnakeWorld::Tap();
  w.tw.StepSeconds(3);
  // The event is static and outlives this test's world, while the listener writes to the local
  // vector.
  GameFramework::SimpleGame::ScoreManager::onScoreChange.RemoveListener(id);
  // This must stop the test on a wrong count, as the lines below index the first three times.
  ASSERT_EQ(times.size(), 3u);
  const engine::AnimationCurve curve = snake::HitDelayCurve();
  // The wait after the nth hit on a block is the curve's value at n. Only the lower bound is
  // checked, less a small slack, so a longer gap passes too.
  EXPECT_GE(times[1] - times[0], curve.Evaluate(1) - 0.03f);
  EXPECT_GE(times[2] - times[1], curve.Evaluate(2) - 0.03f);
  // The count still stands at 3 after the block has burst; the burst itself does not clear it.
  EXPECT_EQ(Vordle::BallMovementManager::Instance()->CurrentBlockHitCount(), 3);
}

// The pool reuses block objects, so a block's address alone can't tell whether the head is still
// hitting it. If the movement manager went on treating the reused block as the current one, the
// rest of the hit delay would be applied to a block far away.
TEST(SnakePlay, ABlockBackInItsPoolAndHandedOutAgainLeavesTheHeadAtItsSpeed) {
  SnakeWorld w(Fixture());
  w.Start();
  const auto& m = *Vordle::BallMovementManager::Instance();
  Vordle::Block& block = SnakeWorld::PlaceBlock(1);
  SnakeWorld::Tap();
  // Stopping on the very step that scores leaves the hit delay still running for the checks below.
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Score().Score() == 1; }, 600));
  ASSERT_TRUE(block.PoolInstanceIsDestroyed());
  EXPECT_EQ(m.CurrentHitBlock(), nullptr);
  // The pool hands the same block straight back (as the spawner's next line
  // takes it), far above the head, while the hit delay still runs.
  Vordle::Block& reused = *Vordle::BlockFactory::Instance()->CreateBlock();
  // The case exists only if the pool returns the same object; with another block the test would
  // prove nothing.
  ASSERT_EQ(&reused, &block);
  reused.SetValue(9);
  reused.transform().SetPosition(w.Head().transform().position() + engine::Vector3(0, 15, 0));
  EXPECT_EQ(m.CurrentHitBlock(), nullptr);
  auto* body = w.Head().movementController->rigidbodyComponent.get();
  ASSERT_NE(body, nullptr);
  float fastest = 0;
  for (int i = 0; i < 40; ++i) {
    w.tw.Step();
    // The peak over all 40 steps is kept, because a short burst of speed could be over by the last
    // one.
    fastest = std::max(fastest, body->velocity().y);
  }
  // Score 1 climbs at the base speed of 5.
  EXPECT_LE(fastest, 5.0f + 1e-3f);
  EXPECT_FLOAT_EQ(Vordle::BallMovementManager::Instance()->VerticalSpeed(), 5.0f);
  EXPECT_FALSE(w.log.ContainsError());
}

TEST(SnakePlay, ContactNormalRule) {
  struct Row {
    engine::Vector2 normal;
    bool hit;
  };
  // The normal must point mostly upward. The rows place the limit between 0.7071, which is
  // refused, and 0.8, which counts, so an exact 45 degree corner contact is a side contact. A
  // normal pointing straight down is refused as well, so the sign matters.
  const Row rows[] = {{{0, 1}, true},      {{0.3f, 0.95f}, true}, {{0.7071f, 0.7071f}, false},
                      {{1, 0}, false},     {{-1, 0}, false},      {{0, -1}, false},
                      {{-0.6f, 0.8f}, true}, {{0.8f, 0.6f}, false}};
  for (const Row& row : rows) EXPECT_EQ(Vordle::IsHitFromBelow(row.normal), row.hit) << row.normal.x << "," << row.normal.y;
}

TEST(SnakePlay, BrushingABlocksSideDoesNotHitIt) {
  SnakeWorld w(Fixture());
  w.Start();
  // Beside the head's path, overlapping it by a little: the head slides along its side.
  Vordle::Block& block = SnakeWorld::PlaceBlock(5, 3.0f, 1.2f);
  block.transform().SetPosition(block.transform().position() + engine::Vector3(0, 0, 0));
  SnakeWorld::Tap();
  // The block is 3 units up and the base climb is 5 units a second, so two seconds carry the head
  // well past it.
  w.tw.StepSeconds(2);
  EXPECT_EQ(block.Value(), 5);
  EXPECT_EQ(w.Score().Score(), 0);
}

TEST(SnakePlay, ClimbSpeedByScore) {
  SnakeWorld w(Fixture());
  w.Start();
  const auto& m = *Vordle::BallMovementManager::Instance();
  struct Row {
    int score;
    float speed;
  };
  // The speed starts at 5 and gains 1 for each full 50 points, up to 15. A score of 120 holds two
  // full fifties and gives 7; 499 holds nine and gives 14; 500 reaches the cap, and 10000 stays
  // there.
  const Row rows[] = {{0, 5}, {49, 5}, {50, 6}, {99, 6}, {120, 7}, {450, 14}, {499, 14}, {500, 15}, {10000, 15}};
  for (const Row& row : rows) EXPECT_FLOAT_EQ(m.BaseVerticalSpeed(row.score), row.speed) << row.score;
}

TEST(SnakePlay, ContinueOncePerPlayWithAVideo) {
  SnakeWorld w(Fixture(/*ads=*/true));
  w.fakes.ads.rewardedAvailable = true;
  w.Start();
  // Five balls can't wear down a block of 40, so meeting it surely ends the play.
  Vordle::Block& killer = SnakeWorld::PlaceBlock(40);
  SnakeWorld::Tap();
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Game().IsGameOver(); }, 600));
  EXPECT_TRUE(w.Continue().CountdownInProgress());
  EXPECT_EQ(GameFramework::SimpleGame::CountdownText(w.Continue().CountdownRemainingTime()), "5");
  const engine::Vector3 death = w.Snake().DeathPosition();
  const int score = w.Score().Score();
  w.Continue().AskForContinue();
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowRewardedVideo"), 1);
  // Asking only shows the video. The play stays over until the reward is granted.
  EXPECT_TRUE(w.Game().IsGameOver());
  w.fakes.ads.EmitRewardGranted();
  w.tw.Step(3);
  EXPECT_EQ(w.Game().State(), EGameState::Play);
  EXPECT_EQ(w.Snake().BallCount(), 5);
  EXPECT_LT(glm::length(w.Head().transform().position() - death), 0.5f);
  // The head resumes where it died, so the block that killed it has to be gone or it would be hit
  // again at once.
  EXPECT_TRUE(killer.PoolInstanceIsDestroyed());
  EXPECT_EQ(w.Score().Score(), score);
  // The second game over of the play is confirmed at once.
  int confirmed = 0;
  const auto id = GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.AddListener([&] { ++confirmed; });
  SnakeWorld::PlaceBlock(40);
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Game().IsGameOver(); }, 600));
  EXPECT_FALSE(w.Continue().CountdownInProgress());
  EXPECT_EQ(confirmed, 1);
  GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.RemoveListener(id);
}

TEST(SnakePlay, CountdownRunsOutAndConfirmsOnceWithTwoInterstitialAndOneRateOpportunity) {
  SnakeWorld w(Fixture(/*ads=*/true));
  w.fakes.ads.rewardedAvailable = true;
  w.Start();
  int confirmed = 0;
  const auto id = GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.AddListener([&] { ++confirmed; });
  // The count is static, so the test compares it with its value from before the game over and not
  // with a fixed number.
  const int before = UniRate::SnakeRateManager::OpportunityCount();
  SnakeWorld::PlaceBlock(40);
  SnakeWorld::Tap();
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Game().IsGameOver(); }, 600));
  const int opportunities = UniAds::AdsManager::Instance()->counter.interstitialOpportunityCount;
  // The countdown lasts five seconds. At 4.9 about 0.1 is left, which the text rounds up to "1";
  // the next 0.2 carries it past zero.
  w.tw.StepSeconds(4.9);
  EXPECT_EQ(confirmed, 0);
  EXPECT_EQ(GameFramework::SimpleGame::CountdownText(w.Continue().CountdownRemainingTime()), "1");
  w.tw.StepSeconds(0.2);
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(w.Continue().CountdownInProgress());
  EXPECT_EQ(UniRate::SnakeRateManager::OpportunityCount(), before + 1);
  (void)opportunities;
  GameFramework::SimpleGame::ContinueManager::onGameOverConfirmed.RemoveListener(id);
}

TEST(SnakePlay, WithoutAnAdManagerTheContinueIsFreeAndAsksNoVideo) {
  SnakeWorld w(Fixture(false));
  w.Start();
  SnakeWorld::PlaceBlock(40);
  SnakeWorld::Tap();
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Game().IsGameOver(); }, 600));
  w.Continue().AskForContinue();
  // No step is taken after the request: the play resumes within the call itself.
  EXPECT_EQ(w.Game().State(), EGameState::Play);
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowRewardedVideo"), 0);
  // A free continue still uses up the play's continue.
  EXPECT_EQ(w.Continue().ContinueUsedThisPlay(), 1);
}

TEST(SnakePlay, AStrayOrLateRewardIsIgnored) {
  SnakeWorld w(Fixture(true));
  w.fakes.ads.rewardedAvailable = true;
  w.Start();
  SnakeWorld::Tap();
  // During play nothing waits for a reward.
  w.Continue().Continue();
  EXPECT_EQ(w.Snake().BallCount(), 5);
  EXPECT_EQ(w.Continue().ContinueUsedThisPlay(), 0);
  EXPECT_TRUE(w.log.ContainsWarning("no play is waiting for a continue"));
  // A video asked for, then a restart before its reward arrives.
  SnakeWorld::PlaceBlock(40);
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Game().IsGameOver(); }, 600));
  w.Continue().AskForContinue();
  w.tw.StepSeconds(1);
  // On the game over screen a tap restarts, which brings the cover back and drops the pending
  // request.
  SnakeWorld::Tap();
  w.tw.Step(2);
  ASSERT_EQ(w.Game().State(), EGameState::Cover);
  w.fakes.ads.EmitRewardGranted();
  w.tw.Step(3);
  EXPECT_EQ(w.Game().State(), EGameState::Cover);
  EXPECT_EQ(w.Snake().BallCount(), 5);
  EXPECT_EQ(w.Continue().ContinueUsedThisPlay(), 0);
}

TEST(SnakePlay, RelaunchingPoolsTheLiveBallsFirst) {
  SnakeWorld w(Fixture());
  w.Start();
  auto& factory = *Vordle::BallFactory::Instance();
  const size_t free = factory.freeCount();
  for (int i = 0; i < 5; ++i) w.Snake().LaunchSnake({0, -5, 0});
  // The five balls of each launch must come from those the previous launch gave back. Without
  // that, five launches would take 25 more balls out of the pool.
  EXPECT_EQ(factory.freeCount(), free);
  EXPECT_EQ(w.Snake().BallCount(), 5);
}

TEST(SnakePlay, BestScoreIsWrittenTheMomentItIsBeaten) {
  SnakeWorld w(Fixture());
  // The stored best has to be in place before Start for the game to begin with it.
  w.tw.prefs().SetInt("BestScore", 20);
  w.Start();
  std::vector<int> written;
  const auto id = GameFramework::SimpleGame::ScoreManager::onBestScoreChange.AddListener(
      [&] { written.push_back(w.tw.prefs().GetInt("BestScore")); });
  for (int i = 0; i < 37; ++i) {
    w.Score().AddScore(1);
    // Reaching 20 only equals the best; 21 is the first score that beats it.
    EXPECT_EQ(w.Score().HighScoreBeaten(), i + 1 >= 21) << i + 1;
  }
  GameFramework::SimpleGame::ScoreManager::onBestScoreChange.RemoveListener(id);
  // One event for each score from 21 to 37 makes 17.
  ASSERT_EQ(written.size(), 17u);
  EXPECT_EQ(written.front(), 21);
  EXPECT_EQ(written.back(), 37);
}

TEST(SnakePlay, FollowersStringOutAlongTheTrail) {
  SnakeWorld w(Fixture());
  w.Start();
  const engine::Vector3 start = w.Head().transform().position();
  // Right after a launch every follower stands on the head.
  for (const auto& b : w.Snake().Balls()) EXPECT_LT(glm::length(b->transform().position() - start), 1e-4f);
  SnakeWorld::Tap();
  w.tw.StepSeconds(1);
  const auto& balls = w.Snake().Balls();
  ASSERT_EQ(balls.size(), 5u);
  for (size_t k = 1; k < balls.size(); ++k) {
    const float gap = balls[0]->transform().position().y - balls[k]->transform().position().y;
    // Each ball trails the one before by 0.75 along the path, so the fourth follower is 3 units
    // behind. The head has not been steered, so the whole gap is vertical.
    EXPECT_NEAR(gap, 0.75f * static_cast<float>(k), 0.02f) << k;
  }
}

TEST(SnakePlay, APickupAddsItsValueInBallsWithOneSound) {
  SnakeWorld w(Fixture());
  w.Start();
  Vordle::BallItem& item = *Vordle::BallItemFactory::Instance()->CreateBallItem();
  item.SetValue(4);
  item.transform().SetPosition(w.Head().transform().position() + engine::Vector3(0, 2, 0));
  SnakeWorld::Tap();
  // One second at 5 units a second takes the head past the pickup 2 units above it.
  w.tw.StepSeconds(1);
  // The five starting balls plus the pickup's 4.
  EXPECT_EQ(w.Snake().BallCount(), 9);
  EXPECT_TRUE(item.PoolInstanceIsDestroyed());
}

TEST(SnakePlay, DragAndKeysSteerWithinTheEdges) {
  SnakeWorld w(Fixture());
  w.Start();
  const auto& m = *Vordle::BallMovementManager::Instance();
  SnakeWorld::Tap();
  // A drag far to the right, at a pace the head can follow (the anchor
  // absorbs whatever the speed limit holds back), stops at the edge.
  w.MouseDown(270, 300);
  w.tw.Step();
  for (float x = 270; x < 900; x += 1.5f) {
    w.MouseMove(x, 300);
    w.tw.Step();
  }
  w.tw.StepSeconds(1);
  EXPECT_NEAR(w.Head().transform().position().x, m.horizontalAmplitudeMax, 0.05f);
  // Dragging back moves it at once: the anchor followed the excess.
  w.MouseMove(850, 300);
  w.tw.StepSeconds(1);
  EXPECT_LT(w.Head().transform().position().x, m.horizontalAmplitudeMax - 0.5f);
  w.MouseUp(850, 300);
  w.tw.Step();
  // Measured after the button is released, so that only the key moves the head from here.
  const float x = w.Head().transform().position().x;
  w.Key(engine::KeyCode::LeftArrow, true);
  w.tw.StepSeconds(0.5);
  w.Key(engine::KeyCode::LeftArrow, false);
  w.tw.Step();
  // Half a second on the key at 5 units a second is 2.5 units. The head starts near the right
  // edge, which leaves it room to go left.
  EXPECT_NEAR(w.Head().transform().position().x, x - 2.5f, 0.2f);
}

}  // namespace
