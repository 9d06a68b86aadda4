/*
 * Rocks a swing between two z angles and carries a runner round its bar. SwingRotate turns the
 * swing in the Rock coroutine, and Simulate steps the same speed curve ahead of time to predict
 * when a stop angle will be reached. SwingControl times its spin by that prediction, then keeps
 * the runner on the bar until the swing is finished or left. Direction -1 leads from startEular to
 * finishEular and 1 leads back, so startEular.z has to be the larger angle.
 */
#include "race/swing.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/time/time.h"
#include "race/controller.h"
#include "race/physics_simulation.h"

namespace race {

namespace {

constexpr float kRadToDeg = 57.29577951f;

void MoveRunner(Controller& c, Vector3 to) {
  if (auto* body = c.GetRigidbody())
    body->SetPosition(to);
  else
    c.transform().SetPosition(to);
}

Vector3 TurnedAboutZ(Vector3 v, float degrees) { return engine::Euler(0, 0, degrees) * v; }

// The sense in which a positive z angle turns the x-y plane: +1 when it turns x towards y.
float TurnSense() { return TurnedAboutZ(Vector3(1, 0, 0), 90).y > 0 ? 1.0f : -1.0f; }

float Positive(float degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360 : a;
}

// Guards the travel-time loop against curves that creep towards 0 without reaching it.
constexpr int kMaxSimulatedFrames = 1 << 20;

}  // namespace

// --- the rocker ---------------------------------------------------------------

float SwingRotate::GetZEuler(Vector3 euler) {
  // Brings the angle into the range above -180 up to 180: 350 becomes -10, and 180 stays as it is.
  const float z = Positive(euler.z);
  return z > 180 ? z - 360 : z;
}

float SwingRotate::SwingSpeed(Vector3 euler) const {
  const float top = startEular.z;
  // The curve is read at the angle's share of startEular.z: with a start of 60, an angle of 30
  // reads it at 0.5 and -60 at -1. A start of 0 reads it at 0.
  const float x = top != 0 ? GetZEuler(euler) / top : 0;
  return speedCurve.Evaluate(x) * speed;
}

float SwingRotate::GetPozitiveStopPosition() const {
  return GetZEuler(startEular) > 0 ? GetZEuler(startEular) : GetZEuler(finishEular);
}
float SwingRotate::GetNegativeStopPosition() const {
  return GetZEuler(startEular) < 0 ? GetZEuler(startEular) : GetZEuler(finishEular);
}

float SwingRotate::GetSwingPosition() const {
  const float z = GetZEuler(transform().localEulerAngles());
  // Divides by whichever end is positive, trying finishEular first. For ends of 60 and -60 an
  // angle of -30 gives -0.5, which the runner's code remaps from -1..1 to 0.25.
  const float by = finishEular.z > 0 ? finishEular.z : startEular.z;
  return by != 0 ? z / by : 0;
}

float SwingRotate::Simulate(Vector3 euler, int direction, float target, float frameTime) const {
  float time = 0;
  Vector3 e(0, 0, euler.z);
  for (int i = 0; i < kMaxSimulatedFrames; ++i) {
    // The angle must be strictly past the target. From 30 down to 0 at 20 degrees a second with
    // 0.5 s frames, three steps land on 0 and a fourth is needed, giving 2 s. A start already past
    // the target takes 0 s.
    if ((GetZEuler(e) - target) * static_cast<float>(direction) > 0) return time;
    const float s = SwingSpeed(e);
    // Without a positive frame time and speed the angle would never arrive, so the time so far is
    // returned. The negated tests also catch NaN.
    if (!(frameTime > 0) || !(s > 0)) return time;
    e.z += static_cast<float>(direction) * s * frameTime;
    time += frameTime;
  }
  return time;
}

float SwingRotate::Simulate(Vector3 euler, int direction, float target) const {
  // The whole prediction assumes that every coming frame lasts as long as the current one.
  return Simulate(euler, direction, target, engine::Time::deltaTime());
}

void SwingRotate::CalculateFulltime() {
  fullTurnTime = 0;
  // The full time is one leg to finishEular and one back; the branch changes only which leg is
  // added first.
  if (targetAngle == finishEular.z) {
    fullTurnTime += Simulate(startEular, -1, finishEular.z);
    fullTurnTime += Simulate(finishEular, 1, startEular.z);
  } else {
    fullTurnTime += Simulate(finishEular, 1, startEular.z);
    fullTurnTime += Simulate(startEular, -1, finishEular.z);
  }
}

SwingStopData SwingRotate::CalculateStopTime(float exitDirectionX) const {
  SwingStopData data;
  // A runner leaving towards positive x is let go at the negative end of the swing, otherwise at
  // the positive end.
  data.stopAngle = exitDirectionX > 0 ? GetNegativeStopPosition() : GetPozitiveStopPosition();
  const Vector3 now = transform().localEulerAngles();
  // If the swing is already heading for the stop angle, the rest of this leg is enough; otherwise
  // the whole way back is added. stopAngle is wrapped and targetAngle is not, so the two ends must
  // be given as signed angles, -30 and not 330, to compare equal.
  if (data.stopAngle == targetAngle) {
    data.stopTime = Simulate(now, startDirection, data.stopAngle);
  } else {
    data.stopTime = Simulate(now, startDirection, targetAngle) +
                    Simulate(Vector3(0, 0, targetAngle), -startDirection, data.stopAngle);
  }
  data.fullTurnTime = fullTurnTime;
  return data;
}

Vector3 SwingRotate::GetJumpPosition() const {
  const Vector3 bar = SwingPart ? SwingPart->transform().position() : transform().position();
  // jumpRange counts half turns: 0.5 turns the offset by 90 degrees about the bar.
  return bar + TurnedAboutZ(Vector3(-0.3f, -0.5f, 0), jumpRange * 180);
}

void SwingRotate::CalculateJumpPath() {
  PhysicsSimulation* sim = PhysicsSimulation::Instance();
  if (!sim || !SwingPart) return;
  jumpPath = sim->SwingSimulation(GetJumpPosition(), *SwingPart);
  sim->ResetPlayer();
}

void SwingRotate::OnEnable() {
  // Keeps a second Rock from turning the same transform while one is still running.
  if (rocking_.running()) return;
  rocking_ = StartCoroutine(Rock());
}

// Makes a Rock started later work out fullTurnTime afresh.
void SwingRotate::OnDisable() { started_ = false; }

engine::Routine SwingRotate::Rock() {
  co_await engine::NextFrame();  // the first frame after enabling
  if (!SwingPart) SwingPart = gameObject().GetComponentInChildren<Swing>();
  targetAngle = startDirection == 1 ? startEular.z : finishEular.z;
  if (!started_) CalculateFulltime();
  started_ = true;
  auto paused = [this] { return isPaused; };
  for (;;) {
    auto passed = [this] {
      return (GetZEuler(transform().localEulerAngles()) - targetAngle) * static_cast<float>(startDirection) > 0;
    };
    if (!passed()) {
      for (;;) {
        swingSpeed = SwingSpeed(transform().localEulerAngles());
        // Taken before this frame's turn, so the swing makes one more step after first passing its
        // target and only then leaves the loop.
        const bool wasPast = passed();
        Vector3 e = transform().localEulerAngles();
        e.z += static_cast<float>(startDirection) * swingSpeed * engine::Time::deltaTime();
        transform().SetLocalEulerAngles(e);
        co_await engine::WaitForEndOfFrame();
        co_await engine::WaitWhile(paused);
        if (wasPast) break;
      }
    }
    co_await engine::WaitForEndOfFrame();
    co_await engine::WaitWhile(paused);
    // Removes the overshoot before turning round, so that errors do not build up from one leg to
    // the next.
    transform().SetLocalEulerAngles(Vector3(0, 0, targetAngle));
    startDirection = -startDirection;
    targetAngle = targetAngle == finishEular.z ? startEular.z : finishEular.z;
  }
}

// --- the bar -------------------------------------------------------------------

void Swing::Start() { Rotator(); }

SwingRotate* Swing::Rotator() {
  // Looked up on first use as well as in Start, so a swing can be asked for its data before it has
  // started.
  if (!rotator) rotator = GetComponentInParent<SwingRotate>();
  return rotator.get();
}

void Swing::StartSwing() {
  if (SwingRotate* r = Rotator(); r && !r->enabled()) r->SetEnabled(true);
}

float Swing::GetSwingPosition() {
  SwingRotate* r = Rotator();
  return r ? r->GetSwingPosition() : 0;
}

SwingStopData Swing::GetStopData() {
  SwingRotate* r = Rotator();
  return r ? r->CalculateStopTime(exitDirection.x) : SwingStopData{};
}

// --- the runner on it ----------------------------------------------------------

float SwingControl::AngleAround(Vector3 bar, Vector3 runner, Vector3 offset) {
  const Vector3 d = runner - bar;
  const float toRunner = std::atan2(d.y, d.x) * kRadToDeg;
  const float toOffset = std::atan2(offset.y, offset.x) * kRadToDeg;
  // The angle by which offset must be turned about the bar to point at the runner, from 0 up to
  // 360. With a turn sense of 1, an offset straight down and a runner to the right give 90.
  return Positive((toRunner - toOffset) * TurnSense());
}

bool SwingControl::StartSwing(Swing* swing) {
  Controller* c = control();
  // A refused swing returns before anything on the runner has changed.
  if (!swing || !MayTake(*swing)) return false;
  swing_ = swing;
  exitForce = swing->GetExitForce();
  exitGravity = swing->GetExitGravity();
  c->ResetAreaForce();
  c->ResetVelocity();
  c->UpdateState(PlayerState::OnSwing);
  c->SetDoubleJumpState(false);
  c->SetAnimBool("OnSwing", true);
  c->SetLastPlatform(swing);
  // Ends any earlier carry first, since two of these routines would both set the runner's
  // position.
  StopAllCoroutines();
  StartCoroutine(useNewAnimation ? SpinRight() : Spin());
  return true;
}

void SwingControl::UpdatePosition(float angle, const Swing& swing, float direction) {
  Controller* c = control();
  const Vector3 bar = swing.transform().position();
  const Vector3 at = bar + TurnedAboutZ(swingSpinOffset, direction * angle);
  MoveRunner(*c, at);
  // Head towards the bar: only the turn about z is kept.
  const Vector3 up = engine::Normalized(bar - at);
  // Zero when the bar is straight above the runner; a bar directly to the left gives 90 times the
  // turn sense.
  const float z = std::atan2(-up.x, up.y) * kRadToDeg * TurnSense();
  c->transform().SetEulerAngles(Vector3(0, 0, z));
}

engine::Routine SwingControl::SpinRight() {
  Controller* c = control();
  if (!c || !swing_) co_return;
  c->SetAnimRotation(Vector3(-22, 90, 0));
  swingFinished = false;
  const float a0 = AngleAround(swing_->transform().position(), c->transform().position(), swingSpinOffset);
  SwingStopData stop = swing_->GetStopData();
  const float s = SwingRotate::GetZEuler(Vector3(0, 0, stop.stopAngle));
  const float goal = 180 - std::abs(s);
  // The spin always runs forward. A stop angle of 60 makes the goal 120: from 90 the runner has 30
  // degrees to go, from 200 it is -80 + 360 = 280.
  float total = goal - a0;
  if (a0 > goal) total += 360;
  total = std::fmod(total, 360.0f);
  // A carry that would be too fast gets one more full rocking of the swing: 280 degrees in 0.5 s
  // is 560 a second, but with a fullTurnTime of 2 s it drops to 112. Testing stopTime for 0 first
  // avoids dividing by it.
  const bool followSwing = stop.stopTime <= 0 || total / stop.stopTime > kMaxCarrySpeed;
  if (followSwing) stop.stopTime += stop.fullTurnTime;
  carryAngle = total;
  carryTime = stop.stopTime;
  float timer = 0, angle = a0;
  // If stopTime is still 0 the loop is skipped, so the division by it below is never reached. The
  // first pass places the runner at a0, where it already is in angle.
  while (!swingFinished && swing_ && timer < stop.stopTime) {
    const float t = followSwing ? Remap(swing_->GetSwingPosition(), -1, 1, 0, 1) : 0;
    c->SetAnimPlay("Swing Loop", 0, t);
    UpdatePosition(angle, *swing_);
    angle = a0 + spinCurve.Evaluate(timer / stop.stopTime) * total;
    timer += engine::Time::deltaTime();
    co_await engine::WaitForEndOfFrame();
  }
  // Hands over to the loop that holds the runner on the bar, unless the swing ended during the
  // spin.
  if (!swingFinished && swing_) StartCoroutine(RightSwingLoop());
}

engine::Routine SwingControl::RightSwingLoop() {
  Controller* c = control();
  while (c && !swingFinished && swing_) {
    const float t = Remap(swing_->GetSwingPosition(), -1, 1, 0, 1);
    // t runs from 0 at one end of the swing to 1 at the other, sliding the runner along moveOffset
    // in step with the animation.
    MoveRunner(*c, swing_->transform().position() + swingLoopOffset + moveOffset * t);
    c->SetAnimPlay("Swing Loop", 0, t);
    co_await engine::WaitForEndOfFrame();
  }
}

engine::Routine SwingControl::Spin() {
  Controller* c = control();
  if (!c) co_return;
  swingFinished = false;
  float angle = 10, timer = 0.75f;
  const float step = 5;
  auto face = [&](Vector3 at) {
    const Vector3 up = engine::Normalized(swing_->transform().position() - at);
    c->transform().SetEulerAngles(Vector3(0, 0, std::atan2(-up.x, up.y) * kRadToDeg * TurnSense()));
  };
  while (!swingFinished && swing_ && timer > 0) {
    const Vector3 target = swing_->transform().position() + TurnedAboutZ(swingSpeedDefult, angle);
    // Covers a share of the remaining distance each frame: half of it at 1/60 s, all of it from
    // 1/30 s upwards. This draws the runner in for 0.75 s.
    const float k = engine::Clamp(engine::Time::deltaTime() * 30, 0.0f, 1.0f);
    const Vector3 p = c->transform().position();
    MoveRunner(*c, p + (target - p) * k);
    face(p + (target - p) * k);
    timer -= engine::Time::deltaTime();
    angle += step;
    co_await engine::WaitForEndOfFrame();
  }
  // Goes on from the angle reached above, now exactly on the circle, until the swing is finished.
  while (!swingFinished && swing_) {
    const Vector3 target = swing_->transform().position() + TurnedAboutZ(swingSpeedDefult, angle);
    MoveRunner(*c, target);
    face(target);
    angle += step;
    co_await engine::WaitForEndOfFrame();
  }
}

void SwingControl::ExitSwing() {
  Controller* c = control();
  // Stopped first so that no carry routine moves the runner again after it is released.
  StopAllCoroutines();
  if (!c) return;
  Vector3 p = c->transform().position();
  // Returns the runner to the z = 0 plane, as the offsets used on the swing may have moved it off.
  p.z = 0;
  MoveRunner(*c, p);
  c->transform().SetRotation(engine::IdentityQuaternion());
  c->SetAnimBool("OnSwing", false);
  c->UpdateState(PlayerState::OnAir);
  c->DisableMoveForce(exitGravity);
}

void SwingControl::StopControl() {
  // Ends the carry and straightens the runner, but leaves its position, player state and "OnSwing"
  // flag alone; ExitSwing is what resets those.
  swingFinished = true;
  StopAllCoroutines();
  if (Controller* c = control()) c->transform().SetEulerAngles(Vector3(0, 0, 0));
}

}  // namespace race
