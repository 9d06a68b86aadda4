#pragma once
// A positional shake of the camera's local position: a random offset inside
// a sphere whose radius fades with the remaining time, then a glide back.

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Transform;
}

class CameraShake : public engine::Component {
 public:
  engine::Ref<engine::Transform> camTransform;  // its own transform when empty
  float shakeTime = 0;                          // seconds left
  float shakePower = 0.7f;
  float decreaseFactor = 1;
  engine::Vector3 originalPos{0};
  float smallShakePower = 0.2f;
  float smallShakeDuration = 0.1f;
  float feverShakePower = 0.4f;
  float feverShakeDuration = 0.4f;
  bool isDoingBigShake = false;
  float failShakePower = 0.5f;
  float failShakeDuration = 0.5f;

  static CameraShake* GetInstance() { return _instance.get(); }

  void OrderShake(float newShakePower, float newShakeTime);
  void PlaySmallShake();
  void PlayFeverShake();
  void PlayPerfectShake();
  void PlayFailShake();
  void PlayDragonShake();
  void PlayDragonShakeSmall();
  void PlayDragonShakeMedium();
  void PlayDragonShakeBig();
  void LerpLocalPos(const engine::Vector3& target, float step);

  float targetTime() const { return _targetTime; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void Shake(float power, float duration, bool big);
  float _targetTime = 0;
  static inline engine::Ref<CameraShake> _instance;
};
