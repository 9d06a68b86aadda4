// Back to the hub from the game: the top bar's Back and the options' MENU
// both take the app shell's return path to "LoadingBackMM".

#include "engine/ui/button.h"
#include "tests/snake/snake_world.h"

namespace {

using snake::testing::SnakeWorld;

TEST(SnakeBack, BackAndMenuReturnToTheHubThroughTheShell) {
  for (const char* control : {"Interface/TopBar/Back", "Interface/OptionsPanel/Box/Menu"}) {
    SCOPED_TRACE(control);
    SnakeWorld w;
    w.Start();
    SnakeWorld::Tap();
    w.tw.Step(10);
    if (std::string(control).find("Options") != std::string::npos)
      engine::GameObject::Find("Interface/TopBar/Options")->GetComponent<engine::Button>()->onClick.Invoke();
    engine::GameObject* button = engine::GameObject::Find(control);
    ASSERT_NE(button, nullptr);
    button->GetComponent<engine::Button>()->onClick.Invoke();
    ASSERT_TRUE(w.tw.StepUntil([&] { return w.SceneName() == "LoadingBackMM"; }, 10));
    EXPECT_EQ(GameFramework::Game::Instance(), nullptr);
    EXPECT_FALSE(w.log.ContainsError());
  }
}

}  // namespace
