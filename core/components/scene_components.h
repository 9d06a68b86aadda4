#pragma once
// Small scene components: followers, spinners, self-removing objects and markers.

#include "core/event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace engine {
class Transform;
}

// Keeps its object at the target's world position.
class FollowTransform : public engine::Component {
 public:
  engine::Ref<engine::Transform> _target;
  void UpdatePosition();
  void Start() override { UpdatePosition(); }
  void Update() override { UpdatePosition(); }
};

// Turns about its local z axis in real time, so a loading spinner keeps turning while the game is paused.
class Rotate : public engine::Component {
 public:
  float loaderRotationSpeed = -100;  // degrees per second
  void Update() override;
};

// Moves along its own up axis by a fixed step every frame.
class TranslateUp : public engine::Component {
 public:
  float moveUpPower = 0.1f;  // world units per frame
  void Update() override;
};

// Removes its object `time` seconds (scaled) after its first frame.
class SelfDestroy : public engine::Component {
 public:
  float time = 1;
  void Start() override;
};

class FireOnGameLaunch : public engine::Component {
 public:
  core::Event<> invokable;
  void OnGameLaunched() { invokable.Invoke(); }
  void Start() override {}
};

// Removes its object once its particle system (with its children) has finished.
class AutoDestroyParticleSystem : public engine::Component {
 public:
  void Update() override;
};

// Deactivates its object on its first frame.
class DisableOnStart : public engine::Component {
 public:
  void Start() override;
};

// Marks a root object; no behaviour.
class ZeroRootObject : public engine::Component {};
