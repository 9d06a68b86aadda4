/*
 * Gives the 3D physics world its public face: the instance methods pass their arguments unchanged
 * to the one PhysicsScene3D it owns, which keeps the settings and does the stepping and the
 * queries. A query starts as a QueryShape or a ray, goes through here with its filter, and comes
 * back as the scene's result. Callers reach the world through Current, or through Find when having
 * none is an acceptable answer.
 */
#include "engine/physics3d/physics_world.h"

#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_scene3d.h"

namespace engine {

// Fills only the fields a sphere uses; the radius is stored as given, and a value below 1e-4 is
// raised when the query builds its Bullet shape.
QueryShape QueryShape::Sphere(const Vector3& center, float radius) {
  QueryShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

// Takes half sizes, so a box 2 x 1 x 4 is {1, 0.5, 2}.
QueryShape QueryShape::Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation) {
  QueryShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.halfExtents = halfExtents;
  s.rotation = rotation;
  return s;
}

// The total length is the distance between the points plus two radii: points 1 apart with radius
// 0.5 make a capsule 2 long. `center` stays zero, so code that needs the middle must work it out
// from the points.
QueryShape QueryShape::Capsule(const Vector3& point0, const Vector3& point1, float radius) {
  QueryShape s;
  s.kind = Kind::Capsule;
  s.point0 = point0;
  s.point1 = point1;
  s.radius = radius;
  return s;
}

// The scene lives as long as this object, so the methods below use scene_ without a null test.
PhysicsWorld3D::PhysicsWorld3D() : scene_(std::make_unique<PhysicsScene3D>()) {}
// Defined here and not in the header because unique_ptr needs the complete PhysicsScene3D type to
// delete it.
PhysicsWorld3D::~PhysicsWorld3D() = default;

PhysicsWorld3D& PhysicsWorld3D::Current() { return World::Current().GetSubsystem<PhysicsWorld3D>(); }

// Also gives null when there is no current World, so callers must test the result.
PhysicsWorld3D* PhysicsWorld3D::Find() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSubsystem<PhysicsWorld3D>() : nullptr;
}

void PhysicsWorld3D::FixedStep(float dt) { scene_->FixedStep(dt); }

const Vector3& PhysicsWorld3D::gravity() const { return scene_->gravity(); }
void PhysicsWorld3D::SetGravity(const Vector3& g) { scene_->SetGravity(g); }
bool PhysicsWorld3D::autoSimulation() const { return scene_->autoSimulation(); }
void PhysicsWorld3D::SetAutoSimulation(bool on) { scene_->SetAutoSimulation(on); }
bool PhysicsWorld3D::queriesHitTriggers() const { return scene_->queriesHitTriggers(); }
void PhysicsWorld3D::SetQueriesHitTriggers(bool on) { scene_->SetQueriesHitTriggers(on); }
void PhysicsWorld3D::IgnoreLayerCollision(int a, int b, bool ignore) { scene_->IgnoreLayerCollision(a, b, ignore); }
const LayerMatrix& PhysicsWorld3D::layerMatrix() const { return scene_->layerMatrix(); }
void PhysicsWorld3D::Simulate(float step) { scene_->Simulate(step); }
void PhysicsWorld3D::SyncTransforms() { scene_->SyncTransforms(); }

RaycastHit PhysicsWorld3D::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   const QueryFilter& filter) {
  return scene_->Raycast(origin, direction, maxDistance, filter);
}
std::vector<RaycastHit> PhysicsWorld3D::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                   const QueryFilter& filter) {
  return scene_->RaycastAll(origin, direction, maxDistance, filter);
}
RaycastHit PhysicsWorld3D::ShapeCast(const QueryShape& shape, const Vector3& direction, float maxDistance,
                                     const QueryFilter& filter) {
  return scene_->ShapeCast(shape, direction, maxDistance, filter);
}
std::vector<RaycastHit> PhysicsWorld3D::ShapeCastAll(const QueryShape& shape, const Vector3& direction,
                                                     float maxDistance, const QueryFilter& filter) {
  return scene_->ShapeCastAll(shape, direction, maxDistance, filter);
}
std::vector<Ref<Collider>> PhysicsWorld3D::Overlap(const QueryShape& shape, const QueryFilter& filter) {
  return scene_->Overlap(shape, filter);
}
bool PhysicsWorld3D::Check(const QueryShape& shape, const QueryFilter& filter) { return scene_->Check(shape, filter); }

int PhysicsWorld3D::bodyCount() const { return scene_->bodyCount(); }
int PhysicsWorld3D::colliderCount() const { return scene_->colliderCount(); }

}  // namespace engine
