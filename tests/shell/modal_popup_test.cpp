// A modal pop-up of the interface kit holds every kind of input back from
// what is behind it, and gives it back when it closes.

#include <gtest/gtest.h>

#include "content/scenes/shell/ui_kit.h"
#include "core/input/modal_input.h"
#include "core/layout/swipe_recognizer.h"
#include "engine/input/input_events.h"
#include "engine/testing/test_world.h"

namespace {

namespace ui = shell::ui;
using engine::KeyCode;
using engine::KeyEvent;
using engine::MouseButtonEvent;
using engine::MouseMoveEvent;
using engine::Vector2;

// A game board reading the arrow keys straight from input, as a board does.
struct KeyBoard : engine::Component {
  int ups = 0;
  void Update() override {
    if (core::BoardInput::GetKeyDown(KeyCode::UpArrow)) ++ups;
  }
};

class ModalPopupTest : public ::testing::Test {
 protected:
  ModalPopupTest() {
    tw.input().Queue(0, engine::ScreenEvent{540, 960, 160});
    engine::GameObject& game = tw.Create("Game");
    ui::MakeCanvas(game, 0);
    engine::Button& behind =
        ui::MakeButton(*game.GetComponent<engine::RectTransform>(), "Behind", "", engine::Color(1, 1, 1, 1), [this] { ++behindClicks; });
    ui::Stretch(*behind.GetComponent<engine::RectTransform>());
    board = &game.AddComponent<KeyBoard>();
    SwipeRecognizer& swipe = game.AddComponent<SwipeRecognizer>();
    swipe.OnSwipeDotsContinue.AddListener([this](Vector2, EDirection) { ++swipeReports; });
    swipe.OnSwipeEnded.AddListener([this](EDirection) { ++swipeReports; });

    engine::GameObject& services = tw.Create("Services");
    ui::MakeCanvas(services, 100);
    ui::Popup popup = ui::MakePopup(*services.GetComponent<engine::RectTransform>(), "Popup", {300, 200});
    engine::Button& ok = ui::MakeButton(popup.card.rectTransform(), "OK", "OK", ui::kPopupAccent, [this] { ++okClicks; });
    ui::Stretch(*ok.GetComponent<engine::RectTransform>());
    cover = &popup.cover.gameObject();
    Step(2);
  }

  // A click near a corner (behind the card), an up arrow and a swipe.
  void PlayerActs() {
    const int f = frame_;
    tw.input().Queue(f, MouseButtonEvent{0, true, Vector2(40, 40)});
    tw.input().Queue(f + 1, MouseButtonEvent{0, false, Vector2(40, 40)});
    tw.input().Queue(f + 2, KeyEvent{KeyCode::UpArrow, true});
    tw.input().Queue(f + 3, KeyEvent{KeyCode::UpArrow, false});
    tw.input().Queue(f + 4, MouseButtonEvent{0, true, Vector2(100, 300)});
    tw.input().Queue(f + 5, MouseMoveEvent{Vector2(300, 320)});
    tw.input().Queue(f + 6, MouseButtonEvent{0, false, Vector2(400, 320)});
    Step(9);
  }

  // Frames run so far: the index the next frame's input is queued at.
  void Step(int frames = 1) {
    tw.Step(frames);
    frame_ += frames;
  }

  engine::testing::TestWorld tw;
  int frame_ = 0;
  KeyBoard* board = nullptr;
  engine::GameObject* cover = nullptr;
  int behindClicks = 0, okClicks = 0, swipeReports = 0;
};

TEST_F(ModalPopupTest, AnOpenPopupHoldsClicksKeysAndSwipesBackFromWhatIsBehind) {
  ASSERT_TRUE(core::ModalInput::IsOpen());
  PlayerActs();
  EXPECT_EQ(behindClicks, 0);
  EXPECT_EQ(board->ups, 0);
  EXPECT_EQ(swipeReports, 0);

  // The pop-up's own control still answers.
  const int f = frame_;
  tw.input().Queue(f, MouseButtonEvent{0, true, Vector2(270, 480)});
  tw.input().Queue(f + 1, MouseButtonEvent{0, false, Vector2(270, 480)});
  Step(3);
  EXPECT_EQ(okClicks, 1);
}

TEST_F(ModalPopupTest, ClosingThePopupGivesTheInputBack) {
  cover->SetActive(false);
  Step();
  EXPECT_FALSE(core::ModalInput::IsOpen());
  PlayerActs();
  EXPECT_EQ(behindClicks, 2);  // the click, and the swipe's press and release on the same button
  EXPECT_EQ(board->ups, 1);
  EXPECT_GT(swipeReports, 0);
}

TEST_F(ModalPopupTest, ASwipeUnderWayWhenThePopupOpensIsDroppedWithoutAnEnd) {
  cover->SetActive(false);
  Step();
  int ended = 0;
  engine::GameObject::Find("Game")->GetComponent<SwipeRecognizer>()->OnSwipeEnded.AddListener([&](EDirection) { ++ended; });
  const int f = frame_;
  tw.input().Queue(f, MouseButtonEvent{0, true, Vector2(100, 300)});
  tw.input().Queue(f + 1, MouseMoveEvent{Vector2(300, 320)});
  Step(3);
  cover->SetActive(true);
  tw.input().Queue(frame_, MouseButtonEvent{0, false, Vector2(400, 320)});
  Step(4);
  EXPECT_EQ(ended, 0);
}

TEST_F(ModalPopupTest, ADestroyedPopupNoLongerCountsAsOpen) {
  engine::Destroy(cover);
  Step();
  EXPECT_FALSE(core::ModalInput::IsOpen());
}

}  // namespace
