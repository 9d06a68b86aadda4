/*
 * Mirrors the engine's colliders, rigidbodies and joints in a Bullet dynamics world. A solid
 * collider under a body becomes part of that body's shape, while triggers, movers and static
 * colliders get a collision object of their own; Attach and Detach make and undo either form.
 * Whenever a body's parts change, its shape is rebuilt and its settings applied again. User
 * pointers and indices on the Bullet objects lead back to the components, which ShouldPair and the
 * part lookups rely on. Removal leaves null slots in the lists until CompactLists runs, so loops
 * over them test for null.
 */
#include "engine/physics3d/physics_scene3d.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>

#include "engine/log/log.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/character_controller.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/joints.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/world_callbacks.h"

namespace engine {

using namespace bullet;

namespace {

// Removes the first match and keeps the order of the rest; a value that is not in the list changes
// nothing.
template <class T>
void EraseValue(std::vector<T*>& v, T* value) {
  auto it = std::find(v.begin(), v.end(), value);
  if (it != v.end()) v.erase(it);
}

bool IsIdentityPose(const Collider& c, const Vector3& p, const Quaternion& q) {
  (void)c;
  // The squared length means offsets under about 1e-6 count as zero. A quaternion and its negative
  // are the same rotation, hence the inner abs: w = -1 is as unturned as w = 1.
  return SqrMagnitude(p) < 1e-12f && std::abs(std::abs(q.w) - 1.0f) < 1e-7f;
}

}  // namespace

// --- the world ----------------------------------------------------------------

PhysicsScene3D::PhysicsScene3D() {
  // The library's default pools hold 4,096 contact manifolds and collision algorithms (7 MB
  // a scene) made ready at once; a game scene touches a few dozen pairs. Past these sizes the
  // dispatcher takes further ones from the heap, so a crowded scene still works.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps raw pointers to the four parts made above, so they have to exist before it and
  // outlive it.
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Gravity and damping are ours (see Rigidbody); Bullet only integrates and solves.
  world_->setGravity(btVector3(0, 0, 0));
  // Static objects are updated when they move, not every step.
  world_->setForceUpdateAllAabbs(false);
  // Slow contacts do not bounce, so resting bodies stay at rest.
  world_->getSolverInfo().m_restitutionVelocityThreshold = 2.0f;
  // Pushing bodies out of each other moves them without adding to their velocity, so a body
  // that lands reads a vertical speed of zero, not a rebound from the push.
  world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  // Installed before any object is added, because Bullet asks the filter when a pair first forms
  // and then keeps the pair.
  filter_ = std::make_unique<PairFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
  // These three hooks are globals of the Bullet library, not members of this world, so every scene
  // in the process shares them. Contact-added calls come only for objects carrying
  // CF_CUSTOM_MATERIAL_CALLBACK, which Attach and ApplyBodySettings set.
  gContactAddedCallback = &Callbacks::ContactAdded;
  gCompoundChildShapePairCallback = &Callbacks::PartsMayTouch;
  gCompoundCompoundChildShapePairCallback = &Callbacks::PartsMayTouch;
  recipients_.reserve(8);
  collisions_.reserve(8);
}

PhysicsScene3D::~PhysicsScene3D() {
  // Components normally leave before their world; cut loose any that did not.
  for (Joint* j : joints_)
    if (j) {
      // Constraints go first because they refer to the Bullet bodies destroyed below.
      DestroyConstraint(*j);
      j->world_ = nullptr;
    }
  for (Collider* c : colliders_)
    if (c && c->object_) {
      world_->removeCollisionObject(c->object_.get());
      c->object_.reset();
    }
  for (Rigidbody* rb : bodies_)
    if (rb) {
      // The body leaves the world before it is freed, since the world holds only a raw pointer to
      // it. Its compound goes after the body that uses it.
      if (rb->body_ && rb->body_->isInWorld()) world_->removeRigidBody(rb->body_.get());
      rb->body_.reset();
      rb->compound_.reset();
      rb->emptyShape_.reset();
      rb->solids_.clear();
      rb->triggers_.clear();
      rb->world_ = nullptr;
    }
  for (Collider* c : colliders_)
    if (c) {
      // Collider shapes are freed last of the component data: bodies and compounds above pointed
      // at them without owning them.
      c->shape_.reset();
      c->body_ = nullptr;
      c->part_ = -1;
      c->world_ = nullptr;
    }
  // Torn down in the reverse of the order of construction, as the world still uses the other parts
  // while it is being destroyed.
  world_.reset();
  filter_.reset();
  solver_.reset();
  broadphase_.reset();
  dispatcher_.reset();
  config_.reset();
}

PhysicsScene3D& PhysicsScene3D::Current() { return PhysicsWorld3D::Current().scene(); }

void PhysicsScene3D::FixedStep(float dt) {
  // With the automatic mode off the regular tick does nothing, and time advances only through
  // direct calls to Simulate.
  if (autoSimulation_) Simulate(dt);
}

void PhysicsScene3D::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Pairs that Bullet already holds were accepted under the old matrix. The flag only notes that
  // they need another look, so a run of changes costs no refresh for each call.
  if (matrix_.SetIgnore(a, b, ignore)) refreshAllProxies_ = true;
}

// --- pairing ------------------------------------------------------------------

bool PhysicsScene3D::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const {
  // What the pairing rules need to know about one side. The defaults describe an absent object,
  // which pairs with nothing.
  struct Info {
    uint32_t layers = 0;  // of every part (a body's parts may sit on objects of several layers)
    const Rigidbody* body = nullptr;
    const GameObject* object = nullptr;  // the mover's
    bool trigger = false, mover = false, dynamic = false, present = false;
  };
  auto bit = [](int layer) { return 1u << ValidLayer(layer); };
  auto describe = [&](const btCollisionObject* o) {
    Info info;
    if (o->getUserIndex() == kBody) {
      const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
      // Collects the layers of all the solid parts, since the body is a single object to Bullet.
      // Parts on layers 0 and 3 give binary 1001.
      for (const Collider* c : rb->solids_) info.layers |= bit(c->gameObject().layer());
      // A body without solid parts still needs a layer to be judged by, so it uses that of its own
      // object.
      if (rb->solids_.empty()) info.layers = bit(rb->gameObject().layer());
      info.body = rb;
      info.dynamic = !rb->isKinematic_;
      info.present = true;
    } else if (o->getUserIndex() == kCollider) {
      const auto* c = static_cast<const Collider*>(o->getUserPointer());
      info.layers = bit(c->gameObject().layer());
      // Set for a trigger that belongs to a body and null for a static collider or a mover.
      info.body = c->body_;
      info.trigger = c->isTrigger_;
      info.mover = c->isMover_;
      // A mover that has collision detection off reports itself as absent. The cast relies on
      // isMover_ being set for character controllers alone.
      if (info.mover && !static_cast<const CharacterController*>(c)->detectCollisions_) return Info{};
      if (info.mover) info.object = &c->gameObject();
      info.present = true;
    }
    return info;
  };
  const Info ia = describe(a), ib = describe(b);
  if (!ia.present || !ib.present) return false;
  // Parts and triggers of one body never meet each other. The null test matters: two colliders
  // without a body would otherwise look like the same body.
  if (ia.body && ia.body == ib.body) return false;
  // A mover and a body on the same object are one character between two ways of moving.
  if ((ia.object && ib.body && &ib.body->gameObject() == ia.object) ||
      (ib.object && ia.body && &ia.body->gameObject() == ib.object))
    return false;
  bool layersMeet = false;
  // m & (m - 1) clears the lowest set bit, so the loop visits each layer once: binary 10100 gives
  // layer 2, then layer 4. One pair of layers that may meet is enough to let the two objects pair.
  for (uint32_t m = ia.layers; m && !layersMeet; m &= m - 1)
    layersMeet = (matrix_.Row(std::countr_zero(m)) & ib.layers) != 0;
  if (!layersMeet) return false;
  // A trigger needs a body or a mover on at least one side, so a static trigger and a static
  // collider do not pair.
  if (ia.trigger || ib.trigger) return ia.body || ib.body || ia.mover || ib.mover;
  // Solid objects pair only if one is a non-kinematic body. Two kinematic bodies, or a mover and a
  // static wall, are left unpaired here.
  return ia.dynamic || ib.dynamic;
}

// Finds the collider behind a Bullet object. The index counts only for a body with a compound
// shape; an index out of range, or an object of neither known kind, yields null.
Collider* PhysicsScene3D::ColliderOfPart(const btCollisionObject* o, int index) {
  if (!o) return nullptr;
  if (o->getUserIndex() == kCollider) return static_cast<Collider*>(o->getUserPointer());
  if (o->getUserIndex() != kBody) return nullptr;
  const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
  if (rb->compound_) {
    if (index < 0 || static_cast<size_t>(index) >= rb->solids_.size()) return nullptr;
    // Valid because RebuildBodyShape adds the children in the order of solids_, so the child index
    // and the list index agree.
    return rb->solids_[static_cast<size_t>(index)];
  }
  return rb->solids_.empty() ? nullptr : rb->solids_.front();
}

Collider* PhysicsScene3D::ColliderOfWrapper(const btCollisionObjectWrapper* w) {
  if (!w) return nullptr;
  // BuildShape stores the collider on its shape, so a child shape names its owner directly. A
  // compound or empty shape carries no pointer, and the lookup falls back to the part index.
  if (auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer())) return c;
  return ColliderOfPart(w->getCollisionObject(), w->m_index);
}

// --- poses --------------------------------------------------------------------

void PhysicsScene3D::ColliderPoseFromTransform(const Collider& c, Vector3& position, Quaternion& rotation) {
  const Transform& t = c.transform();
  position = t.TransformPoint(c.shapeCenter());
  // An upright collider ignores the rotation of its object, yet its centre, found through the full
  // transform, still turns with it.
  rotation = c.keepsUpright() ? IdentityQuaternion() : t.rotation();
}

void PhysicsScene3D::ComputeLocalPose(Collider& c, const Rigidbody& rb) {
  Vector3 p;
  Quaternion q;
  ColliderPoseFromTransform(c, p, q);
  const Transform& bt = rb.transform();
  const Quaternion inv = glm::inverse(bt.rotation());
  // The body's pose enters without its scale, because the collider's shape is already built at
  // world scale. With the body at (10,0,0) turned 90 degrees about y and the collider at
  // (10,0,-2), the local position is (2,0,0).
  c.localPosition_ = inv * (p - bt.position());
  c.localRotation_ = glm::normalize(inv * q);
}

// Combines the local transforms from the collider up to, but not including, the body. Moving the
// body therefore leaves the result unchanged, while moving, turning or scaling something in
// between changes it. A collider on the body's own object gives the identity.
Matrix4x4 PhysicsScene3D::RelativeChain(const Collider& c, const Rigidbody& rb) {
  Matrix4x4 m(1);
  for (const Transform* t = &c.transform(); t && t != &rb.transform(); t = t->parent()) {
    const Matrix4x4 local = glm::translate(Matrix4x4(1), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                            glm::scale(Matrix4x4(1), t->localScale());
    // Each parent is multiplied on the left, so the innermost transform applies to a point first.
    m = local * m;
  }
  return m;
}

void PhysicsScene3D::ShapeWorldPose(const Collider& c, Vector3& position, Quaternion& rotation) const {
  btTransform pose;
  // The pose comes from Bullet where it has one: from the collider's own object, or from the body
  // combined with the part's local pose. Only an unattached collider is placed from its transform.
  if (c.object_) {
    pose = c.object_->getWorldTransform();
  } else if (c.body_ && c.part_ >= 0) {
    pose = c.body_->body_->getWorldTransform() * Pose(c.localPosition_, c.localRotation_);
  } else {
    ColliderPoseFromTransform(c, position, rotation);
    return;
  }
  position = ToGlm(pose.getOrigin());
  rotation = ToGlm(pose.getRotation());
}

// --- colliders ----------------------------------------------------------------

Rigidbody* PhysicsScene3D::FindBody(const Collider& c) const {
  // Movers never belong to a body and solids only if they can join one, while a trigger may always
  // belong. The search then starts at the collider's own object and climbs, so the nearest body
  // wins, and bodies outside this scene are passed over.
  if (c.isMover_ || (!c.isTrigger_ && !c.canJoinBody())) return nullptr;
  for (const GameObject* go = &c.gameObject(); go; go = go->Parent())
    for (const auto& comp : go->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this) return rb;
  return nullptr;
}

void PhysicsScene3D::BuildShape(Collider& c) {
  // The old shape is freed here, so no Bullet object may still use it; RebuildCollider detaches
  // first for that reason.
  c.shape_.reset();
  // Mirrored objects have negative scales, but a shape needs positive sizes: (-2, 1, 1) becomes
  // (2, 1, 1).
  c.shapeScale_ = glm::abs(c.transform().lossyScale());
  c.shape_ = c.CreateShape(c.shapeScale_);
  c.shape_->setUserPointer(&c);
}

void PhysicsScene3D::AddCollider(Collider& c) {
  // A collider that is already in a world, this one or another, is left where it is.
  if (c.world_) return;
  c.world_ = this;
  c.id_ = ++nextColliderId_;
  // Raised on entering and on leaving, so a value noted earlier no longer matches once the
  // collider has left or returned.
  ++c.generation_;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  ++colliderCount_;
  c.syncedParent_ = c.transform().parent();
  c.syncedLayer_ = c.gameObject().layer();
  // The shape comes before Attach, which hands it to a collision object or to the body.
  BuildShape(c);
  Attach(c, FindBody(c));
}

void PhysicsScene3D::RemoveCollider(Collider& c, bool notify) {
  if (c.world_ != this) return;
  // Detach takes the shape out of Bullet's use first; only then can it be freed.
  Detach(c);
  c.shape_.reset();
  // The slot is emptied rather than erased, so the slot numbers of the others stay right and a
  // loop over the list is not upset.
  colliders_[c.slot_] = nullptr;
  listsHaveGaps_ = true;
  --colliderCount_;
  EraseValue(orphans_, &c);
  c.world_ = nullptr;
  ++c.generation_;
  // Comes last, when the collider already counts as gone: its world is null and its generation has
  // moved on.
  EndPairsOf(c, notify);
}

// Used when the shape itself has to change. Detaching and attaching again gives Bullet a new
// object or body shape, so no contact data is kept for the old one.
void PhysicsScene3D::RebuildCollider(Collider& c) {
  if (c.world_ != this) return;
  Rigidbody* rb = FindBody(c);
  Detach(c);
  BuildShape(c);
  Attach(c, rb);
}

// Expects a collider with a built shape and no current attachment. It either joins the body's
// solids or gets a collision object, which moves with a body if it is a trigger.
void PhysicsScene3D::Attach(Collider& c, Rigidbody* rb) {
  c.orphaned_ = false;
  c.syncedMatrix_ = c.transform().localToWorldMatrix();
  if (rb && !c.isTrigger_ && c.canJoinBody()) {
    c.body_ = rb;
    ComputeLocalPose(c, *rb);
    c.syncedRelative_ = RelativeChain(c, *rb);
    rb->solids_.push_back(&c);
    RebuildBodyShape(*rb);
    return;
  }
  // Only a trigger remembers its body on this path; a solid that gets here stands alone.
  c.body_ = c.isTrigger_ ? rb : nullptr;
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setUserPointer(&c);
  object->setUserIndex(kCollider);
  const bool moving = c.body_ || c.isMover_;
  // Without this flag Bullet would not call the contact-added hook for this object.
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Overlaps are still detected, but the solver pushes nothing apart.
  if (c.isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  object->setCollisionFlags(flags);
  if (c.body_) {
    ComputeLocalPose(c, *c.body_);
    c.syncedRelative_ = RelativeChain(c, *c.body_);
    c.body_->triggers_.push_back(&c);
    // Placed from the body's pose in Bullet rather than from the transform, so the trigger lines
    // up with the solid parts even if the two differ at this moment.
    object->setWorldTransform(c.body_->body_->getWorldTransform() * Pose(c.localPosition_, c.localRotation_));
  } else {
    Vector3 p;
    Quaternion q;
    ColliderPoseFromTransform(c, p, q);
    object->setWorldTransform(Pose(p, q));
  }
  // Static objects sleep, so Bullet neither refreshes their boxes nor pairs them with each other.
  object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  // Bullet's own group masks let everything through, leaving the decision to the pair filter.
  world_->addCollisionObject(object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  c.object_ = std::move(object);
}

// Undoes Attach in either form. It leaves the shape alone, so the caller can attach it again or
// free it.
void PhysicsScene3D::Detach(Collider& c) {
  Rigidbody* rb = c.body_;
  if (c.object_) {
    world_->removeCollisionObject(c.object_.get());
    c.object_.reset();
    if (rb) EraseValue(rb->triggers_, &c);
  } else if (rb && c.part_ >= 0) {
    EraseValue(rb->solids_, &c);
    // Cleared before the rebuild, which renumbers only the parts still in the list.
    c.part_ = -1;
    c.body_ = nullptr;
    RebuildBodyShape(*rb);
  }
  c.body_ = nullptr;
  c.part_ = -1;
  c.orphaned_ = false;
}

// --- bodies -------------------------------------------------------------------

void PhysicsScene3D::AddBodyToBullet(Rigidbody& rb) {
  world_->addRigidBody(rb.body_.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsScene3D::RemoveBodyFromBullet(Rigidbody& rb) {
  if (rb.body_ && rb.body_->isInWorld()) world_->removeRigidBody(rb.body_.get());
}

// Chooses the shape for the current solids: the empty one for none, the collider's own for a
// single part without offset, and a compound for the rest. It also renumbers the parts, so it has
// to run after each change to solids_.
void PhysicsScene3D::RebuildBodyShape(Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  const bool inWorld = body.isInWorld();
  // Changing a shape under live pairs would leave Bullet's cached algorithms on the old one.
  if (inWorld) RemoveBodyFromBullet(rb);
  // The old compound is kept until the function ends, because the body points at it until the new
  // shape is set.
  std::unique_ptr<btCompoundShape> old = std::move(rb.compound_);
  btCollisionShape* shape = rb.emptyShape_.get();
  // A single part at the body's own pose needs no child transform, so its shape is used directly.
  // ColliderOfPart recognises this case by the missing compound.
  if (rb.solids_.size() == 1 && IsIdentityPose(*rb.solids_[0], rb.solids_[0]->localPosition_,
                                                rb.solids_[0]->localRotation_)) {
    shape = rb.solids_[0]->shape_.get();
    rb.solids_[0]->part_ = 0;
  } else if (!rb.solids_.empty()) {
    rb.compound_ = std::make_unique<btCompoundShape>(true, static_cast<int>(rb.solids_.size()));
    for (size_t i = 0; i < rb.solids_.size(); ++i) {
      Collider* c = rb.solids_[i];
      rb.compound_->addChildShape(Pose(c->localPosition_, c->localRotation_), c->shape_.get());
      c->part_ = static_cast<int>(i);
    }
    shape = rb.compound_.get();
  }
  body.setCollisionShape(shape);
  // Inertia and the sweep radius depend on the shape, so the settings follow the shape change and
  // precede the return to the world.
  ApplyBodySettings(rb);
  if (inWorld) AddBodyToBullet(rb);
}

void PhysicsScene3D::ApplyBodySettings(Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags &= ~btCollisionObject::CF_STATIC_OBJECT;
  if (rb.isKinematic_)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  // Keeps Bullet from giving the body the world's gravity each time it is added again.
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(btVector3(0, 0, 0));
  body.setDamping(0, 0);
  if (rb.isKinematic_) {
    // Zero mass is Bullet's sign for a body that forces cannot move.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    // An empty shape has no useful inertia, so a body without solids keeps 1 on each axis and can
    // still be turned.
    btVector3 inertia(1, 1, 1);
    if (!rb.solids_.empty()) body.getCollisionShape()->calculateLocalInertia(rb.mass_, inertia);
    body.setMassProps(rb.mass_, inertia);
    // A body that was kinematic must be able to sleep again. The forced call is needed because
    // setActivationState does not leave DISABLE_DEACTIVATION.
    if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
  }
  body.updateInertiaTensor();
  using C = RigidbodyConstraints;
  const C k = rb.constraints_;
  // A factor of 0 cancels movement along that world axis, and 1 leaves it free.
  body.setLinearFactor(btVector3(HasFlag(k, C::FreezePositionX) ? 0 : 1, HasFlag(k, C::FreezePositionY) ? 0 : 1,
                                 HasFlag(k, C::FreezePositionZ) ? 0 : 1));
  body.setAngularFactor(btVector3(HasFlag(k, C::FreezeRotationX) ? 0 : 1, HasFlag(k, C::FreezeRotationY) ? 0 : 1,
                                  HasFlag(k, C::FreezeRotationZ) ? 0 : 1));
  if (rb.ccdMode_ != CollisionDetectionMode::Discrete && !rb.solids_.empty()) {
    btVector3 mn, mx;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), mn, mx);
    const btVector3 size = mx - mn;
    // Half the thinnest side of the bounds, with a floor for flat shapes. Bounds of 1 by 2 by 4
    // give 0.5, so the sweep starts once a step moves the body more than 0.25 and uses a sphere of
    // radius 0.45, which stays within the shape's thickness.
    const float r = 0.5f * std::max(1e-3f, static_cast<float>(std::min({size.x(), size.y(), size.z()})));
    body.setCcdMotionThreshold(r * 0.5f);
    body.setCcdSweptSphereRadius(r * 0.9f);
  } else {
    // A threshold of 0 turns the sweep off in Bullet; a body without solids has nothing to sweep.
    body.setCcdMotionThreshold(0);
    body.setCcdSweptSphereRadius(0);
  }
}

void PhysicsScene3D::AdoptColliders(Rigidbody& rb) {
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>(true)) {
    // Skips colliders outside this scene, those already attached here and those with a nearer body
    // of their own. What remains was static or belonged to a body further up.
    if (c->world_ != this || c->body_ == &rb || FindBody(*c) != &rb) continue;
    Detach(*c);
    Attach(*c, &rb);
  }
}

void PhysicsScene3D::AddBody(Rigidbody& rb) {
  if (rb.world_) return;
  // Set before AdoptColliders, because FindBody accepts only bodies whose world is this one.
  rb.world_ = this;
  rb.id_ = ++nextBodyId_;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  ++bodyCount_;
  writeOrderDirty_ = true;
  rb.emptyShape_ = std::make_unique<btEmptyShape>();
  // No motion state is passed, so Bullet does not write poses back by itself and the scene copies
  // them.
  btRigidBody::btRigidBodyConstructionInfo info(rb.isKinematic_ ? 0 : rb.mass_, nullptr, rb.emptyShape_.get(),
                                                btVector3(1, 1, 1));
  // Sleep when the speed stays below 0.1 for a while (Bullet's default is far coarser).
  info.m_linearSleepingThreshold = 0.1f;
  info.m_angularSleepingThreshold = 0.1f;
  rb.body_ = std::make_unique<btRigidBody>(info);
  rb.body_->setUserPointer(&rb);
  rb.body_->setUserIndex(kBody);
  Transform& t = rb.transform();
  const btTransform pose = Pose(t.position(), t.rotation());
  rb.body_->setWorldTransform(pose);
  rb.body_->setInterpolationWorldTransform(pose);
  RecordPose(rb);
  rb.syncedScale_ = glm::abs(t.lossyScale());
  rb.syncedParent_ = t.parent();
  rb.syncedLayer_ = rb.gameObject().layer();
  // Needs the Bullet body and the empty shape in place, since each collider adopted rebuilds the
  // body's shape.
  AdoptColliders(rb);
  // Runs even when nothing was adopted, so a body without colliders also gets its settings.
  RebuildBodyShape(rb);
  if (!rb.isKinematic_) {
    // Brings back the speed kept on the component, with the frozen axes taken out: (3,4,0) with Y
    // frozen becomes (3,0,0).
    rb.body_->setLinearVelocity(ToBt(rb.velocity_) * rb.body_->getLinearFactor());
    rb.body_->setAngularVelocity(ToBt(rb.angularVelocity_) * rb.body_->getAngularFactor());
  }
  AddBodyToBullet(rb);
  if (rb.wantsSleep_ && !rb.isKinematic_) rb.body_->setActivationState(ISLAND_SLEEPING);
  rb.wantsSleep_ = false;
}

void PhysicsScene3D::RemoveBody(Rigidbody& rb) {
  if (rb.world_ != this) return;
  // Constraints refer to the Bullet body and must go before it. The joints themselves stay in the
  // list.
  for (Joint* j : joints_)
    if (j && (j->builtA_ == &rb || j->builtB_ == &rb)) DestroyConstraint(*j);
  btRigidBody& body = *rb.body_;
  // Speed and sleep state live in the Bullet body, which is about to be freed. They are saved on
  // the component so that AddBody can restore them.
  rb.velocity_ = rb.isKinematic_ ? Vector3(0) : ToGlm(body.getLinearVelocity());
  rb.angularVelocity_ = rb.isKinematic_ ? Vector3(0) : ToGlm(body.getAngularVelocity());
  rb.wantsSleep_ = body.getActivationState() == ISLAND_SLEEPING;
  RemoveBodyFromBullet(rb);
  // A copy, because solids_ is cleared below while the parts still have to be attached elsewhere.
  std::vector<Collider*> parts = rb.solids_;
  for (Collider* c : rb.triggers_) {
    world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
    parts.push_back(c);
  }
  rb.solids_.clear();
  rb.triggers_.clear();
  // The links are cut by hand instead of through Detach, which would rebuild the shape of the
  // vanishing body once for each solid part.
  for (Collider* c : parts) {
    c->body_ = nullptr;
    c->part_ = -1;
  }
  rb.body_.reset();
  rb.compound_.reset();
  rb.emptyShape_.reset();
  bodies_[rb.slot_] = nullptr;
  listsHaveGaps_ = true;
  --bodyCount_;
  writeOrderDirty_ = true;
  // Has to come before the loop below: FindBody then passes over this body, so its colliders
  // cannot attach to it again.
  rb.world_ = nullptr;
  // Its colliders become static or join a body further up. Those on objects being
  // switched off wait for the next step, by which time they are usually gone too.
  for (Collider* c : parts) {
    if (c->gameObject().activeInHierarchy() && c->enabled()) {
      Attach(*c, FindBody(*c));
    } else {
      c->orphaned_ = true;
      orphans_.push_back(c);
    }
  }
}

void PhysicsScene3D::BodySettingsChanged(Rigidbody& rb, bool readd) {
  if (rb.world_ != this) return;
  const bool inWorld = rb.body_->isInWorld();
  // Taking the body out and putting it back makes Bullet drop its pairs and form them anew under
  // the changed settings.
  if (readd && inWorld) RemoveBodyFromBullet(rb);
  ApplyBodySettings(rb);
  if (readd && inWorld) AddBodyToBullet(rb);
}

void PhysicsScene3D::TeleportBody(Rigidbody& rb, const Vector3& position, const Quaternion& rotation) {
  btRigidBody& body = *rb.body_;
  const btTransform pose = Pose(position, rotation);
  // Both poses are set, so Bullet does not see the jump as motion from the old place.
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  if (!rb.isKinematic_) body.activate(true);
  rb.transform().SetPositionAndRotation(position, rotation);
  RecordPose(rb);
  // Updates the bounds at once, as they would otherwise still enclose the old place until the next
  // step.
  if (body.isInWorld()) world_->updateSingleAabb(&body);
  UpdateAttachedTriggers(rb);
}

void PhysicsScene3D::RefreshProxy(btCollisionObject& o) {
  // Makes Bullet discard the object's pairs and run them through the filter again. An object
  // without a handle is not in the world and has no pairs.
  if (o.getBroadphaseHandle()) world_->refreshBroadphaseProxy(&o);
}

// --- joints -------------------------------------------------------------------

void PhysicsScene3D::AddJoint(Joint& j) {
  if (j.world_) return;
  j.world_ = this;
  j.slot_ = joints_.size();
  joints_.push_back(&j);
}

void PhysicsScene3D::RemoveJoint(Joint& j) {
  if (j.world_ != this) return;
  DestroyConstraint(j);
  joints_[j.slot_] = nullptr;
  listsHaveGaps_ = true;
  j.world_ = nullptr;
}

void PhysicsScene3D::DestroyConstraint(Joint& j) {
  if (j.constraint_) {
    // The world lets go of the constraint before it is freed. Calling this for a joint without one
    // only clears the two body links, so repeated calls do no harm.
    world_->removeConstraint(j.constraint_.get());
    j.constraint_.reset();
  }
  j.builtA_ = j.builtB_ = nullptr;
}

// --- bookkeeping --------------------------------------------------------------

void PhysicsScene3D::CompactLists() {
  if (!listsHaveGaps_) return;
  listsHaveGaps_ = false;
  auto compact = [](auto& list) {
    // Closes the gaps in order and renumbers what is left: with slots 0 to 2 and slot 1 empty, the
    // last entry moves to slot 1. Entries shift, so this must not run while one of the lists is
    // being walked by index.
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->slot_ = i;
  };
  compact(colliders_);
  compact(bodies_);
  compact(joints_);
}

}  // namespace engine
