#pragma once
// A headless run of the painting scene on the fake platform services, with
// the shell's kept services, and helpers to play it with keys and swipes.

#include <gtest/gtest.h>

#include <string>

#include "content/scenes/painting/painting_scenes.h"
#include "content/scenes/shell/shell_scenes.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/fake_services.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "painting/board/plintr_grid.h"
#include "painting/flow/player_account.h"
#include "painting/flow/world_manager.h"
#include "painting/haptics/haptic_feedback.h"
#include "painting/play/player.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "shell/shell_settings.h"

namespace painting::testing {

class PaintingWorld {
 public:
  PaintingWorld() {
    MainAll::ResetRunState();
    shell::ClearGameHooks();
    shell::ClearGameSceneBuilders();
    shell::Settings() = {};
    HapticFeedbackHelper::Reset();
    shell::RegisterShellScenes();
    RegisterPaintingScenes();
    tw.AddScene("ServicesOnly", [] {
      shell::BuildAppServices();
      // As after the start-up screen of a later launch: the privacy question is answered.
      if (engine::GameObject* privacy = engine::GameObject::Find("PopupPrivacyPolicy")) privacy->SetActive(false);
    });
  }
  ~PaintingWorld() {
    shell::ClearGameHooks();
    shell::ClearGameSceneBuilders();
    MainAll::ResetRunState();
    shell::Settings() = {};
    HapticFeedbackHelper::Reset();
  }

  // The kept services, then the game as the hub launches it.
  void Start() {
    tw.LoadScene("ServicesOnly");
    MainAll::_indexGame = kGameIndex;
    tw.LoadScene("_GameScene");
    tw.Step(2);
  }

  // As Start, with a stored theme and 0-based level.
  void StartWith(const std::string& theme, int level = 0) {
    tw.LoadScene("ServicesOnly");
    PlayerAccount* account = PlayerAccount::GetOrCreateInstance();
    account->StoredThemeId.SetValue(theme);
    account->CurrentLevel.SetValue(level);
    MainAll::_indexGame = kGameIndex;
    tw.LoadScene("_GameScene");
    tw.Step(2);
  }

  std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }
  static WorldManager* World() { return WorldManager::HasInstance() ? WorldManager::GetInstance() : nullptr; }
  static PlintrGrid* Grid() { return PlintrGrid::HasInstance() ? PlintrGrid::GetInstance() : nullptr; }
  static Player* Piece() { return Player::HasInstance() ? Player::GetInstance() : nullptr; }
  static PlintraPlayerController* Controller() { return Piece() ? Piece()->controller() : nullptr; }
  static PlayerAccount& Account() { return *PlayerAccount::GetOrCreateInstance(); }

  // Holds the key for two frames, then waits until the piece stands still.
  void Press(engine::KeyCode key) {
    const int frame = engine::Time::frameCount();
    tw.input().Queue(frame + 1, engine::KeyEvent{key, true});
    tw.input().Queue(frame + 3, engine::KeyEvent{key, false});
    tw.Step(4);
    tw.StepUntil([] { return !Controller() || !Controller()->IsMoving(); }, 600);
  }

  // A mouse drag of `dx`, `dy` pixels over a few frames, released at the end.
  void Swipe(float dx, float dy) {
    const engine::Vector2 from(270, 480);
    int frame = engine::Time::frameCount() + 1;
    tw.input().Queue(frame, engine::MouseButtonEvent{0, true, from});
    for (int i = 1; i <= 4; ++i) tw.input().Queue(frame + i, engine::MouseMoveEvent{from + engine::Vector2(dx, dy) * (i / 4.0f)});
    tw.input().Queue(frame + 5, engine::MouseButtonEvent{0, false, from + engine::Vector2(dx, dy)});
    tw.Step(7);
    tw.StepUntil([] { return !Controller() || !Controller()->IsMoving(); }, 600);
  }

  int PaintedTiles() const {
    int n = 0;
    if (PlintrGrid* g = Grid())
      for (const auto& t : g->allTiles) n += t && t->IsPainted() ? 1 : 0;
    return n;
  }

  static bool Click(std::string_view name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    if (!object) return false;
    engine::Button* button = object->GetComponent<engine::Button>();
    if (!button) return false;
    button->onClick.Invoke();
    return true;
  }

  engine::testing::TestWorld tw;
  engine::FakeServices fakes{tw.world()};
  engine::ScopedLogCapture log;
};

}  // namespace painting::testing
