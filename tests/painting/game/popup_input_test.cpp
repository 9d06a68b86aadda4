// Keys and swipes given while the Settings or Themes pop-up is open leave
// the board as it was; once the pop-up is closed the board plays again.

#include <gtest/gtest.h>

#include "painting/screens/popups.h"
#include "tests/painting/painting_world.h"

namespace painting {
namespace {

using engine::KeyCode;
using testing::PaintingWorld;

float Pixels(float units) { return units / 24.5f * static_cast<float>(engine::Screen::height()); }

struct BoardState {
  int x, y, painted;
  friend bool operator==(const BoardState&, const BoardState&) = default;
};

BoardState StateOf(PaintingWorld& w) {
  return {w.Piece()->CurrentTile()->X(), w.Piece()->CurrentTile()->Y(), w.PaintedTiles()};
}

void PlayAtTheBoard(PaintingWorld& w) {
  for (KeyCode key : {KeyCode::UpArrow, KeyCode::RightArrow, KeyCode::W, KeyCode::D}) w.Press(key);
  w.Swipe(0, Pixels(2));
  w.Swipe(Pixels(2), 0);
}

TEST(PopupInput, TheBoardTakesNoInputWhileAPopupIsOpen) {
  for (const char* open : {"settings", "themes"}) {
    PaintingWorld w;
    w.Start();
    USettings* settings = engine::FindObjectOfType<USettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(PaintingWorld::Click("Settings"));
    if (std::string(open) == "themes") settings->OnThemeButtonClick();
    w.tw.StepSeconds(0.5);
    const BoardState before = StateOf(w);
    PlayAtTheBoard(w);
    EXPECT_EQ(StateOf(w), before) << open;
    EXPECT_FALSE(w.Controller()->IsMoving()) << open;

    // Closed, the board plays again.
    settings->themesPopup->ClosePopup();
    settings->settingsPopup->ClosePopup();
    w.tw.Step(2);
    w.Press(KeyCode::UpArrow);
    EXPECT_NE(StateOf(w), before) << open;
  }
}

TEST(PopupInput, TheBoardTakesNoInputWhileTheVictoryOrRateScreenIsOpen) {
  for (const int level : {0, 9}) {  // level 10 opens the rate dialog over the victory screen
    PaintingWorld w;
    w.StartWith("ball", level);
    w.World()->WinGame();
    w.tw.StepSeconds(3);
    const BoardState before = StateOf(w);
    PlayAtTheBoard(w);
    EXPECT_EQ(StateOf(w), before) << "level " << level + 1;
  }
}

}  // namespace
}  // namespace painting
