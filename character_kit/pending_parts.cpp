// Wall jumps, rigid-body wall contact and swimming: not built yet;
// their steps keep their place in the physics step and do nothing.

#include "character_kit/player_controller.h"

namespace character_kit {

void RunS2PlayerController::WallJumpBookkeeping() {}
void RunS2PlayerController::CheckIfWallJumpIsPossible() {}
void RunS2PlayerController::DirectionOfWallJump() {}
void RunS2PlayerController::PerformWallJump() {}
void RunS2PlayerController::CheckForWallRigidbody() {}
void RunS2PlayerController::KeepRigidbodyFromStickingToWall() {}
void RunS2PlayerController::Swim() {}

}  // namespace character_kit
