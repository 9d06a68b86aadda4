// A control over the games that owns its presses (the shell's promotion square)
// takes a tap for itself alone: the board under it does not hear that tap.

#include <gtest/gtest.h>

#include "content/scenes/shell/ui_kit.h"
#include "core/input/modal_input.h"
#include "engine/input/input_events.h"
#include "engine/testing/test_world.h"

namespace {

namespace ui = shell::ui;
using engine::MouseButtonEvent;
using engine::Vector2;

// A board that jumps on any press, as the race's runner does.
struct TapBoard : engine::Component {
  int taps = 0;
  void Update() override {
    if (core::BoardInput::GetMouseButtonDown(0)) ++taps;
  }
};

class OffBoardControlTest : public ::testing::Test {
 protected:
  OffBoardControlTest() {
    tw.input().Queue(0, engine::ScreenEvent{540, 960, 160});
    engine::GameObject& game = tw.Create("Game");
    ui::MakeCanvas(game, 0);
    board = &game.AddComponent<TapBoard>();
    engine::GameObject& services = tw.Create("Services");
    ui::MakeCanvas(services, 100);
    engine::Button& square = ui::MakeButton(*services.GetComponent<engine::RectTransform>(), "Square", "Play me",
                                            engine::Color(0.2f, 0.2f, 0.3f, 1), [this] { ++squareClicks; });
    // The top-right corner, 120 x 150, its name label over its lower part.
    ui::Place(*square.GetComponent<engine::RectTransform>(), {1, 1}, {-70, -110}, {120, 150});
    square.gameObject().AddComponent<core::OffBoardControl>();
    this->square = &square.gameObject();
    tw.Step(2);
    frame_ = 2;
  }

  // A tap at a point given from the top-left corner, as a player sees the screen.
  void Tap(Vector2 fromTopLeft) {
    const Vector2 at(fromTopLeft.x, 960 - fromTopLeft.y);
    tw.input().Queue(frame_, MouseButtonEvent{0, true, at});
    tw.input().Queue(frame_ + 1, MouseButtonEvent{0, false, at});
    tw.Step(3);
    frame_ += 3;
  }

  engine::testing::TestWorld tw;
  int frame_ = 0;
  TapBoard* board = nullptr;
  engine::GameObject* square = nullptr;
  int squareClicks = 0;
};

TEST_F(OffBoardControlTest, ATapOnTheSquareIsTheSquaresAloneAndOneBesideItTheBoards) {
  struct Case {
    const char* what;
    Vector2 at;
    int squareClicks, boardTaps;
  };
  const Case cases[] = {
      {"on the square's middle", {470, 110}, 1, 0},
      {"on its name label", {470, 160}, 1, 0},
      {"beside it", {300, 110}, 0, 1},
      {"below it", {470, 300}, 0, 1},
  };
  for (const Case& c : cases) {
    const int clicksBefore = squareClicks, tapsBefore = board->taps;
    Tap(c.at);
    EXPECT_EQ(squareClicks - clicksBefore, c.squareClicks) << c.what;
    EXPECT_EQ(board->taps - tapsBefore, c.boardTaps) << c.what;
  }
}

TEST_F(OffBoardControlTest, WithTheSquareHiddenItsCornerIsTheBoardsAgain) {
  square->SetActive(false);
  Tap({470, 110});
  EXPECT_EQ(squareClicks, 0);
  EXPECT_EQ(board->taps, 1);
}

}  // namespace
