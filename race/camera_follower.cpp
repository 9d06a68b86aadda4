/*
 * Places the race camera, then moves it in one of three ways: an optional intro push, a damped
 * pursuit of the runner, or a drift to the winner. SetCamera must run before AnimateCamera,
 * because the intro starts from wherever the camera stands. followPlayer decides who writes the
 * position: LateUpdate does so only while it is set, and the coroutines run with it cleared.
 */
#include "race/camera_follower.h"

#include <limits>

#include "engine/time/time.h"
#include "race/controller.h"
#include "race/run_s2_remote_settings.h"

namespace race {

void CameraFollower::Start() {
  followPlayer = false;
  camDefultEuler = transform().eulerAngles();
}

// With speed 0.2, a multiplier of 1 gives 0.2 s, 2 gives 0.1 s, and 0.5 gives 0.4, cut to 0.3. The
// test for 0 avoids a division by zero.
float CameraFollower::SmoothTime(float speedMultiplier) const {
  const float t = speedMultiplier != 0 ? speed / speedMultiplier : 0.3f;
  return engine::Clamp(t, 0.1f, 0.3f);
}

void CameraFollower::SetCamera() {
  followPlayer = false;
  // Also ends a FinishFx from an earlier race, whose loop has no exit of its own.
  StopAllCoroutines();
  offset = Vector3(0, height, -zDistance);
  transform().SetEulerAngles(camDefultEuler);
  if (!player) return;
  Vector3 p = player->transform().position() + offset + player->GetCamDirection() * moveDistance;
  // Starts 30 units back; Intro covers the same 30 units forward.
  if (RunS2RemoteSettings::CameraTween) p.z -= 30;
  transform().SetPosition(p);
  velocity = Vector3(0);
}

void CameraFollower::AnimateCamera() {
  if (!RunS2RemoteSettings::CameraTween) {
    followPlayer = true;
    return;
  }
  followPlayer = false;
  StartCoroutine(Intro());
}

engine::Routine CameraFollower::Intro() {
  co_await engine::WaitForSeconds(1.0f);
  const Vector3 from = transform().position();
  const Vector3 to = from + Vector3(0, 0, 30);
  for (float t = 0; t < 0.7f; t += engine::Time::deltaTime()) {
    const float u = t / 0.7f;
    // The tween package's default ease: out-quad.
    transform().SetPosition(engine::LerpUnclamped(from, to, u * (2 - u)));
    co_await engine::NextFrame();
  }
  // The loop stops short of the end point, so the exact place is set here.
  transform().SetPosition(to);
  followPlayer = true;
}

void CameraFollower::LateUpdate() {
  if (!followPlayer || !player) return;
  const Vector3 runner = player->transform().position();
  const float d = engine::Distance(transform().position(), runner);
  offset = Vector3(0, height, -zDistance);
  Vector3 target = runner + offset;
  if (player->GetState() != PlayerState::OnAirBoots) target += player->GetCamDirection() * moveDistance;
  // At rest, with the default fields and a unit run direction, the distance is about 25.5, well
  // under 40. A larger gap, as after a teleport, takes snapSpeed as its smoothing time.
  const float smooth = d < snapDistance ? SmoothTime(player->GetSpeedMultiplier()) : snapSpeed;
  transform().SetPosition(engine::SmoothDamp(transform().position(), target, velocity, smooth,
                                             std::numeric_limits<float>::infinity(), engine::Time::deltaTime()));
}

void CameraFollower::WinCam(Controller& winner) {
  offset = Vector3(0, 3, -12);
  const Vector3 target = winner.transform().position() + offset + winner.GetCamDirection();
  followPlayer = false;
  StartCoroutine(FinishFx(target, winner.transform().position()));
}

engine::Routine CameraFollower::FinishFx(Vector3 target, Vector3 /*playerPosition*/) {
  for (;;) {
    // At 60 frames per second this closes 1/30 of the gap each frame; the clamp prevents overshoot
    // when a frame lasts over half a second.
    const float f = engine::Clamp(2 * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetPosition(transform().position() + (target - transform().position()) * f);
    co_await engine::NextFrame();
  }
}

}  // namespace race
