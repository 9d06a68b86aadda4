/*
 * Keeps a Box2D world in step with the engine's 2D bodies and colliders. Added colliders wait in
 * pending_ until ProcessPending attaches them to the nearest body up the hierarchy, or to a static
 * body of their own listed in lone_. Simulate pulls moved transforms in, steps Box2D, writes body
 * poses back out and then hands over the contact events. The synced and built fields remember what
 * was last exchanged, so later syncs can spot outside changes. The lists hold raw pointers, so
 * components must be removed before they die.
 */
#include "engine/physics2d/physics_world2d.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/physics2d/box2d_glue.h"
#include "engine/physics2d/collider2d_base.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics2d/shape_frame2d.h"

namespace engine {

// Layers decide which fixtures may touch; Box2D asks during its step.
class PhysicsWorld2D::Filter final : public b2ContactFilter {
 public:
  explicit Filter(const PhysicsWorld2D& world) : world_(world) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return world_.ShouldCollide(a, b); }

 private:
  const PhysicsWorld2D& world_;
};

// Turns a collider's pieces into fixtures, dropping what the solver would choke on.
class PhysicsWorld2D::Sink final : public ShapeSink2D {
 public:
  // def and out are held by reference, so a sink must not outlive the CreateFixtures call that
  // owns the definition.
  Sink(b2Body* body, const b2FixtureDef& def, std::vector<b2Fixture*>& out) : body_(body), def_(def), out_(out) {}

  void AddCircle(Vector2 center, float radius) override {
    // Writing the test as !(radius > 0) also catches NaN, for which every comparison is false.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !(radius > 0) || !std::isfinite(radius)) {
      ++dropped;
      return;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(center);
    shape.m_radius = radius;
    Add(shape);
  }

  void AddConvex(std::span<const Vector2> points) override {
    // Weld points closer than the solver's own welding distance, as it would, then check what is left.
    const float weld = 0.5f * b2_linearSlop;
    std::vector<Vector2> kept;
    for (Vector2 p : points) {
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        ++dropped;
        // One bad point drops the whole piece and counts once, since the outline without it would
        // be a different shape.
        return;
      }
      bool close = false;
      // The limit works out to b2_linearSlop squared: at a slop of 0.005, weld is 0.0025 and 4 *
      // weld * weld is 0.005 squared. Of a cluster, the first point is the one that stays.
      for (Vector2 q : kept) close = close || glm::dot(p - q, p - q) < weld * weld * 4;
      if (!close) kept.push_back(p);
    }
    if (kept.size() > b2_maxPolygonVertices) {
      // Convex by contract: a fan splits it into pieces the solver accepts.
      for (size_t i = 1; i + 1 < kept.size(); ++i) {
        // Ten points give 8 triangles around kept[0]. Each has 3 points, so the recursion goes one
        // level deep, and a sliver among them is dropped on its own without losing the rest.
        const Vector2 tri[3] = {kept[0], kept[i], kept[i + 1]};
        AddConvex(tri);
      }
      return;
    }
    // The shoelace sum gives twice the signed area, so the cutoff is an area of 1e-6 and either
    // winding passes. Points on one line sum to about zero; b2PolygonShape cannot build a hull
    // from them.
    float area2 = 0;
    for (size_t i = 0, n = kept.size(); i < n; ++i) {
      const Vector2 a = kept[i], b = kept[(i + 1) % n];
      area2 += a.x * b.y - a.y * b.x;
    }
    if (kept.size() < 3 || std::fabs(area2) < 2e-6f) {
      ++dropped;
      return;
    }
    b2Vec2 vertices[b2_maxPolygonVertices];
    for (size_t i = 0; i < kept.size(); ++i) vertices[i] = ToB2(kept[i]);
    b2PolygonShape shape;
    shape.Set(vertices, static_cast<int32>(kept.size()));
    Add(shape);
  }

  void AddEdge(Vector2 a, Vector2 b) override {
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) ||
        glm::dot(b - a, b - a) <= b2_linearSlop * b2_linearSlop) {
      ++dropped;
      return;
    }
    b2EdgeShape shape;
    shape.SetTwoSided(ToB2(a), ToB2(b));
    Add(shape);
  }

  int dropped = 0;

 private:
  void Add(const b2Shape& shape) {
    // Each fixture gets its own copy of the definition, so the shared one never points at a local
    // shape. CreateFixture clones the shape, which is why the caller's may go out of scope
    // afterwards.
    b2FixtureDef def = def_;
    def.shape = &shape;
    out_.push_back(body_->CreateFixture(&def));
  }
  b2Body* body_;
  const b2FixtureDef& def_;
  std::vector<b2Fixture*>& out_;
};

// Filter receives *this before construction has finished, which works because it only stores the
// reference. Box2D keeps the raw filter pointer and does not own it.
PhysicsWorld2D::PhysicsWorld2D()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, kDefaultGravityY))), filter_(std::make_unique<Filter>(*this)) {
  world_->SetContactFilter(filter_.get());
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // Components leave before their world does; cut the links of any that did not.
  for (Rigidbody2D* rb : bodies_) {
    for (Collider2D* c : rb->colliders_) {
      c->body_ = nullptr;
      c->fixtures_.clear();
      c->world_ = nullptr;
    }
    rb->colliders_.clear();
    rb->body_ = nullptr;
    rb->world_ = nullptr;
  }
  for (Collider2D* c : lone_) {
    c->ownBody_ = nullptr;
    c->fixtures_.clear();
    c->world_ = nullptr;
  }
  for (Collider2D* c : pending_) {
    c->pending_ = false;
    c->world_ = nullptr;
  }
  // Done by hand while filter_ is still alive, because the Box2D world points at it.
  world_.reset();
}

PhysicsWorld2D& PhysicsWorld2D::Current() { return World::Current().GetSubsystem<PhysicsWorld2D>(); }

PhysicsWorld2D* PhysicsWorld2D::Find() {
  World* w = World::CurrentOrNull();
  return w ? w->FindSubsystem<PhysicsWorld2D>() : nullptr;
}

// --- settings ---------------------------------------------------------------

Vector2 PhysicsWorld2D::gravity() const { return ToVector2(world_->GetGravity()); }

void PhysicsWorld2D::SetGravity(Vector2 g) {
  world_->SetGravity(ToB2(g));
  // Resting bodies would not notice a new pull until something woke them.
  for (Rigidbody2D* rb : bodies_) rb->body_->SetAwake(true);
}

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The range test comes first so that Ignored is not asked about a layer outside the matrix; such
  // layers go on to SetIgnore, whose false result ends the call. An unchanged cell returns early
  // and saves refiltering every collider.
  if (a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && matrix_.Ignored(a, b) == ignore) return;
  if (!matrix_.SetIgnore(a, b, ignore, "Physics2D.IgnoreLayerCollision")) return;
  // Existing contacts are filtered again, and pairs that may now touch are looked for.
  for (Rigidbody2D* rb : bodies_)
    for (Collider2D* c : rb->colliders_) Refilter(*c);
  for (Collider2D* c : lone_) Refilter(*c);
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) const {
  const Collider2D* a = ColliderOf(fa);
  const Collider2D* b = ColliderOf(fb);
  if (!a || !b) return false;
  // The layer recorded at build time is used, not the object's current one. A layer change
  // therefore counts only once Attach or CheckLayers has taken it over.
  return matrix_.Collides(a->builtLayer_, b->builtLayer_);
}

void PhysicsWorld2D::Refilter(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) f->Refilter();
  // A resting body would keep lying on a contact that no longer exists.
  if (c.body_) c.body_->body_->SetAwake(true);
}

// --- registration -----------------------------------------------------------

void PhysicsWorld2D::AddCollider(Collider2D& c) {
  c.world_ = this;
  c.serial_ = nextSerial_++;
  // No fixtures exist yet. Waiting means that a body added before the next ProcessPending is still
  // found by Attach.
  Pend(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c, bool notify) {
  // pending_ holds raw pointers, so the entry has to go before the collider does.
  if (c.pending_) {
    std::erase(pending_, &c);
    c.pending_ = false;
  }
  Detach(c);
  c.world_ = nullptr;
  ForgetCollider(c, notify);
}

void PhysicsWorld2D::Pend(Collider2D& c) {
  // The flag keeps a collider from being queued twice; a second entry would attach it twice and
  // double its fixtures.
  if (c.pending_) return;
  c.pending_ = true;
  pending_.push_back(&c);
}

void PhysicsWorld2D::ProcessPending() {
  if (pending_.empty()) return;
  std::vector<Collider2D*> batch;
  // Swapping first means that anything pended during the loop lands in a fresh list instead of
  // growing the one being walked.
  batch.swap(pending_);
  for (Collider2D* c : batch) {
    c->pending_ = false;
    if (c->world_ == this) Attach(*c);
  }
}

Rigidbody2D* PhysicsWorld2D::FindBody(const Collider2D& c) const {
  // The walk starts at the collider's own object, so the nearest body wins. One without a Box2D
  // body, or registered with another world, is passed over and the search goes on upwards.
  for (const GameObject* go = &c.gameObject(); go; go = go->Parent())
    for (const auto& comp : go->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->body_ && rb->world_ == this) return rb;
  return nullptr;
}

void PhysicsWorld2D::Attach(Collider2D& c) {
  Rigidbody2D* rb = FindBody(c);
  const Transform& t = c.transform();
  const Vector3 scale = t.lossyScale();
  ShapeFrame2D frame;
  frame.scale = Vector2(scale.x, scale.y);
  frame.offset = c.offset_;
  // The built fields record what the fixtures are made from; ShapeOutdated compares them with the
  // transform later.
  c.builtScale_ = frame.scale;
  c.builtParent_ = t.parent();
  c.builtLayer_ = ValidLayer(c.gameObject().layer());
  c.builtRelPosition_ = Vector2(0);
  c.builtRelAngle_ = 0;
  b2Body* body = nullptr;
  if (rb) {
    if (&rb->gameObject() != &c.gameObject()) {
      const Pose2D pb = ReadPose(rb->transform()), pc = ReadPose(t);
      // The world offset is turned into the body's frame. With the body at (2, 0) turned a quarter
      // turn and the child at (2, 3), d is (0, 3), cs is 0 and sn is -1, giving (3, 0). A collider
      // on the body's own object keeps the zero pose set above.
      const Vector2 d = pc.position - pb.position;
      const float cs = std::cos(-pb.angle), sn = std::sin(-pb.angle);
      c.builtRelPosition_ = Vector2(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
      c.builtRelAngle_ = WrapAngle(pc.angle - pb.angle);
    }
    body = rb->body_;
    c.body_ = rb;
    // Storing the slot lets Detach remove the entry without searching the list.
    c.listIndex_ = rb->colliders_.size();
    rb->colliders_.push_back(&c);
  } else {
    const Pose2D p = ReadPose(t);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(p.position);
    def.angle = p.angle;
    body = world_->CreateBody(&def);
    c.ownBody_ = body;
    // The pose as the transform reports it is stored, not the 2D one given to Box2D, because
    // SyncPoses compares it exactly.
    c.syncedPosition_ = t.position();
    c.syncedRotation_ = t.rotation();
    c.listIndex_ = lone_.size();
    lone_.push_back(&c);
  }
  frame.position = c.builtRelPosition_;
  frame.cosAngle = std::cos(c.builtRelAngle_);
  frame.sinAngle = std::sin(c.builtRelAngle_);
  CreateFixtures(c, body, frame);
  // Creating a fixture with density makes Box2D recompute the body's mass, which would undo a mass
  // set by hand.
  if (rb) UpdateMass(*rb);
}

void PhysicsWorld2D::CreateFixtures(Collider2D& c, b2Body* body, const ShapeFrame2D& frame) {
  b2FixtureDef def;
  def.friction = c.material_.friction;
  def.restitution = c.material_.bounciness;
  def.density = c.density_;
  def.isSensor = c.isTrigger_;
  // Contact filtering gets from a fixture back to its collider through this pointer, so the
  // fixtures must be gone before the collider is.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  Sink sink(body, def, c.fixtures_);
  c.BuildShapes(frame, sink);
  if (sink.dropped > 0)
    Log::Warning(c.ToString() + ": " + std::to_string(sink.dropped) +
                 " degenerate shape piece(s) left out (too small, flat or not finite)");
  else if (c.fixtures_.empty())
    Log::Warning(c.ToString() + ": the collider has no usable shape");
}

void PhysicsWorld2D::Detach(Collider2D& c) {
  // This must come before any fixture is destroyed, because Box2D destroys the fixture's contacts
  // along with it. RemoveBody keeps the same order.
  if (c.body_ || c.ownBody_) BeforeContactsChange();
  if (c.body_) {
    Rigidbody2D& rb = *c.body_;
    for (b2Fixture* f : c.fixtures_) rb.body_->DestroyFixture(f);
    auto& list = rb.colliders_;
    const size_t i = c.listIndex_;
    // The last entry fills the gap and learns its new index: removing slot 0 of [A, B, C] leaves
    // [C, B]. If the entry is itself the last, it is copied onto itself and popped. List order is
    // not kept.
    list[i] = list.back();
    list[i]->listIndex_ = i;
    list.pop_back();
    c.body_ = nullptr;
    UpdateMass(rb);
  } else if (c.ownBody_) {
    // Destroying the body takes its fixtures along, so they need no loop of their own.
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    const size_t i = c.listIndex_;
    lone_[i] = lone_.back();
    lone_[i]->listIndex_ = i;
    lone_.pop_back();
  }
  c.fixtures_.clear();
}

void PhysicsWorld2D::RebuildCollider(Collider2D& c) {
  // A pending collider is left alone, since it will be built from its current state anyway. For
  // the others, Attach looks the body up afresh, so a rebuild can also move a collider to a
  // different body.
  if (c.world_ != this || c.pending_ || (!c.body_ && !c.ownBody_)) return;
  Detach(c);
  Attach(c);
}

void PhysicsWorld2D::UpdateMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b || b->GetType() != b2_dynamicBody) return;
  // Mass and inertia are derived from the fixtures again first, so the scaling below starts from
  // their values and not from an earlier override.
  b->ResetMassData();
  if (rb.useAutoMass_) return;
  b2MassData md;
  b->GetMassData(&md);
  // Inertia grows in proportion to mass: if the fixtures give mass 2 and inertia 3, a set mass of
  // 10 makes it 15. The guard avoids dividing by zero.
  if (md.mass > 0) md.I *= rb.mass_ / md.mass;
  md.mass = rb.mass_;
  b->SetMassData(&md);
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  rb.world_ = this;
  const Pose2D p = ReadPose(rb.transform());
  b2BodyDef def;
  def.type = rb.type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
             : rb.type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                      : b2_staticBody;
  def.position = ToB2(p.position);
  def.angle = p.angle;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation();
  def.bullet = rb.detection_ == CollisionDetectionMode2D::Continuous;
  def.enabled = rb.simulated_;
  rb.body_ = world_->CreateBody(&def);
  rb.listIndex_ = bodies_.size();
  bodies_.push_back(&rb);
  rb.syncedPosition_ = rb.transform().position();
  rb.syncedRotation_ = rb.transform().rotation();
  rb.writtenAngle_ = p.angle;
  // Any ancestor with a Rigidbody2D component counts, whether or not its Box2D body exists yet.
  // AfterStep uses the flag to order its writes, and nestedBodies_ lets it skip the second pass.
  rb.nested_ = false;
  for (const GameObject* go = rb.gameObject().Parent(); go && !rb.nested_; go = go->Parent())
    rb.nested_ = go->GetComponent<Rigidbody2D>() != nullptr;
  if (rb.nested_) ++nestedBodies_;
  UpdateMass(rb);
  // Colliders below that belonged to an outer body or were static now move with this one.
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
    if (c->world_ != this || c->pending_) continue;
    // body_ is null for a static collider, so that case differs too. Colliders under a still
    // deeper body keep it, because FindBody returns the nearest one.
    if (FindBody(*c) != c->body_) {
      Detach(*c);
      Pend(*c);
    }
  }
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b) {
    rb.world_ = nullptr;
    return;
  }
  BeforeContactsChange();
  // Kept so that a body switched off and on again carries on as it was.
  rb.velocity_ = ToVector2(b->GetLinearVelocity());
  rb.angularVelocity_ = b->GetAngularVelocity();
  // Detach is not used here because it would remove entries from the list being walked. By the
  // time the pending colliders are attached, body_ is null and FindBody passes this body over, so
  // they go to an outer body or become static.
  for (Collider2D* c : rb.colliders_) {
    c->fixtures_.clear();  // destroyed with the body below
    c->body_ = nullptr;
    Pend(*c);
  }
  rb.colliders_.clear();
  world_->DestroyBody(b);
  rb.body_ = nullptr;
  const size_t i = rb.listIndex_;
  bodies_[i] = bodies_.back();
  bodies_[i]->listIndex_ = i;
  bodies_.pop_back();
  if (rb.nested_) --nestedBodies_;
  rb.nested_ = false;
  // A queued target left standing would pull the body to an old place when it is added again.
  rb.moveQueued_ = rb.rotateQueued_ = false;
  rb.world_ = nullptr;
}

// --- syncing ----------------------------------------------------------------

void PhysicsWorld2D::SyncTransforms() {
  // The counter is shared by all transforms, so an unchanged value means that none moved and the
  // walk over bodies and colliders can be skipped.
  if (Transform::moveCount() != syncedMoveCount_) {
    SyncPoses();
    syncedMoveCount_ = Transform::moveCount();
  }
  ProcessPending();
}

void PhysicsWorld2D::Prepare() {
  // Even with automatic syncing off, new colliders are built; only moved transforms wait for
  // SyncTransforms, which Simulate calls in any case.
  if (autoSyncTransforms)
    SyncTransforms();
  else
    ProcessPending();
}

bool PhysicsWorld2D::ShapeOutdated(const Collider2D& c) const {
  const Transform& t = c.transform();
  const Vector3 s = t.lossyScale();
  // Scale is baked into the fixtures, so a change cannot be handled by moving the body.
  if (s.x != c.builtScale_.x || s.y != c.builtScale_.y) return true;
  const bool onBodyObject = c.body_ && &c.body_->gameObject() == &c.gameObject();
  if (onBodyObject) return false;
  // A new parent can mean a different body above, which only a rebuild looks up.
  if (t.parent() != c.builtParent_) return true;
  // A collider with its own static body needs no rebuild for a move; SyncPoses shifts that body.
  if (!c.body_) return false;
  // A collider on a child object keeps its place on the body unless the child moved on its own.
  const Pose2D pb = ReadPose(c.body_->transform()), pc = ReadPose(t);
  const Vector2 d = pc.position - pb.position;
  const float cs = std::cos(-pb.angle), sn = std::sin(-pb.angle);
  const Vector2 rel(cs * d.x - sn * d.y, sn * d.x + cs * d.y);
  // The relative pose is recomputed from two world poses, so rounding shifts it a little while the
  // body moves. An exact comparison would rebuild child colliders again and again.
  constexpr float kTolerance = 1e-4f;
  return std::fabs(rel.x - c.builtRelPosition_.x) > kTolerance || std::fabs(rel.y - c.builtRelPosition_.y) > kTolerance ||
         std::fabs(WrapAngle(pc.angle - pb.angle - c.builtRelAngle_)) > kTolerance;
}

void PhysicsWorld2D::SyncPoses() {
  std::vector<Collider2D*> outdated;
  for (Rigidbody2D* rb : bodies_) {
    const Transform& t = rb->transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    // Exact comparison works because the stored values were read from the transform itself.
    if (position != rb->syncedPosition_ || rotation != rb->syncedRotation_) {
      // The object was moved by hand: the body jumps there, keeping its velocity.
      const float angle = AngleOf(rotation);
      rb->body_->SetTransform(b2Vec2(position.x, position.y), angle);
      rb->body_->SetAwake(true);
      rb->syncedPosition_ = position;
      rb->syncedRotation_ = rotation;
      rb->writtenAngle_ = angle;
    }
    for (Collider2D* c : rb->colliders_)
      if (ShapeOutdated(*c)) outdated.push_back(c);
  }
  for (Collider2D* c : lone_) {
    const Transform& t = c->transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    if (position != c->syncedPosition_ || rotation != c->syncedRotation_) {
      c->ownBody_->SetTransform(b2Vec2(position.x, position.y), AngleOf(rotation));
      c->syncedPosition_ = position;
      c->syncedRotation_ = rotation;
    }
    if (ShapeOutdated(*c)) outdated.push_back(c);
  }
  // Rebuilding reorders lone_ and the bodies' collider lists, so it waits until both loops are
  // done.
  for (Collider2D* c : outdated) RebuildCollider(*c);
}

void PhysicsWorld2D::CheckLayers() {
  if (GameObject::layerChanges() == checkedLayerChanges_) return;
  checkedLayerChanges_ = GameObject::layerChanges();
  auto check = [this](Collider2D& c) {
    const int layer = ValidLayer(c.gameObject().layer());
    if (layer == c.builtLayer_) return;
    // ShouldCollide reads this field, so updating it and filtering again is enough; the fixtures
    // need no rebuild.
    c.builtLayer_ = layer;
    Refilter(c);
  };
  for (Rigidbody2D* rb : bodies_)
    for (Collider2D* c : rb->colliders_) check(*c);
  for (Collider2D* c : lone_) check(*c);
}

// --- stepping ---------------------------------------------------------------

void PhysicsWorld2D::FixedStep(float dt) {
  if (autoSimulation) Simulate(dt);
}

bool PhysicsWorld2D::Simulate(float dt) {
  if (dispatching_) {
    Log::Warning("Physics2D.Simulate was called from a contact callback; ignored");
    return false;
  }
  // The negated test rejects NaN along with zero and negative steps. BeforeStep divides by dt.
  if (!(dt > 0) || !std::isfinite(dt)) return false;
  // The order matters: transforms and layers go in before BeforeStep reads body positions, and
  // AfterStep writes the new poses before Dispatch, so callbacks see the state after the step.
  SyncTransforms();
  CheckLayers();
  BeforeStep(dt);
  stepping_ = true;
  world_->Step(dt, velocityIterations, positionIterations);
  stepping_ = false;
  ++stepCount_;
  AfterStep();
  CollectEvents();
  Dispatch();
  return true;
}

void PhysicsWorld2D::BeforeStep(float dt) {
  stepDt_ = dt;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (rb->moveQueued_) {
      rb->savedVelocity_ = ToVector2(b->GetLinearVelocity());
      // A queued move becomes the velocity that covers the distance in one step, so the solver
      // meets contacts on the way: from x 1 to x 2 with dt 0.02 it is 50. AfterStep restores the
      // saved velocity.
      b->SetLinearVelocity(ToB2((rb->moveTarget_ - ToVector2(b->GetPosition())) / dt));
      b->SetAwake(true);
    }
    if (rb->rotateQueued_) {
      rb->savedAngularVelocity_ = b->GetAngularVelocity();
      // Wrapping makes the body turn the short way: from 3.0 to -3.0 radians the difference is
      // -6.0, which becomes about 0.28.
      b->SetAngularVelocity(WrapAngle(rb->rotateTarget_ - b->GetAngle()) / dt);
      b->SetAwake(true);
    }
    // This follows the queued move so that the move cannot carry the body along a frozen axis.
    if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
      rb->frozenPosition_ = ToVector2(b->GetPosition());
      b2Vec2 v = b->GetLinearVelocity();
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
      b->SetLinearVelocity(v);
    }
  }
}

void PhysicsWorld2D::AfterStep() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    const bool kinematic = b->GetType() == b2_kinematicBody;
    if (rb->moveQueued_) {
      rb->moveQueued_ = false;
      // Nothing pushes a kinematic body, so it ends exactly where it was sent.
      if (kinematic) b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
      // A dynamic body stays where the solver left it; only the borrowed velocity is taken back.
      b->SetLinearVelocity(ToB2(rb->savedVelocity_));
    }
    if (rb->rotateQueued_) {
      rb->rotateQueued_ = false;
      if (kinematic) b->SetTransform(b->GetPosition(), rb->rotateTarget_);
      b->SetAngularVelocity(rb->savedAngularVelocity_);
    }
    if (rb->constraints_ & RigidbodyConstraints2D::FreezePosition) {
      // Contacts can push the body during the step even though it started with no speed on the
      // frozen axis, so position and velocity are both put back. It runs after the saved velocity
      // is restored, which may have a part along that axis.
      b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionX) p.x = rb->frozenPosition_.x, v.x = 0;
      if (rb->constraints_ & RigidbodyConstraints2D::FreezePositionY) p.y = rb->frozenPosition_.y, v.y = 0;
      b->SetTransform(p, b->GetAngle());
      b->SetLinearVelocity(v);
    }
  }
  // Outer bodies first: writing one moves the objects below it, whose own bodies then put them back.
  for (Rigidbody2D* rb : bodies_)
    if (!rb->nested_) WriteBack(*rb);
  if (nestedBodies_ > 0)
    for (Rigidbody2D* rb : bodies_)
      if (rb->nested_) WriteBack(*rb);
  // Taken after both passes, so the writes made here do not trigger a full pose sync next time.
  syncedMoveCount_ = Transform::moveCount();
}

void PhysicsWorld2D::WriteBack(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  const bool moving = b->IsAwake() && b->GetType() != b2_staticBody;
  // A sleeping or static body has nothing new to write unless its pose was set through the body.
  // Nested ones are still checked, because writing an outer body may have moved their objects.
  if (!moving && !rb.poseSetByBody_ && !rb.nested_) return;
  rb.poseSetByBody_ = false;
  Transform& t = rb.transform();
  const Vector2 p = ToVector2(b->GetPosition());
  const float angle = b->GetAngle();
  const Vector3 current = t.position();
  // Rotation is written only when the body's angle changed since the last write, so a body that
  // merely slides does not have its rotation rebuilt each step. The object's own z is kept in both
  // cases.
  const bool turned = angle != rb.writtenAngle_;
  if (turned) {
    t.SetPositionAndRotation(Vector3(p.x, p.y, current.z), WithAngle(t.rotation(), ZRotation(b->GetTransform().q)));
    rb.writtenAngle_ = angle;
  } else if (p.x != current.x || p.y != current.y) {
    t.SetPosition(Vector3(p.x, p.y, current.z));
  } else {
    return;
  }
  // What the object reads back, rounding and all, is what the next sync compares with.
  rb.syncedPosition_ = t.position();
  rb.syncedRotation_ = t.rotation();
}

}  // namespace engine
