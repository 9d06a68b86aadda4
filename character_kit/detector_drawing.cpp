// The detector lines for tuning a scene: each family is drawn while its show
// flag is on, as the casts of its rules place them.

#include "character_kit/player_controller.h"

namespace character_kit {

using engine::Color;
using engine::Vector3;

void RunS2PlayerController::DrawGroundDetectors() {
  for (const auto& [a, b] :
       GroundDetectorSegments(pos, maxGroundedHeight2, maxGroundedDistanceDown, Forward(), Right(), maxGroundedRadius2))
    DrawLine(a, b, Color::yellow());
}

void RunS2PlayerController::DrawWallJumpDetectors() {}
void RunS2PlayerController::DrawClimbingDetectors() {}

}  // namespace character_kit
