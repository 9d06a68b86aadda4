#pragma once
// Development aids a scene may carry: a frame-rate box, an animation
// scrubber, a form that reads and clears its fields, and a stale HUD remover.

#include <functional>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/routine/routine.h"

namespace engine {
class Animator;
class InputField;
}  // namespace engine

// The frame rate in a corner box, kept for the whole run. The front end draws
// it through drawHook (box in pixels from the top-left, label, text size).
class UniFPSCounter : public engine::Component {
 public:
  using DrawHook = std::function<void(const engine::Rect& box, const std::string& label, int fontSize)>;
  static inline DrawHook drawHook;

  const engine::Rect& boxRect() const { return boxRect_; }
  int fontSize() const { return fontSize_; }
  double frameRate() const { return frameRate_; }
  // frameRate + " fps", the rate in its shortest form ("59.8 fps", "60 fps").
  std::string Label() const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void SizeBox();
  int screenLongSide = 0;
  engine::Rect boxRect_;
  int fontSize_ = 0;
  int frameCount = 0;
  float elapsedTime = 0;
  double frameRate_ = 0;
};

// Holds the animator of its children on state "Loop" at testTime.
class AnimTest : public engine::Component {
 public:
  float testTime = 0;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> anim;
};

// A test form: its handlers read the fields and clear them; nothing is sent.
class InfoHold : public engine::Component {
 public:
  engine::Ref<engine::InputField> SendEventPanelText, ValuePanelName, ValuePanelValue, TransactionProduct,
      TransactionCurrency, TransactionPrice, TransactionQuantity;

  void Start() override;
  void SendEvent();
  void SendEventWithValue();
  // A quantity or price that is not a number is reported and the fields are kept.
  void Transaction();
  void ClearAll();
};

// A heads-up display left in a scene from development: removed in a running build.
class HUDFps : public engine::Component {
 public:
  void Awake() override;
};

namespace engine {
class NavMeshAgent;
class Transform;
}  // namespace engine

// Previews a navigation path: every 0.5 s the agent is put at the player and
// asks for a path to the finish; `path` takes the path's corners.
class test : public engine::Component {
 public:
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::Transform> finishPosition;
  std::vector<engine::Vector3> path;

  void Start() override;

 private:
  engine::Routine PathLoop();
  engine::Routine CalculatePath();
  engine::Coroutine calculate;
};
