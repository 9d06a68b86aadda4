/*
 * Shakes a transform by easing its local position towards random points around a rest position.
 * The Play methods and OrderShake only set power and time through Shake; Update does the moving
 * and counts the time down. The rest position is read once in Start, and Update pulls the
 * transform back to it even when idle, so other code that moves it locally must change originalPos
 * as well.
 */
#include "core/camera/camera_shake.h"

#include <cmath>

#include "engine/object/transform.h"
#include "engine/random/random.h"
#include "engine/time/time.h"

void CameraShake::Awake() {
  // Registered at once, so GetInstance works before the first physics step.
  _instance = this;
}

void CameraShake::Start() {
  if (!camTransform) camTransform = &transform();
  originalPos = camTransform->localPosition();
}

void CameraShake::FixedUpdate() { _instance = this; }

void CameraShake::Update() {
  if (!camTransform) return;
  const float dt = engine::Time::deltaTime();
  if (shakeTime > 0 && _targetTime > 0) {
    // The radius is power x time left^1.5 / duration: power 0.2 over 4 s starts at 0.4 and is
    // about 0.14 with 2 s left. Offsets start from originalPos, so they do not add up to a drift.
    const engine::Vector3 offset =
        engine::Random::insideUnitSphere() * shakePower * std::sqrt(shakeTime) * shakeTime / _targetTime;
    LerpLocalPos(originalPos + offset, dt * 20);
    shakeTime -= dt * decreaseFactor;
  } else {
    shakeTime = 0;
    LerpLocalPos(originalPos, dt * 20);
    // The big-shake flag is cleared here, once the time has run out; until then the small, fever
    // and perfect shakes are ignored.
    isDoingBigShake = false;
  }
}

void CameraShake::LerpLocalPos(const engine::Vector3& target, float step) {
  if (!camTransform) return;
  camTransform->SetLocalPosition(engine::Lerp(camTransform->localPosition(), target, engine::Clamp01(step)));
}

// Replaces a running shake rather than adding to it. A shake that is not big leaves the flag as it
// was.
void CameraShake::Shake(float power, float duration, bool big) {
  _targetTime = shakeTime = duration;
  shakePower = power;
  if (big) isDoingBigShake = true;
}

void CameraShake::OrderShake(float newShakePower, float newShakeTime) { Shake(newShakePower, newShakeTime, false); }

void CameraShake::PlaySmallShake() {
  if (!isDoingBigShake) Shake(smallShakePower, smallShakeDuration, false);
}

void CameraShake::PlayFeverShake() {
  if (!isDoingBigShake) Shake(feverShakePower, feverShakeDuration, false);
}

void CameraShake::PlayPerfectShake() {
  if (!isDoingBigShake) Shake(2, 0.73f, false);
}

void CameraShake::PlayFailShake() { Shake(failShakePower, failShakeDuration, true); }
void CameraShake::PlayDragonShakeSmall() { Shake(0.2f, 4, true); }
void CameraShake::PlayDragonShakeMedium() { Shake(0.7f, 4, true); }
void CameraShake::PlayDragonShakeBig() { Shake(1, 2, true); }

void CameraShake::PlayDragonShake() {
  Invoke("PlayDragonShakeMedium", 0, [this] { PlayDragonShakeMedium(); });
  // Takes over from the medium shake after 0.8 s, cutting its 4 s short.
  Invoke("PlayDragonShakeBig", 0.8f, [this] { PlayDragonShakeBig(); });
}
