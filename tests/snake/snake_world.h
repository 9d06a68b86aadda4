#pragma once
// A headless run of the ball-snake scene on the fake platform services, with
// helpers to place blocks by hand and to read the play's state.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/shell/shell_scenes.h"
#include "content/scenes/snake/snake_scene.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_settings.h"
#include "snake/ball_snake.h"
#include "snake/game.h"
#include "snake/items.h"
#include "snake/movement.h"
#include "snake/score_continue.h"
#include "snake/spawner.h"

namespace snake::testing {

class SnakeWorld {
 public:
  explicit SnakeWorld(SceneOptions options = {}) {
    MainAll::ResetRunState();
    shell::ClearGameHooks();
    shell::ClearGameSceneBuilders();
    shell::Settings() = {};
    Options() = options;
    shell::RegisterShellScenes();
    RegisterSnakeScenes();
    tw.AddScene("ServicesOnly", [] {
      shell::BuildAppServices();
      if (engine::GameObject* popup = engine::GameObject::Find("PopupPrivacyPolicy")) popup->SetActive(false);
    });
    engine::Random::InitState(1234);
    MainAll::_indexGame = kGameIndex;
  }
  ~SnakeWorld() {
    Options() = {};
    shell::ClearGameHooks();
    shell::ClearGameSceneBuilders();
    MainAll::ResetRunState();
    shell::Settings() = {};
    engine::Log::SetEnabled(true);
  }

  // The kept services, then the snake's scene, through its first frame (the first load).
  void Start() {
    tw.LoadScene("ServicesOnly");
    engine::Log::SetEnabled(true);
    tw.LoadScene(kSceneName);
    tw.Step();
  }

  static GameFramework::Game& Game() { return *GameFramework::Game::Instance(); }
  static Vordle::BallSnake& Snake() { return *Vordle::BallSnake::Instance(); }
  static GameFramework::SimpleGame::ScoreManager& Score() { return *GameFramework::SimpleGame::ScoreManager::Instance(); }
  static GameFramework::SimpleGame::ContinueManager& Continue() {
    return *GameFramework::SimpleGame::ContinueManager::Instance();
  }
  static Vordle::Ball& Head() { return *Vordle::BallSnake::Instance()->MainBall(); }

  // A block of `value` centred `above` units over the head's centre.
  static Vordle::Block& PlaceBlock(int value, float above = 2.5f, float dx = 0) {
    Vordle::Block& block = *Vordle::BlockFactory::Instance()->CreateBlock();
    block.SetValue(value);
    const engine::Vector3 head = Head().transform().position();
    block.transform().SetPosition({head.x + dx, head.y + above, 0});
    return block;
  }

  // Taps the tap zone, as the interface's pointer-down does.
  static void Tap() {
    if (auto* tap = GameFramework::GameScreenButton::Instance()) tap->TriggerDown();
  }

  // Input for the next frame.
  void Send(engine::InputEvent e) { tw.input().Queue(engine::Time::frameCount(), std::move(e)); }
  void MouseDown(float x, float y) { Send(engine::MouseButtonEvent{0, true, engine::Vector2(x, y)}); }
  void MouseUp(float x, float y) { Send(engine::MouseButtonEvent{0, false, engine::Vector2(x, y)}); }
  void MouseMove(float x, float y) { Send(engine::MouseMoveEvent{engine::Vector2(x, y)}); }
  void Key(engine::KeyCode key, bool down) { Send(engine::KeyEvent{key, down}); }

  std::string SceneName() const { return engine::SceneManager::GetActiveScene().name; }

  engine::testing::TestWorld tw;
  engine::FakeServices fakes{tw.world()};
  engine::ScopedLogCapture log;
};

}  // namespace snake::testing
