/*
 * Loads the demo scene, finds its player and lets a test drive it by queuing key events for coming
 * frames. A queued key has no effect until the world is stepped, so a test alternates between
 * queuing, stepping and reading the controller's state.
 */
#pragma once
// The demo scene loaded in a headless world with one physics step a frame, and scripted keys.

#include "character_kit/player_controller.h"
#include "content/scenes/character_kit/kit_demo_scene.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/testing/test_world.h"
#include "engine/time/time.h"

namespace character_kit::testing {

using engine::KeyCode;
using engine::KeyEvent;
using engine::Vector3;

struct DemoRig {
  engine::testing::TestWorld tw{0.02};
  RunS2PlayerController* kit = nullptr;

  DemoRig() {
    tw.AddScene("MainMenuGame", [] { engine::GameObject::Create("Hub"); });
    tw.AddScene(std::string(demo::kSceneName), demo::BuildScene);
    tw.LoadScene(demo::kSceneName);
    engine::GameObject* player = engine::GameObject::Find(demo::kPlayerName);
    // PlaceAt and Where need this non-null.
    kit = player ? player->GetComponent<RunS2PlayerController>() : nullptr;
  }
  void Key(KeyCode key, bool down, int inFrames = 0) {
    // At frame 10, a delay of 0 lands on frame 11 and 3 on frame 14.
    tw.input().Queue(engine::Time::frameCount() + 1 + inFrames, KeyEvent{key, down});
  }
  void Hold(KeyCode key, int frames) {
    // The extra step lets the release arrive before this returns.
    Key(key, true);
    Key(key, false, frames);
    tw.Step(frames + 1);
  }
  void Tap(KeyCode key) { Hold(key, 1); }
  void PlaceAt(const Vector3& p, float yaw = 0) {
    kit->transform().SetPosition(p);
    kit->transform().SetEulerAngles({0, yaw, 0});
    tw.Step(10);
  }
  Vector3 Where() const { return kit->transform().position(); }
};

}  // namespace character_kit::testing
