#pragma once
// Names over the runners' heads: upright whatever the runner does (a swing
// turns the runner, never its name), each on a dark plate so it reads on
// every sky, and stacked where runners stand close so no two overlap, the
// player's on top, and whole on the screen while the runner is. A runner's
// rank, while shown, leads its name on the plate.
#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {
class TextMesh;
}

namespace race {
class Controller;
}

namespace race::content {

class NameTag final : public engine::Component {
 public:
  engine::Ref<Controller> runner;
  engine::Ref<engine::TextMesh> text;
  engine::Ref<engine::GameObject> plate;
  bool isPlayer = false;

  // World units above the model's feet.
  static constexpr float kHeight = 3.2f;
  static constexpr float kMinLine = 0.2f;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // Lays out every shown name now (LateUpdate does, once a frame).
  static void LayOutAll();
  // The names shown, in the order they are stacked.
  static const std::vector<NameTag*>& shown();

 private:
  float Width();
  // The room a rank shown on this name's line takes.
  float RankWidth(const engine::TextMesh& rank);
  float LineHeight() const;
  static float KeptInView(engine::Vector3 feet, float halfWidth, float z);

  // A text's drawn width in its own units, measured again only when the text changes.
  struct Measured {
    const engine::TextMesh* text = nullptr;
    uint64_t version = 0;
    float width = 0;
    float Of(const engine::TextMesh& t);
  };
  Measured name_, rank_;
};

}  // namespace race::content
