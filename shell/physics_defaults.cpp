/*
 * Passes global physics and input settings through to the engine, reads them back as one
 * comparable value, and restores the defaults.
 */
#include "shell/physics_defaults.h"

#include "engine/input/input.h"
#include "engine/object/world.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics_queries.h"
#include "engine/physics3d/physics_world.h"
#include "engine/time/time.h"

namespace shell {

void SetFixedDeltaTime(float seconds) { engine::Time::SetFixedDeltaTime(seconds); }

void SetGravity3D(const engine::Vector3& gravity) { engine::PhysicsWorld3D::Current().SetGravity(gravity); }

void SetGravity2D(const engine::Vector2& gravity) { engine::Physics2D::SetGravity(gravity); }

void IgnoreLayerCollision2D(int layerA, int layerB, bool ignore) {
  engine::Physics2D::IgnoreLayerCollision(layerA, layerB, ignore);
}

void SetMultiTouchEnabled(bool enabled) { engine::Input::SetMultiTouchEnabled(enabled); }

PhysicsSettings CurrentPhysicsSettings() {
  PhysicsSettings s;
  s.fixedDeltaTime = engine::Time::fixedDeltaTime();
  s.gravity3D = engine::Physics::gravity();
  s.gravity2D = engine::Physics2D::gravity();
  // Only the pair of layer 0 with itself is read, so a change to another layer pair does not show
  // up when two snapshots are compared.
  s.layer0IgnoresLayer0In2D = engine::Physics2D::GetIgnoreLayerCollision(0, 0);
  s.multiTouchEnabled = engine::Input::multiTouchEnabled();
  return s;
}

void RestorePhysicsDefaults() {
  // Step and gravity come from the struct's initialisers, but the two flags below are literals and
  // must be kept equal to theirs.
  const PhysicsSettings defaults;
  SetFixedDeltaTime(defaults.fixedDeltaTime);
  SetGravity2D(defaults.gravity2D);
  SetGravity3D(defaults.gravity3D);
  IgnoreLayerCollision2D(0, 0, false);
  SetMultiTouchEnabled(true);
}

}  // namespace shell
