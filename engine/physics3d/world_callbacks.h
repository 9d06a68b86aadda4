#pragma once
// Bullet callbacks of the physics world (internal to engine/physics3d).

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_scene3d.h"

namespace engine {

// Bullet asks before it pairs two objects; the layer matrix and the body kinds decide.
struct PhysicsScene3D::PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsScene3D& w) : world(w) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world.ShouldPair(static_cast<const btCollisionObject*>(a->m_clientObject),
                            static_cast<const btCollisionObject*>(b->m_clientObject));
  }
  const PhysicsScene3D& world;
};

struct PhysicsScene3D::Callbacks {
  // Friction and bounciness of a new contact point from the two colliders' materials.
  static bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) {
    static const PhysicMaterial kDefault;
    const Collider* c0 = ColliderOfWrapper(w0);
    const Collider* c1 = ColliderOfWrapper(w1);
    const PhysicMaterial& m0 = c0 ? c0->material() : kDefault;
    const PhysicMaterial& m1 = c1 ? c1->material() : kDefault;
    cp.m_combinedFriction =
        CombineMaterialValue(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction, m1.frictionCombine);
    cp.m_combinedRestitution = CombineMaterialValue(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
  }

  // The parts of a body may sit on objects of other layers: the matrix decides per part.
  static bool PartsMayTouch(const btCollisionShape* s0, const btCollisionShape* s1) {
    const auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
    const auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
    if (!c0 || !c1 || !c0->world_) return true;
    return c0->world_->LayersCollide(c0->gameObject().layer(), c1->gameObject().layer());
  }
};

}  // namespace engine
