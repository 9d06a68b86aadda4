#pragma once
// The demo scene's own small parts: a platform that travels between two
// points, the status line, the body's look, and Escape back to the hub.

#include <string>

#include "character_kit/player_controller.h"
#include "engine/object/component.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"

namespace character_kit::demo {

// Moves its object back and forth between `from` and `to`, `seconds` each way, every physics step.
class PlatformMover : public engine::Component {
 public:
  engine::Vector3 from{0}, to{0};
  float seconds = 4;
  void FixedUpdate() override;

 private:
  float time_ = 0;
};

// Writes what the controller is doing into a text, every frame.
class StatusLine : public engine::Component {
 public:
  engine::Ref<RunS2PlayerController> player;
  engine::Ref<engine::Text> text;
  void Update() override;
  // The words for the controller's state: "grounded", "crouching", "jump 2", ...
  static std::string Describe(const RunS2PlayerController& c);
};

// Tints the figure's shirt by state (attacking, climbing, sliding), and tells the
// animator about the ladder turn-back, which the kit itself plays as climbing.
class BodyLook : public engine::Component {
 public:
  engine::Ref<RunS2PlayerController> player;
  engine::Ref<engine::Renderer> body;
  engine::Color shirt{0.95f, 0.55f, 0.15f, 1};
  void LateUpdate() override;
};

// G shows or hides every detector family of the player, drawn as development lines.
class DetectorToggle : public engine::Component {
 public:
  engine::Ref<RunS2PlayerController> player;
  void Update() override;
  static void Show(RunS2PlayerController& player, bool on);
};

// Escape (or the device's back key) returns to the hub.
class BackToHub : public engine::Component {
 public:
  void Update() override;
};

}  // namespace character_kit::demo
