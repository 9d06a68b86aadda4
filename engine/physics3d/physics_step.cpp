// One physics step: transforms into Bullet, velocities, the Bullet step,
// transforms back, then the events (contact_events.cpp).

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"
#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/joints.h"
#include "engine/physics3d/physics_scene3d.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

using namespace bullet;

// Advances the world by one step in a fixed order: game-side transforms go into Bullet, missing
// joints are built, forces become velocities, Bullet moves the bodies, and the poses go back
// before contacts become events. The recorded pose of a body ties the two directions together:
// SyncBody compares against it to spot moves made by the game, and WriteBack renews it so that the
// step's own motion is not taken for one. A step that is zero, negative, NaN or infinite does
// nothing. stepping_ is cleared before delivery, so event callbacks can still sync transforms,
// while a nested Simulate is refused.
void PhysicsScene3D::Simulate(float step) {
  if (stepping_ || delivering_) {
    Log::Error("Physics.Simulate called from inside a physics step; ignored");
    return;
  }
  if (!(step > 0) || !std::isfinite(step)) return;
  stepping_ = true;
  SyncToBullet();
  BuildJoints(step);
  ApplyVelocities(step);
  // Zero substeps makes Bullet advance once by exactly this length instead of accumulating time.
  // Velocities set just before therefore serve one solve.
  world_->stepSimulation(step, 0, step);
  WriteBack();
  CheckBrokenJoints();
  CollectPairs();
  QueueEvents();
  stepping_ = false;
  DeliverEvents();
}

void PhysicsScene3D::SyncTransforms() {
  if (stepping_) return;
  SyncToBullet();
}

// --- transforms into Bullet ----------------------------------------------------

void PhysicsScene3D::SyncToBullet() {
  // The gaps have to be closed first, because the proxy refresh below and ApplyVelocities later
  // dereference the bodies without a null check.
  CompactLists();
  if (refreshAllProxies_) {
    refreshAllProxies_ = false;
    for (Rigidbody* rb : bodies_) RefreshProxy(*rb->body_);
    for (Collider* c : colliders_)
      if (c->object_) RefreshProxy(*c->object_);
  }
  if (!orphans_.empty()) {
    // The list is taken out before the loop, so orphans_ can be filled again while these are being
    // attached.
    std::vector<Collider*> list;
    list.swap(orphans_);
    for (Collider* c : list)
      if (c->world_ == this && c->orphaned_) Attach(*c, FindBody(*c));
  }
  // A collider moved to another parent may now belong to another body.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider* c = colliders_[i];
    if (!c) continue;
    Transform* parent = c->transform().parent();
    if (parent == c->syncedParent_) continue;
    c->syncedParent_ = parent;
    Rigidbody* body = FindBody(*c);
    if (body != c->body_) {
      Detach(*c);
      Attach(*c, body);
    }
  }
  for (Rigidbody* rb : bodies_)
    if (rb) SyncBody(*rb);
  // Colliders with a body are left out here, as SyncBody has already placed them along with it.
  for (Collider* c : colliders_)
    if (c && c->object_ && !c->body_) SyncOwnCollider(*c);
}

// Applies the transform first and a requested move second, so the request wins where both are
// present. `posed` gathers whatever moved the body or its triggers, so that bounds and triggers
// are updated once at the end.
void PhysicsScene3D::SyncBody(Rigidbody& rb) {
  Transform& t = rb.transform();
  btRigidBody& body = *rb.body_;
  if (t.parent() != rb.syncedParent_) {
    rb.syncedParent_ = t.parent();
    writeOrderDirty_ = true;
  }
  bool posed = false;
  if (PoseChanged(rb)) {
    RecordPose(rb);
    const Vector3 scale = glm::abs(t.lossyScale());
    if (scale != rb.syncedScale_) {
      rb.syncedScale_ = scale;
      // Works on a copy of both lists, so the loop does not depend on them staying unchanged while
      // the colliders are rebuilt.
      std::vector<Collider*> parts = rb.solids_;
      parts.insert(parts.end(), rb.triggers_.begin(), rb.triggers_.end());
      for (Collider* c : parts) RebuildCollider(*c);
    }
    const btTransform pose = Pose(t.position(), t.rotation());
    body.setWorldTransform(pose);
    // A kinematic body keeps its previous pose for Bullet to derive the push
    // velocity from; a dynamic one is simply placed.
    if (!rb.isKinematic_) {
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
    }
    posed = true;
  }
  if (rb.hasMovePosition_ || rb.hasMoveRotation_) {
    // Starts from the current pose, so a request for position alone keeps the rotation, and the
    // reverse.
    btTransform pose = body.getWorldTransform();
    if (rb.hasMovePosition_) pose.setOrigin(ToBt(rb.movePosition_));
    if (rb.hasMoveRotation_) pose.setRotation(ToBt(rb.moveRotation_));
    rb.hasMovePosition_ = rb.hasMoveRotation_ = false;
    body.setWorldTransform(pose);
    if (!rb.isKinematic_) {
      body.setInterpolationWorldTransform(pose);
      body.activate(true);
    }
    // The transform has not seen this move yet. For a kinematic body this flag is the only thing
    // that makes WriteBack copy the pose out.
    rb.writeBack_ = true;
    posed = true;
  }
  // Parts on child objects that moved or were resized relative to the body.
  bool reshape = false;
  // Returns true only when the part's local pose changed and the caller has to follow up. A
  // resized part is rebuilt on the spot and returns false; parts on the body's own object have no
  // relative pose to check.
  auto checkRelative = [&](Collider* c) {
    if (&c->gameObject() == &rb.gameObject()) return false;
    const Matrix4x4 rel = RelativeChain(*c, rb);
    if (rel == c->syncedRelative_) return false;
    c->syncedRelative_ = rel;
    if (glm::abs(c->transform().lossyScale()) != c->shapeScale_) {
      RebuildCollider(*c);
      return false;
    }
    ComputeLocalPose(*c, rb);
    return true;
  };
  for (size_t i = 0; i < rb.solids_.size(); ++i)
    if (checkRelative(rb.solids_[i])) reshape = true;
  // Triggers are collision objects of their own, so a moved one needs placing again but no rebuild
  // of the body's shape.
  for (size_t i = 0; i < rb.triggers_.size(); ++i)
    if (checkRelative(rb.triggers_[i])) posed = true;
  if (reshape) RebuildBodyShape(rb);
  // A layer change re-pairs the body (parts keep their own objects' layers).
  bool relayered = rb.gameObject().layer() != rb.syncedLayer_;
  rb.syncedLayer_ = rb.gameObject().layer();
  for (Collider* c : rb.solids_) {
    if (c->gameObject().layer() == c->syncedLayer_) continue;
    c->syncedLayer_ = c->gameObject().layer();
    relayered = true;
  }
  if (relayered) RefreshProxy(body);
  for (Collider* c : rb.triggers_) {
    if (c->gameObject().layer() == c->syncedLayer_) continue;
    c->syncedLayer_ = c->gameObject().layer();
    RefreshProxy(*c->object_);
  }
  if (posed) {
    // Setting a transform by hand leaves the broadphase box where it was, so it is refreshed here
    // for queries made before the next step.
    if (body.isInWorld()) world_->updateSingleAabb(&body);
    UpdateAttachedTriggers(rb);
  }
}

// A root's local values are its world pose, so they are enough to compare. A child can be moved by
// any ancestor, so its world matrix is kept instead.
void PhysicsScene3D::RecordPose(Rigidbody& rb) {
  const Transform& t = rb.transform();
  rb.syncedAsRoot_ = t.parent() == nullptr;
  if (rb.syncedAsRoot_) {
    rb.syncedLocalPosition_ = t.localPosition();
    rb.syncedLocalRotation_ = t.localRotation();
    rb.syncedLocalScale_ = t.localScale();
  } else {
    rb.syncedMatrix_ = t.localToWorldMatrix();
  }
}

// Compares exactly, without a tolerance. Gaining or losing a parent counts as a change even if the
// object stays in place, since the two kinds of record cannot be compared.
bool PhysicsScene3D::PoseChanged(const Rigidbody& rb) {
  const Transform& t = rb.transform();
  if (rb.syncedAsRoot_ && !t.parent())
    return t.localPosition() != rb.syncedLocalPosition_ || t.localRotation() != rb.syncedLocalRotation_ ||
           t.localScale() != rb.syncedLocalScale_;
  if (rb.syncedAsRoot_ != (t.parent() == nullptr)) return true;
  return t.localToWorldMatrix() != rb.syncedMatrix_;
}

void PhysicsScene3D::SyncOwnCollider(Collider& c) {
  const Matrix4x4& m = c.transform().localToWorldMatrix();
  if (m != c.syncedMatrix_) {
    if (glm::abs(c.transform().lossyScale()) != c.shapeScale_) {
      RebuildCollider(c);
      return;
    }
    c.syncedMatrix_ = m;
    Vector3 p;
    Quaternion q;
    ColliderPoseFromTransform(c, p, q);
    c.object_->setWorldTransform(Pose(p, q));
    world_->updateSingleAabb(c.object_.get());
  }
  if (c.gameObject().layer() != c.syncedLayer_) {
    c.syncedLayer_ = c.gameObject().layer();
    RefreshProxy(*c.object_);
  }
}

// Brings a single collider up to date without syncing the whole scene; one that has a body is
// synced through it, together with the body's other parts.
void PhysicsScene3D::SyncColliderNow(Collider& c) {
  if (c.world_ != this) return;
  if (c.body_)
    SyncBody(*c.body_);
  else if (c.object_)
    SyncOwnCollider(c);
}

void PhysicsScene3D::UpdateAttachedTriggers(Rigidbody& rb) {
  if (rb.triggers_.empty()) return;
  const btTransform& pose = rb.body_->getWorldTransform();
  for (Collider* c : rb.triggers_) {
    c->object_->setWorldTransform(pose * Pose(c->localPosition_, c->localRotation_));
    world_->updateSingleAabb(c->object_.get());
  }
}

// --- joints -------------------------------------------------------------------

void PhysicsScene3D::BuildJoints(float dt) {
  // A joint whose bodies are not both in this world yet is passed over and tried again at the next
  // step.
  for (Joint* j : joints_) {
    if (!j || j->constraint_ || j->broken_) continue;
    Rigidbody* a = j->GetComponent<Rigidbody>();
    if (!a || a->world_ != this) continue;
    Rigidbody* b = j->connectedBody_.get();
    if (j->hadConnectedBody_ && !b) continue;  // its connected body is gone: the joint stays slack
    if (b && (b->world_ != this || b == a)) continue;

    // The joint frame: x along the axis, y along the secondary axis made orthogonal.
    Vector3 x = Normalized(j->axis_);
    if (SqrMagnitude(x) < 0.5f) x = Vec3::right;
    Vector3 y = j->secondaryAxis();
    y = y - x * Dot(y, x);
    // The secondary axis was parallel to x, so another is derived from a world axis that is not.
    // For x = (0, 1, 0), |x.y| is 1, so right is used and y becomes (0, 0, 1).
    if (SqrMagnitude(y) < 1e-8f) y = std::abs(x.y) < 0.9f ? Cross(Vec3::up, x) : Cross(Vec3::right, x);
    y = Normalized(y);
    const Vector3 z = Cross(x, y);
    // The constructor takes rows, so this order puts the axes x, y and z in the columns.
    const btMatrix3x3 basisLocal(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);

    const btTransform poseA = a->body_->getWorldTransform();
    const Vector3 anchorWorld = a->transform().TransformPoint(j->anchor_);
    // The anchor goes through world space because the object's transform includes scale and
    // Bullet's body pose does not.
    const btTransform frameA(basisLocal, poseA.invXform(ToBt(anchorWorld)));
    const btMatrix3x3 basisWorld = poseA.getBasis() * basisLocal;
    btTransform frameB;
    if (b) {
      const btTransform poseB = b->body_->getWorldTransform();
      Vector3 connectedWorld;
      if (j->autoConfigure_) {
        connectedWorld = anchorWorld;
        j->connectedAnchor_ = b->transform().InverseTransformPoint(anchorWorld);
      } else {
        connectedWorld = b->transform().TransformPoint(j->connectedAnchor_);
      }
      // The transpose inverts the rotation. Both frames thus have the same world orientation when
      // built, making the bodies' current relative rotation the joint's zero.
      frameB = btTransform(poseB.getBasis().transpose() * basisWorld, poseB.invXform(ToBt(connectedWorld)));
    } else {
      if (j->autoConfigure_) j->connectedAnchor_ = anchorWorld;
      // Without a connected body the connected anchor is a world position.
      frameB = btTransform(basisWorld, ToBt(j->connectedAnchor_));
    }
    btRigidBody& bodyB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    j->constraint_ = j->CreateConstraint(*a->body_, bodyB, frameA, frameB);
    if (!j->constraint_) continue;
    // Bullet compares an impulse, not a force, so the limit depends on the step: a break force of
    // 100 at 0.02 s gives 2.
    if (std::isfinite(j->breakForce_)) j->constraint_->setBreakingImpulseThreshold(j->breakForce_ * dt);
    world_->addConstraint(j->constraint_.get(), b ? !j->enableCollision_ : false);
    j->builtA_ = a;
    j->builtB_ = b;
  }
}

// Bullet disables a constraint that exceeds its breaking threshold, which is how a break is
// recognised here. broken_ then keeps BuildJoints from making it again.
void PhysicsScene3D::CheckBrokenJoints() {
  for (Joint* j : joints_) {
    if (!j || !j->constraint_ || j->constraint_->isEnabled()) continue;
    DestroyConstraint(*j);
    j->broken_ = true;
    Destroy(j);
  }
}

// --- velocities ---------------------------------------------------------------

void PhysicsScene3D::ApplyVelocities(float dt) {
  for (Rigidbody* rb : bodies_) {
    btRigidBody& body = *rb->body_;
    Rigidbody::Pending& p = rb->pending_;
    if (rb->isKinematic_) {
      p = {};
      continue;
    }
    // A sleeping body gets no gravity, or it would gather speed while at rest.
    if (!body.isActive() && !p.any) {
      rb->preStepVelocity_ = Vector3(0);
      continue;
    }
    // A pushed body stays awake, however slowly it moves.
    if (p.any) body.activate(true);
    const float invMass = 1.0f / rb->mass_;
    // With mass 2 and a step of 0.02, a force of 10 adds 0.1 to the velocity, while an impulse of
    // 10 adds 5.
    Vector3 dv = (p.force * invMass + p.acceleration) * dt + p.impulse * invMass + p.velocityChange;
    if (rb->useGravity_) dv += gravity_ * dt;
    btVector3 v = body.getLinearVelocity() + ToBt(dv);
    btVector3 w = body.getAngularVelocity();
    if (p.any) {
      w += body.getInvInertiaTensorWorld() * ToBt(p.torque * dt + p.angularImpulse) +
           ToBt(p.angularAcceleration * dt + p.angularVelocityChange);
    }
    // Dividing keeps the velocity from changing sign however large the drag: drag 1 at 0.02 s
    // divides by 1.02.
    v *= 1.0f / (1.0f + dt * rb->drag_);
    w *= 1.0f / (1.0f + dt * rb->angularDrag_);
    const float speed = w.length();
    if (speed > rb->maxAngularVelocity_ && speed > 0) w *= rb->maxAngularVelocity_ / speed;
    // The factors come last, so an axis with factor zero ends up with no velocity whatever was
    // added above.
    v *= body.getLinearFactor();
    w *= body.getAngularFactor();
    body.setLinearVelocity(v);
    body.setAngularVelocity(w);
    rb->preStepVelocity_ = ToGlm(v);
    p = {};
  }
}

// --- transforms back ----------------------------------------------------------

void PhysicsScene3D::WriteBack() {
  if (writeOrderDirty_) {
    writeOrderDirty_ = false;
    writeOrder_ = bodies_;
    std::erase(writeOrder_, nullptr);
    for (Rigidbody* rb : writeOrder_) {
      int depth = 0;
      for (const Transform* t = rb->transform().parent(); t; t = t->parent()) ++depth;
      rb->depth_ = depth;
    }
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
  }
  written_.clear();
  for (Rigidbody* rb : writeOrder_) {
    btRigidBody& body = *rb->body_;
    // A kinematic body is written only after a requested move, a dynamic one only while awake; the
    // others keep their transforms untouched.
    if (rb->isKinematic_ ? !rb->writeBack_ : !body.isActive()) continue;
    rb->writeBack_ = false;
    const btTransform& pose = body.getWorldTransform();
    Transform& t = rb->transform();
    Quaternion q = ToGlm(pose.getRotation());
    // Keep the quaternion's sign from flipping between steps, so rotations compare equal.
    if (glm::dot(q, t.rotation()) < 0) q = -q;
    t.SetPositionAndRotation(ToGlm(pose.getOrigin()), q);
    UpdateAttachedTriggers(*rb);
    written_.push_back(rb);
  }
  // Parents come first, so a moved parent does not displace a child written after it;
  // the matrices are taken once all are written.
  for (Rigidbody* rb : written_) RecordPose(*rb);
}

}  // namespace engine
