// Wall jumps, rigid-body wall contact, climbing and swimming: not built yet;
// their steps keep their place in the physics step and do nothing.

#include "character_kit/player_controller.h"

namespace character_kit {

void RunS2PlayerController::WallJumpBookkeeping() {}
void RunS2PlayerController::CheckIfWallJumpIsPossible() {}
void RunS2PlayerController::DirectionOfWallJump() {}
void RunS2PlayerController::PerformWallJump() {}
void RunS2PlayerController::CheckForWallRigidbody() {}
void RunS2PlayerController::KeepRigidbodyFromStickingToWall() {}
void RunS2PlayerController::GettingClimbingValues() {}
void RunS2PlayerController::SetClimbingVariables() {}
void RunS2PlayerController::AvoidSlidingWhileClimbing() {}
void RunS2PlayerController::AvoidFallingWhileClimbing() {}
void RunS2PlayerController::CheckIfPlayerCanClimb() {}
void RunS2PlayerController::ClimbingWall() {}
void RunS2PlayerController::JumpOffOfClimb() {}
void RunS2PlayerController::ClimbableObjectEdgeDetection() {}
void RunS2PlayerController::PullingUpClimbableObject() {}
void RunS2PlayerController::AnimatingClimbing() {}
void RunS2PlayerController::Swim() {}

}  // namespace character_kit
