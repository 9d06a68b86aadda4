#pragma once
// The global physics and input settings that two hub entries change and the
// return to the hub puts back. Every change goes through here, so the launch
// and return paths read the same settings they write.

#include "engine/math/math.h"

namespace shell {

struct PhysicsSettings {
  float fixedDeltaTime = 0.02f;  // seconds
  engine::Vector3 gravity3D{0, -9.81f, 0};
  engine::Vector2 gravity2D{0, -9.81f};
  bool layer0IgnoresLayer0In2D = false;
  bool multiTouchEnabled = true;
  friend bool operator==(const PhysicsSettings&, const PhysicsSettings&) = default;
};

void SetFixedDeltaTime(float seconds);
void SetGravity3D(const engine::Vector3& gravity);
void SetGravity2D(const engine::Vector2& gravity);
void IgnoreLayerCollision2D(int layerA, int layerB, bool ignore);
void SetMultiTouchEnabled(bool enabled);

// What the current world's settings are now.
PhysicsSettings CurrentPhysicsSettings();
// Fixed step 0.02 s, gravity (0, -9.81[, 0]), layer 0 colliding with layer 0 in 2D, multi-touch on.
void RestorePhysicsDefaults();

}  // namespace shell
