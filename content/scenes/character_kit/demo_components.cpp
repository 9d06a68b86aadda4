/*
 * Small helper components for a demo of RunS2PlayerController. Most of them only read the player's
 * public state each frame and turn it into a status text, a body colour or an animator flag. The
 * detector toggle is the one that writes to the player, switching its debug drawing, while the
 * platform and the way back to the hub don't touch it.
 */
#include "content/scenes/character_kit/demo_components.h"

#include <cmath>

#include "core/engine_links.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/time/time.h"

namespace character_kit::demo {

using engine::Vector3;

// The cosine makes the platform slow down at both ends. With seconds = 4, the phase is 0 at the
// start, 0.5 after 2 s, 1 (at `to`) after 4 s and 0 again after 8 s. The position is computed from
// the total time, so no error builds up in it; seconds must not be 0.
void PlatformMover::FixedUpdate() {
  time_ += engine::Time::deltaTime();
  const float phase = 0.5f - 0.5f * std::cos(time_ / seconds * 3.14159265f);
  transform().SetPosition(engine::Lerp(from, to, phase));
}

std::string StatusLine::Describe(const RunS2PlayerController& c) {
  std::string s;
  auto add = [&](const std::string& word) {
    if (!s.empty()) s += " · ";
    s += word;
  };
  // Exactly one of these base states is named, and the first match wins, so climbing hides "on the
  // wall". The tests below are independent and add to it, as in "grounded · crouching · riding".
  if (c.inWater) add("swimming");
  else if (c.currentlyClimbingWall) add(c.pullingUp ? "pulling up" : "climbing");
  else if (c.currentlyOnWall) add("on the wall");
  else if (c.sliding) add("sliding");
  else if (c.grounded.currentlyGrounded) add("grounded");
  else add("in the air");
  if (c.crouching) add("crouching");
  if (c.inMidAirFromJump) add("jump " + std::to_string(c.currentJumpNumber));
  if (c.inBetweenSlidableSurfaces) add("in a valley");
  if (c.transform().parent()) add("riding");
  if (c.inFirstPersonMode) add("first person");
  if (c.movement.sideScrolling.lockMovementOnXAxis) add("side view");
  if (c.rigidBody && !c.inWater) add("rigid body");
  if (c.attackTimer < 0.3f && c.currentAttackNumber > 0) add("attack " + std::to_string(c.currentAttackNumber));
  return s;
}

void StatusLine::Update() {
  if (player && text) text->SetText(Describe(*player));
}

// The colour starts from the shirt every frame, so it returns by itself when a state ends. An
// attack outranks climbing, and climbing outranks sliding.
void BodyLook::LateUpdate() {
  if (!player || !body) return;
  if (engine::Animator* a = player->animator; a && a->HasParameter("turnBack"))
    a->SetBool("turnBack", player->turnBack || player->back2);
  engine::Renderer* renderer = body.get();
  engine::Color color = shirt;
  if (player->attackTimer < 0.2f && player->currentAttackNumber > 0) color = engine::Color(0.95f, 0.2f, 0.2f, 1);
  // Violet, not the green of what can be climbed: the climber must not vanish into the ladder.
  else if (player->currentlyClimbingWall) color = engine::Color(0.62f, 0.35f, 0.9f, 1);
  else if (player->sliding) color = engine::Color(0.9f, 0.85f, 0.2f, 1);
  if (auto m = renderer->material()) m->SetColor(color);
}

void DetectorToggle::Show(RunS2PlayerController& p, bool on) {
  p.grounded.showGroundDetectionRays = on;
  p.wallJumping.showWallJumpDetectors = on;
  for (Climbing& c : p.climbing) {
    c.showClimbingDetectors = c.showEdgeOfObjectDetctors = c.showPullUpDetector = on;
    c.walkingOffOfClimbableSurface.showWalkingOffLedgeRays = on;
  }
  // Turning the detectors off also empties the sink, so no line drawer stays attached to the
  // player.
  p.detectorLineSink = on ? DetectorLineSink([](const DetectorLine& l) { core::links::DrawLine(l.from, l.to, l.color, 0); })
                          : DetectorLineSink();
}

void DetectorToggle::Update() {
  // The ground ray flag stands for the whole group: its opposite is applied to all, which brings
  // flags that differ back in step.
  if (player && engine::Input::GetKeyDown(engine::KeyCode::G)) Show(*player, !player->grounded.showGroundDetectionRays);
}

void BackToHub::Update() {
  if (engine::Input::backPressed() || engine::Input::GetKeyDown(engine::KeyCode::Escape))
    engine::SceneManager::LoadScene("MainMenuGame");
}

}  // namespace character_kit::demo
