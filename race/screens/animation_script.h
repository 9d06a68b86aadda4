#pragma once
// A small curve-driven animation tool: entries that move, rotate or scale an
// object between two values, with start and finish delays, looping,
// ping-pong or a single run, and callbacks at chosen points of the curve.

#include <functional>
#include <map>
#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace race::ToolScripts {

enum class LoopType { Loop = 0, PingPong = 1, Once = 2 };
enum class AnimationType { Move = 0, Rotate = 1, Scale = 2 };

class AnimationScript;

class AnimationData {
 public:
  enum class AnimState { Started = 0, Running = 1, Finished = 2 };

  AnimationScript* _baseScript = nullptr;
  engine::Ref<engine::Transform> transform;
  AnimState _animState = AnimState::Started;
  AnimationType animationType = AnimationType::Move;
  engine::Vector3 startValue{0}, destValue{0}, currentValue{0}, _animDistance{0};
  std::function<void()> onAnimationStarted, onAnimationFinished;
  float _animTime = 0;
  int destAnimTime = 1;
  float timeOffset = 0;
  bool incremental = false;
  bool useDestValueAsDelta = false;
  bool localSpace = true;
  float delayOnStart = 0, delayOnFinish = 0, _currentDelayTime = 0;

  void Init(AnimationScript* baseScript, bool animatePhysics);
  // Advances by the scaled step d; returns the time to test callbacks against.
  float UpdateAnimTime(float timeDelta);
  void UpdateAnimation(float currentStep);
  engine::Vector3 Evaluate(float animStep) const;
  void FinishAnimation();
  void ResetAnimation();

  engine::Vector3 Value() const;
  void SetValue(const engine::Vector3& v);

 private:
  float Curve(float t) const;
  bool finishedOnce_ = false;  // a single run finishes once, not every frame after
};

class AnimationScript : public engine::Component {
 public:
  std::vector<AnimationData> animations;
  engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  LoopType loopType = LoopType::Loop;
  float speedFactor = 1;
  bool animatePhysics = false;
  bool autoStart = true;

  void StartAnimation() { _animationStarted = true; }
  void StopAnimation() { _animationStarted = false; }
  void ResetAnimation();
  void OnAnimationStep(float time, std::function<void(int)> callback);
  bool started() const { return _animationStarted; }
  // One advance by dt, as a frame or a physics step makes it.
  void UpdateFunc(float deltaTime);

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void CheckForAnimCallback(float t, float d, int index);

  bool _animationStarted = false;
  std::map<float, std::function<void(int)>> _animationCallback;
};

}  // namespace race::ToolScripts
