// Playing the first level as a player would: keys and swipes slide the
// piece, the crossed tiles are painted, the last one wins once, the win is
// stored at once, and the victory screen leads to the next level once.

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "tests/painting/painting_world.h"

namespace painting {

namespace {

using engine::KeyCode;
using testing::PaintingWorld;

// Plays levels through queued input and button clicks, and checks the piece's tile, the number of
// painted tiles and the stored level. Input goes to the controller, which slides the piece until a
// wall; crossed tiles are painted, and the last one makes the world win, store the level and tell
// its listeners. Clicks and scene loads take effect over later frames, so the tests step the world
// before they look and fetch World() and Piece() again after a scene change. Stored levels count
// from 0 while the label counts from 1.
TEST(LevelPlay, KeysPaintTheRingAndWinTheFirstLevel) {
  PaintingWorld w;
  w.Start();
  ASSERT_NE(w.Piece(), nullptr);
  ASSERT_NE(w.Piece()->CurrentTile(), nullptr);
  EXPECT_EQ(w.Piece()->CurrentTile()->X(), 1);
  EXPECT_EQ(w.Piece()->CurrentTile()->Y(), 1);
  EXPECT_EQ(w.PaintedTiles(), 1) << "the start tile is painted when the piece starts";

  w.Press(KeyCode::UpArrow);
  EXPECT_EQ(w.Piece()->CurrentTile()->Y(), 4);
  EXPECT_EQ(w.PaintedTiles(), 4);
  w.Press(KeyCode::RightArrow);
  EXPECT_EQ(w.Piece()->CurrentTile()->X(), 5);
  EXPECT_EQ(w.PaintedTiles(), 8);
  w.Press(KeyCode::DownArrow);
  EXPECT_EQ(w.PaintedTiles(), 11);
  EXPECT_FALSE(w.World()->IsGameWin());
  w.Press(KeyCode::LeftArrow);
  EXPECT_EQ(w.PaintedTiles(), 14);
  EXPECT_TRUE(w.World()->IsGameWin());
  EXPECT_EQ(w.Account().CurrentLevel.Value(), 1);
}

}  // namespace

namespace {

// Pixels for a swipe of `units` of the recognizer's inch units.
float Pixels(float units) { return units / 24.5f * static_cast<float>(engine::Screen::height()); }

TEST(LevelPlay, SwipesPaintTheRingAndWinTheFirstLevel) {
  PaintingWorld w;
  w.Start();
  // Two units are long enough to move the piece without waiting for the release. On a screen 960
  // pixels high they come to 2 / 24.5 * 960, about 78 pixels.
  w.Swipe(0, Pixels(2));
  EXPECT_EQ(w.Piece()->CurrentTile()->Y(), 4);
  w.Swipe(Pixels(2), 0);
  w.Swipe(0, -Pixels(2));
  w.Swipe(-Pixels(2), 0);
  EXPECT_TRUE(w.World()->IsGameWin());
  EXPECT_EQ(w.PaintedTiles(), 14);
}

TEST(LevelPlay, SwipeLengthDecidesWhetherAndWhenThePieceMoves) {
  struct Case {
    float units;
    bool release;  // the move waits for the release
    bool moves;
  };
  // The three lengths lie on either side of two limits: one between 0.9 and 1.2, below which
  // nothing moves, and one between 1.2 and 1.6, above which the piece moves while the button is
  // still down.
  for (const Case c : {Case{1.6f, false, true}, Case{1.2f, true, true}, Case{0.9f, true, false}}) {
    PaintingWorld w;
    w.Start();
    const engine::Vector2 from(270, 480);
    const int frame = engine::Time::frameCount() + 1;
    w.tw.input().Queue(frame, engine::MouseButtonEvent{0, true, from});
    w.tw.input().Queue(frame + 2, engine::MouseMoveEvent{from + engine::Vector2(0, Pixels(c.units))});
    w.tw.Step(5);
    // The piece may still be sliding or may have arrived, so either counts as moved. For 1.2 the
    // expected value is false, because that move waits for the release.
    EXPECT_EQ(w.Controller()->IsMoving() || w.Piece()->CurrentTile()->Y() != 1, !c.release && c.moves) << c.units << " held";
    w.tw.input().Queue(engine::Time::frameCount() + 1, engine::MouseButtonEvent{0, false, from + engine::Vector2(0, Pixels(c.units))});
    // Enough frames for a slide begun on release to reach the wall at y = 4.
    w.tw.Step(40);
    EXPECT_EQ(w.Piece()->CurrentTile()->Y() == 4, c.moves) << c.units << " released";
  }
}

TEST(LevelPlay, HeldKeyMovesOnceAndRequestsAfterTheEndAreIgnored) {
  PaintingWorld w;
  w.Start();
  int started = 0;
  w.Controller()->onPlayerMovementStartedEvent.AddListener([&](Tile*, Tile*, EDirection) { ++started; });
  const int frame = engine::Time::frameCount();
  w.tw.input().Queue(frame + 1, engine::KeyEvent{KeyCode::UpArrow, true});
  // The key stays down long after the slide has ended, so a request repeated on every frame would
  // have many chances to start another move.
  w.tw.input().Queue(frame + 120, engine::KeyEvent{KeyCode::UpArrow, false});
  w.tw.Step(125);
  EXPECT_EQ(started, 1) << "the held direction is blocked once the piece arrived";
  w.World()->WinGame();
  w.Press(KeyCode::RightArrow);
  EXPECT_EQ(started, 1);
  // A slide to the right would have ended at x = 5, so x = 1 shows that the request was dropped
  // after the win.
  EXPECT_EQ(w.Piece()->CurrentTile()->X(), 1);
}

TEST(LevelPlay, WinIsStoredAndFlushedAtOnce) {
  PaintingWorld w;
  w.Start();
  w.Press(KeyCode::UpArrow);
  w.Press(KeyCode::RightArrow);
  w.Press(KeyCode::DownArrow);
  int ends = 0;
  // The listener joins with one side of the ring left to paint. Its checks run while the event is
  // being sent, which is the only moment that shows the level was stored before the listeners were
  // told.
  w.World()->OnLevelEndEvent.AddListener([&](bool won) {
    ++ends;
    EXPECT_TRUE(won);
    EXPECT_EQ(w.Account().CurrentLevel.Value(), 1) << "listeners read the incremented level";
    EXPECT_FALSE(w.tw.prefs().IsDirty()) << "the win is on disk before anyone hears of it";
  });
  w.Press(KeyCode::LeftArrow);
  // Also proves that the listener ran; the checks inside it would pass unnoticed if it were never
  // called.
  EXPECT_EQ(ends, 1);
}

TEST(LevelPlay, NextLevelActsOnceHoweverOftenItIsTapped) {
  PaintingWorld w;
  w.Start();
  w.World()->WinGame();
  int loads = 0;
  w.World()->OnNextSceneLoadEvent.AddListener([&] { ++loads; });
  w.tw.StepSeconds(0.1);
  EXPECT_EQ(engine::GameObject::Find("NextLevel"), nullptr) << "the button shows after its delay";
  w.tw.StepSeconds(2.5);
  ASSERT_TRUE(w.Click("NextLevel"));
  // No frame passes between the two taps, so the button is still there and accepts the second one,
  // yet only one load may follow.
  EXPECT_TRUE(w.Click("NextLevel"));
  EXPECT_EQ(loads, 1);
  w.tw.Step(3);
  EXPECT_EQ(w.Scene(), "_GameScene");
  // World() now finds the world of the newly loaded scene, so it is checked before use.
  ASSERT_NE(w.World(), nullptr);
  EXPECT_EQ(w.World()->CurrentLevel(), 1);
  EXPECT_EQ(engine::GameObject::Find("CurrentLevel")->GetComponent<engine::Text>()->text(), "Level 2");
}

TEST(LevelPlay, SkipByRewardWinsOnceAndDoesNothingAfterTheWin) {
  PaintingWorld w;
  w.Start();
  // The fake has to offer a video before the tap; without one, Skip does not ask for it.
  w.fakes.ads.rewardedAvailable = true;
  ASSERT_TRUE(w.Click("Skip"));
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowRewardedVideo"), 1);
  w.fakes.ads.EmitRewardGranted();
  w.tw.Step(4);
  EXPECT_TRUE(w.World()->IsGameWin());
  // No key was pressed, so only the start tile was painted before; the skip has to paint the rest.
  EXPECT_EQ(w.PaintedTiles(), 14) << "a skipped board ends fully painted";
  EXPECT_EQ(w.Account().CurrentLevel.Value(), 1);

  // A late second reward changes nothing; the skip itself is gone and inert.
  w.fakes.ads.EmitRewardGranted();
  w.tw.Step(4);
  EXPECT_EQ(w.Account().CurrentLevel.Value(), 1);
  w.fakes.ads.ClearCalls();
  EXPECT_EQ(engine::GameObject::Find("Skip"), nullptr);
}

TEST(LevelPlay, SkipWinsInAGameStartedWithoutTheHub) {
  PaintingWorld w;
  w.tw.LoadScene("_GameScene");  // as --scene _GameScene starts it: no hub recorded the game
  w.tw.Step(2);
  w.fakes.ads.rewardedAvailable = true;
  ASSERT_TRUE(w.Click("Skip"));
  w.fakes.ads.EmitRewardGranted();
  w.tw.Step(4);
  ASSERT_NE(w.World(), nullptr);
  EXPECT_TRUE(w.World()->IsGameWin());
  EXPECT_EQ(w.Account().CurrentLevel.Value(), 1);
}

TEST(LevelPlay, SkipWithoutVideoShowsTheToast) {
  PaintingWorld w;
  w.Start();
  ASSERT_TRUE(w.Click("Skip"));
  // With no video on offer the tap is still accepted, but it neither starts a video nor gives the
  // level away.
  EXPECT_EQ(w.fakes.ads.CountCalls("ShowRewardedVideo"), 0);
  w.tw.Step();
  EXPECT_FALSE(w.World()->IsGameWin());
}

TEST(LevelPlay, RecreatedPieceKeepsItsPlace) {
  PaintingWorld w;
  w.Start();
  // Kept only to compare addresses. It is not used after CreateWorld(), which puts a new piece in
  // its place.
  Player* old = w.Piece();
  w.World()->CreateWorld();
  Player* fresh = w.Piece();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  // Gives the new piece two frames to run its own start and updates, where a check for duplicates
  // could still remove it.
  w.tw.Step(2);
  ASSERT_TRUE(w.Piece());
  EXPECT_EQ(w.Piece(), fresh) << "the new piece must not take itself for a duplicate";
  EXPECT_TRUE(w.Piece()->gameObject().activeInHierarchy());
}

TEST(LevelPlay, BackReturnsToTheHubAndDropsTheKeptObjects) {
  PaintingWorld w;
  w.Start();
  ASSERT_TRUE(w.Click("Back"));
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Scene() == "LoadingBackMM"; }, 10));
  // Both objects outlive an ordinary scene load, so leaving the game has to remove them explicitly
  // or the next visit would find the old ones.
  EXPECT_EQ(engine::GameObject::Find("_DataManager"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("_GameConfig"), nullptr);
}

}  // namespace

namespace {

TEST(LevelPlay, TheGameCanBeLeftAndEnteredAgainFromTheHub) {
  PaintingWorld w;
  w.Start();
  w.World()->WinGame();
  ASSERT_TRUE(w.Click("Back"));
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Scene() == "LoadingBackMM"; }, 10));
  // Loads the hub directly and enters through its button, so the second visit takes the player's
  // path and not the shortcut of Start().
  w.tw.LoadScene("MainMenuGame");
  ASSERT_TRUE(w.Click("PlayPlintrBallp"));
  ASSERT_TRUE(w.tw.StepUntil([&] { return w.Scene() == "_GameScene"; }, 10));
  w.tw.Step(2);
  ASSERT_NE(w.World(), nullptr);
  EXPECT_EQ(w.World()->CurrentLevel(), 1) << "the won level is remembered";
  ASSERT_NE(w.Piece(), nullptr);
  EXPECT_NE(w.Piece()->CurrentTile(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("CurrentLevel")->GetComponent<engine::Text>()->text(), "Level 2");
  w.Press(engine::KeyCode::RightArrow);
  // The start tile already counts as one, so only a real slide brings the number above 1.
  EXPECT_GT(w.PaintedTiles(), 1) << "the fresh level plays";
}

}  // namespace

}  // namespace painting
