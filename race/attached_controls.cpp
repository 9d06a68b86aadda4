#include "race/attached_controls.h"

#include "race/controller.h"

namespace race {

Rope* Rope::GetClosestRope(const Controller&) { return this; }

void AttachedControl::Awake() { control_ = GetComponent<Controller>(); }

// Attached movements are not on the courses yet: a runner that meets one keeps running.
void LadderControl::StartLadder(LadderPlatform*) {}
void LadderControl::ExitLadder() {}
void ZiplineControl::StartZipline(Zipline*) {}
void ZiplineControl::JumpOnZipline() {}
void PoleControl::StartPole(PolePlatform*) {}
void PoleControl::JumpOnPole() {}
void RopeControl::StartRope(Rope*) {}
void RopeControl::ExitRope() {}
void SwingControl::StartSwing(Swing* swing) { swing_ = swing; }
void SwingControl::ExitSwing() { swing_ = nullptr; }
Vector3 SwingControl::GetSwingJumpForce() const { return swing_ ? swing_->GetJumpForce() : Vector3(0); }
void AirBootsControl::StartAirBoots(AirBootsPlatform*) {}
void AirBootsControl::JumpOnAirBoots() {}

}  // namespace race
