#pragma once
// The 3D physics world of one engine World. It takes over transforms before
// each step, steps with the fixed step (one sub-step, deterministic), moves the
// transforms of simulated bodies after it, and then delivers trigger and
// collision events. Game code mostly reaches it through `Physics` (physics_queries.h).
//
// Events are found after the step by comparing the touching collider pairs
// with the previous step's (engine/physics/contact_pairs.h has the rules shared
// with 2D: their order, trigger/solid switches, sleeping pairs, and a collider
// leaving the world, whose partners get their Exit at once, after the current
// callback when this happens during delivery). A trigger pair needs a body or
// the capsule mover on one side and is tested for overlap at the poses after
// the step; a solid pair needs a dynamic body and counts while its contacts are
// within 0.01. Each event goes to every live component of the two colliders'
// objects (and of their bodies' objects when those differ), first the pair's
// older collider's side, then the newer one's. Disabled components receive them
// too, so a component can switch itself on in response. No callback ever sees a
// collider that has left the world, other than as the `other` of such an Exit.
//
// Layers are the colliders' own, for contacts (a body's part on another object
// keeps its object's layer) as for queries; layers out of range read as layer 0
// (engine/physics/layer_matrix.h).
//
// Transforms moved between steps reach the physics world at the next step (or
// SyncTransforms); shape settings (sizes, trigger flag, enabling) at once.

#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/world.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/query_filter.h"
#include "engine/physics3d/physics_types.h"

namespace engine {

class Collider;
class PhysicsScene3D;

// A new world's gravity.
inline const Vector3 kDefaultGravity3D{0, -9.81f, 0};

// A query shape in world space.
struct QueryShape {
  enum class Kind { Sphere, Box, Capsule };
  Kind kind = Kind::Sphere;
  Vector3 center{0};                // sphere and box
  float radius = 0;                 // sphere and capsule
  Vector3 halfExtents{0};           // box
  Quaternion rotation{1, 0, 0, 0};  // box
  Vector3 point0{0}, point1{0};     // capsule: the centres of its two end spheres

  static QueryShape Sphere(const Vector3& center, float radius);
  static QueryShape Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation);
  static QueryShape Capsule(const Vector3& point0, const Vector3& point1, float radius);
};

class PhysicsWorld3D final : public Subsystem {
 public:
  PhysicsWorld3D();
  ~PhysicsWorld3D() override;

  // The current engine World's physics world, created on first use (by
  // colliders, bodies, joints and setters).
  static PhysicsWorld3D& Current();
  // The current World's physics world if it has been made, else null: getters
  // and queries read through this, so reading never builds a physics world.
  static PhysicsWorld3D* Find();

  int order() const override { return 100; }
  void FixedStep(float dt) override;

  const Vector3& gravity() const;
  void SetGravity(const Vector3& g);
  bool autoSimulation() const;
  void SetAutoSimulation(bool on);
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool on);

  // The symmetric layer collision matrix (contacts and triggers only; queries use masks).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const { return layerMatrix().Ignored(a, b); }
  bool LayersCollide(int a, int b) const { return layerMatrix().Collides(a, b); }
  const LayerMatrix& layerMatrix() const;

  // One step by hand: take over transforms, step, move transforms, deliver events.
  void Simulate(float step);
  // Takes over every transform moved since the last step, so queries see it now.
  void SyncTransforms();

  // Queries (see engine/physics/query_filter.h). Casts do not report a collider
  // that contains their start; overlaps do.
  RaycastHit Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                     const QueryFilter& filter = {});
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     const QueryFilter& filter = {});
  RaycastHit ShapeCast(const QueryShape& shape, const Vector3& direction, float maxDistance,
                       const QueryFilter& filter = {});
  std::vector<RaycastHit> ShapeCastAll(const QueryShape& shape, const Vector3& direction, float maxDistance,
                                       const QueryFilter& filter = {});
  // Colliders overlapping the shape, in registration order.
  std::vector<Ref<Collider>> Overlap(const QueryShape& shape, const QueryFilter& filter = {});
  bool Check(const QueryShape& shape, const QueryFilter& filter = {});

  int bodyCount() const;
  int colliderCount() const;

  // The inside, for engine/physics3d.
  PhysicsScene3D& scene() { return *scene_; }

 private:
  std::unique_ptr<PhysicsScene3D> scene_;
};

}  // namespace engine
