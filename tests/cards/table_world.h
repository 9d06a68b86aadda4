#pragma once
// A headless run of the card scene on the fake platform services, with
// clicks on the panels' buttons by path and presses on the table in world units.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cards/table/card.h"
#include "cards/table/compute.h"
#include "cards/table/layout.h"
#include "cards/table/table.h"
#include "content/scenes/cards/cards_scene.h"
#include "content/scenes/shell/shell_scenes.h"
#include "engine/input/input_events.h"
#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/test_world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/game_hooks.h"
#include "shell/main_all.h"
#include "tests/cards/board_fixture.h"

namespace cards_test {

using namespace cards;

class TableWorld {
 public:
  explicit TableWorld(int screenWidth = 540, int screenHeight = 960) {
    MainAll::ResetRunState();
    shell::ClearGameHooks();
    shell::ClearGameSceneBuilders();
    tw.input().Queue(0, engine::ScreenEvent{screenWidth, screenHeight, 0});
    tw.Step();
    shell::RegisterShellScenes();
    cards_scene::RegisterCardsScenes();
    tw.AddScene("ServicesOnly", [] { shell::BuildAppServices(); });
  }
  ~TableWorld() {
    shell::ClearGameHooks();
    shell::ClearGameSceneBuilders();
    MainAll::ResetRunState();
    engine::Log::SetEnabled(true);
  }

  void Start() {
    tw.LoadScene("ServicesOnly");
    // A returning player: the first launch's privacy pop-up is long confirmed.
    if (engine::GameObject* privacy = engine::GameObject::Find("PopupPrivacyPolicy")) privacy->SetActive(false);
    tw.LoadScene(cards_scene::kSceneName);
    tw.StepSeconds(1.2);  // the loading panel
  }
  // Started, and from the home into a classic game with the deal at rest.
  [[nodiscard]] bool StartClassic() {
    Start();
    return Click("Canvas/Home/Classis") && Settle();
  }

  std::string Scene() const { return engine::SceneManager::GetActiveScene().name; }

  // Clicks the active button at that path from the root; false when there is none.
  static bool Click(std::string_view path) {
    engine::GameObject* object = engine::GameObject::Find(path);
    if (!object) return false;
    engine::Button* button = object->GetComponent<engine::Button>();
    if (!button || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
  }

  static SoluteBoard& Board() { return Compute::m_Instance->m_Board; }
  static Table& table() { return *Table::m_Instance; }

  // Steps until the table is at rest (the deal and every slide ended).
  bool Settle(int maxFrames = 2000) {
    return tw.StepUntil([] { return Table::m_Instance && Table::m_Instance->IsIdle(); }, maxFrames);
  }

  // Screen pixels of a world point through the table camera.
  static engine::Vector2 ScreenOf(const engine::Vector3& world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // A press and release with the mouse: down, `moves` steps towards `to`, up.
  void Drag(engine::Vector2 from, engine::Vector2 to, int moves = 4) {
    tw.input().Queue(0, engine::MouseMoveEvent{from});
    tw.input().Queue(0, engine::MouseButtonEvent{0, true, from});
    tw.Step();
    for (int i = 1; i <= moves; ++i) {
      const float k = static_cast<float>(i) / static_cast<float>(moves);
      tw.input().Queue(0, engine::MouseMoveEvent{from + (to - from) * k});
      tw.Step();
    }
    tw.input().Queue(0, engine::MouseButtonEvent{0, false, to});
    tw.Step();
  }
  void Tap(engine::Vector2 at) { Drag(at, at, 0); }

  // A game one move from the offer of the automatic finish (its last face-down card under the
  // five of hearts, the rest waiting in the stock), and the five moved: true once the offer shows.
  [[nodiscard]] bool MoveIntoTheFinishOffer();

  engine::testing::TestWorld tw;
};

// A panel of the screens is up: there and wholly faded in.
inline bool Shown(const char* path) {
  engine::GameObject* panel = engine::GameObject::Find(path);
  return panel && panel->GetComponent<engine::CanvasGroup>()->alpha() == 1.0f;
}

// The text of the label at that path, or "<none>".
inline std::string Text(const char* path) {
  engine::GameObject* object = engine::GameObject::Find(path);
  engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<none>";
}

// Replaces the dealt game by `b` and lays the cards out.
inline void Put(const SoluteBoard& b) {
  TableWorld::Board() = b;
  TableWorld::table().LayoutAll();
}

// Screen pixels of card `v` where the table has laid it.
inline engine::Vector2 ScreenOfCard(int v) {
  return TableWorld::ScreenOf(TableWorld::table().Cards[static_cast<size_t>(v)]->transform().position());
}

inline bool TableWorld::MoveIntoTheFinishOffer() {
  Put(Complete(MakeBoard({{"6S", "KD 5H"}, {0, 1}})));
  Tap(ScreenOfCard(C("5H")));
  return Settle() && Shown("Canvas/AutoWinPopUp");
}

}  // namespace cards_test
