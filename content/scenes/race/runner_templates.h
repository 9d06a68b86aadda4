#pragma once
// The runner templates: capsule height 2, radius 0.5, mass 1, no drag,
// rotation frozen, no world gravity (runners add their own).
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/object/game_object.h"

namespace engine {
class Material;
class Texture2D;
class AnimatorController;
}  // namespace engine

namespace race {
class Controller;
}

namespace race::content {

struct RunnerLook {
  std::string name;
  engine::Color color;
};

// The animator every runner model plays: the states, triggers and parameters the runner sets.
std::shared_ptr<const engine::AnimatorController> RunnerAnimator();

// A runner object with its controls and four models. The player's runner has no brain.
Controller& BuildRunner(const RunnerLook& look, bool computer, std::shared_ptr<engine::Material> material);

// A small texture of one colour, as the runners' shirts and skins are.
std::shared_ptr<engine::Texture2D> SolidTexture(const engine::Color& color);

}  // namespace race::content
