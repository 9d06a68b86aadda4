#pragma once
// The game code's view of 2D physics: settings and queries of the current
// world's PhysicsWorld2D, plus every 2D physics type.

#include <limits>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/query_filter.h"
#include "engine/physics2d/collider2d_base.h"
#include "engine/physics2d/collider2d_shapes.h"
#include "engine/physics2d/collision2d.h"
#include "engine/physics2d/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

class Physics2D {
 public:
  static constexpr int IgnoreRaycastLayer = kIgnoreRaycastLayerMask;
  static constexpr int DefaultRaycastLayers = kDefaultRaycastLayers;
  static constexpr int AllLayers = ~0;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // (0, -9.81) in a new world.
  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  // Symmetric: (a, b) and (b, a) are the same cell. Layers 0 to 31.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers `layer` collides with, one bit each.
  static int GetLayerCollisionMask(int layer);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool start);
  static bool autoSimulation();
  static void SetAutoSimulation(bool automatic);
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool automatic);
  static bool Simulate(float step);
  static void SyncTransforms();

  // Queries take an optional QueryFilter (layer mask, triggers, depth range) last
  // and return their results by value; see engine/physics/query_filter.h.

  // The overlapping collider nearest the camera (smallest z), or null.
  static Ref<Collider2D> OverlapPoint(Vector2 point, const QueryFilter& filter = {});
  // Sorted by z, smallest first.
  static std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, const QueryFilter& filter = {});
  // Fills `results` (as many as fit) and returns how many it holds.
  static int OverlapPointNonAlloc(Vector2 point, std::span<Ref<Collider2D>> results, const QueryFilter& filter = {});
  static Ref<Collider2D> OverlapCircle(Vector2 center, float radius, const QueryFilter& filter = {});
  static std::vector<Ref<Collider2D>> OverlapCircleAll(Vector2 center, float radius, const QueryFilter& filter = {});
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              const QueryFilter& filter = {});
  // Nearest first, one hit per collider.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              const QueryFilter& filter = {});
  static RaycastHit2D Linecast(Vector2 start, Vector2 end, const QueryFilter& filter = {});
};

}  // namespace engine
