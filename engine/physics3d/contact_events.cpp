// Trigger and collision events: the touching pairs of a step compared with the
// previous step's, queued in a fixed order and delivered after the step.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_scene3d.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

using namespace bullet;

namespace {

// Solid contacts count from this separation on, so a body resting on another
// does not flicker between touching and not.
constexpr float kContactOffset = 0.01f;

uint64_t PairKey(uint32_t idA, uint32_t idB) { return (static_cast<uint64_t>(idA) << 32) | idB; }

}  // namespace

bool PhysicsScene3D::StillOverlapping(const Collider& a, const Collider& b) {
  auto objectOf = [](const Collider& c) -> const btCollisionObject* {
    if (c.object_) return c.object_.get();
    return c.body_ ? c.body_->body_.get() : nullptr;
  };
  const btCollisionObject* oa = objectOf(a);
  const btCollisionObject* ob = objectOf(b);
  if (!oa || !ob) return false;
  struct Probe : btCollisionWorld::ContactResultCallback {
    const Collider* a;
    const Collider* b;
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
      if (cp.getDistance() > 0) return 0;
      const Collider* c0 = ColliderOfWrapper(w0);
      const Collider* c1 = ColliderOfWrapper(w1);
      if ((c0 == a && c1 == b) || (c0 == b && c1 == a)) touching = true;
      return 0;
    }
  } probe;
  probe.a = &a;
  probe.b = &b;
  world_->contactPairTest(const_cast<btCollisionObject*>(oa), const_cast<btCollisionObject*>(ob), probe);
  return probe.touching;
}

bool PhysicsScene3D::StillIn(const Collider* c, uint32_t generation) const {
  return c->world_ == this && c->generation_ == generation;
}

void PhysicsScene3D::CollectPairs() {
  // One segment per run of points of the same pair in a manifold (usually the whole manifold).
  struct Segment {
    uint64_t key;
    uint32_t order;  // keeps Bullet's order within a pair
    Collider* a;
    Collider* b;
    bool trigger;
    bool asleep;
    uint32_t begin, count;  // in `points`
  };
  static thread_local std::vector<Segment> segments;
  std::vector<StoredContact>& points = contacts_;
  segments.clear();
  points.clear();
  auto orient = [](Collider* c0, Collider* c1, Collider*& a, Collider*& b) {
    const bool swap = c0->id_ > c1->id_;
    a = swap ? c1 : c0;
    b = swap ? c0 : c1;
    return swap;
  };
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool asleep = !o0->isActive() && !o1->isActive();
    Collider *a, *b;
    if (count == 0) {
      // Boxes that meet without points yet may still overlap after this step's motion:
      // a trigger checks them too, so it sees an entry in the step it happens.
      Collider* c0 = ColliderOfPart(o0, -1);
      Collider* c1 = ColliderOfPart(o1, -1);
      if (!c0 || !c1 || c0 == c1 || !(c0->isTrigger_ || c1->isTrigger_)) continue;
      if (o0->getUserIndex() == kBody && static_cast<const Rigidbody*>(o0->getUserPointer())->compound_) continue;
      if (o1->getUserIndex() == kBody && static_cast<const Rigidbody*>(o1->getUserPointer())->compound_) continue;
      orient(c0, c1, a, b);
      segments.push_back({PairKey(a->id_, b->id_), static_cast<uint32_t>(segments.size()), a, b, true, asleep,
                          static_cast<uint32_t>(points.size()), 0});
      continue;
    }
    size_t open = SIZE_MAX;
    for (int k = 0; k < count; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      Collider* c0 = ColliderOfPart(o0, pt.m_index0);
      Collider* c1 = ColliderOfPart(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger_ || c1->isTrigger_;
      // The capsule mover reports its own touches while it moves.
      if (!trigger && (c0->isMover_ || c1->isMover_)) continue;
      const float d = pt.getDistance();
      // Trigger pairs are confirmed below against the current poses.
      if (!trigger && d > kContactOffset) continue;
      const bool swap = orient(c0, c1, a, b);
      const uint64_t key = PairKey(a->id_, b->id_);
      if (open == SIZE_MAX || segments[open].key != key) {
        open = segments.size();
        segments.push_back({key, static_cast<uint32_t>(open), a, b, trigger, asleep,
                            static_cast<uint32_t>(points.size()), 0});
      }
      if (trigger) continue;
      // Bullet's normal points from body 1 towards body 0.
      const Vector3 n = ToGlm(pt.m_normalWorldOnB);
      StoredContact contact;
      contact.point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
      contact.normal = swap ? -n : n;
      contact.separation = d;
      contact.impulse = pt.getAppliedImpulse();
      points.push_back(contact);
      ++segments[open].count;
    }
  }
  std::sort(segments.begin(), segments.end(), [](const Segment& x, const Segment& y) {
    return x.key < y.key || (x.key == y.key && x.order < y.order);
  });

  auto velocityOf = [](const Collider* c) {
    const Rigidbody* rb = c->body_;
    if (!rb || !rb->body_) return Vector3(0);
    return rb->isKinematic_ ? ToGlm(rb->body_->getLinearVelocity()) : rb->preStepVelocity_;
  };
  current_.clear();
  records_.clear();
  for (size_t i = 0; i < segments.size();) {
    TrackedPair p;
    PairRecord r;
    p.idA = segments[i].a->id_;
    p.idB = segments[i].b->id_;
    p.a = segments[i].a;
    p.b = segments[i].b;
    p.trigger = segments[i].trigger;
    p.asleep = true;
    const uint64_t key = segments[i].key;
    size_t end = i;
    while (end < segments.size() && segments[end].key == key) {
      if (!segments[end].asleep) p.asleep = false;
      ++end;
    }
    if (end == i + 1) {
      // The usual case, one run of points: they stay where they are.
      r.contactBegin = segments[i].begin;
      r.contactCount = segments[i].count;
    } else {
      // Points from several manifolds (compound bodies) are gathered at the end.
      r.contactBegin = static_cast<uint32_t>(points.size());
      for (size_t k = i; k < end; ++k)
        for (uint32_t j = 0; j < segments[k].count; ++j) {
          const StoredContact c = points[segments[k].begin + j];
          points.push_back(c);
        }
      r.contactCount = static_cast<uint32_t>(points.size()) - r.contactBegin;
    }
    for (uint32_t k = 0; k < r.contactCount; ++k) {
      const StoredContact& c = points[r.contactBegin + k];
      r.impulseOnA += c.normal * c.impulse;
    }
    i = end;
    if (p.trigger) {
      // Manifold points outlive an overlap by a few steps; a trigger tests the overlap itself.
      if (!p.asleep && !StillOverlapping(*p.a, *p.b)) continue;
    } else {
      r.relativeVelocityForA = velocityOf(p.b) - velocityOf(p.a);
    }
    p.data = static_cast<uint32_t>(records_.size());
    records_.push_back(r);
    current_.push_back(p);
  }
}

PhysicsScene3D::PendingEvent PhysicsScene3D::ToEvent(const ContactChange<Collider>& change) const {
  const TrackedPair& p = change.pair;
  EventKind kind;
  switch (change.phase) {
    case ContactPhase::Enter: kind = p.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter; break;
    case ContactPhase::Stay: kind = p.trigger ? EventKind::TriggerStay : EventKind::CollisionStay; break;
    default: kind = p.trigger ? EventKind::TriggerExit : EventKind::CollisionExit; break;
  }
  PendingEvent e{kind, p.a, p.b, p.a->generation_, p.b->generation_, change.onlyA, 0, 0, Vector3(0), Vector3(0)};
  // Exits carry no contacts; the record of an enter or stay is this step's.
  if (change.phase != ContactPhase::Exit) {
    const PairRecord& r = records_[p.data];
    e.contactBegin = r.contactBegin;
    e.contactCount = r.contactCount;
    e.impulseOnA = r.impulseOnA;
    e.relativeVelocityForA = r.relativeVelocityForA;
  }
  return e;
}

void PhysicsScene3D::QueueEvents() {
  changes_.clear();
  tracker_.Step(current_, changes_);
  for (const ContactChange<Collider>& change : changes_) events_.push_back(ToEvent(change));
}

void PhysicsScene3D::EndPairsOf(Collider& c, bool notify) {
  // A world taking everything down tells no one.
  if (const World* w = World::CurrentOrNull(); w && w->isBeingDestroyed()) notify = false;
  // Events still to come keep each partner's view balanced: an enter it has not heard yet
  // is dropped with its exit, and an exit it has not heard yet still reaches it.
  std::vector<const Collider*> unheard;
  const uint32_t gen = c.generation_ - 1;  // the registration that just ended
  for (size_t i = delivering_ ? delivered_ : 0; i < events_.size(); ++i) {
    PendingEvent& e = events_[i];
    Collider* survivor;
    bool heard;
    if (e.a == &c && e.genA == gen && !e.onlyA) {
      survivor = e.b;
      heard = e.heard & 2;
    } else if (e.b == &c && e.genB == gen && !e.onlyA) {
      survivor = e.a;
      heard = e.heard & 1;
    } else {
      continue;
    }
    if (heard || !notify) continue;
    const bool enter = e.kind == EventKind::TriggerEnter || e.kind == EventKind::CollisionEnter;
    const bool exit = e.kind == EventKind::TriggerExit || e.kind == EventKind::CollisionExit;
    if (enter) unheard.push_back(survivor);
    if (exit) {
      const bool survivorWasA = survivor == e.a;
      e.genA = survivorWasA ? e.genA : e.genB;
      e.a = survivor;
      e.b = &c;
      e.genB = gen;
      e.onlyA = true;
      e.heard = 0;
      if (!survivorWasA) e.relativeVelocityForA = -e.relativeVelocityForA;
    }
  }
  changes_.clear();
  tracker_.Remove(&c, notify, changes_);
  for (const ContactChange<Collider>& change : changes_)
    if (std::find(unheard.begin(), unheard.end(), change.pair.a) == unheard.end()) events_.push_back(ToEvent(change));
  // Outside a step the survivors hear of it at once; during delivery, after the current callback.
  if (notify && !delivering_ && !stepping_) DeliverEvents();
}

void PhysicsScene3D::DeliverEvents() {
  if (events_.empty() || delivering_) return;
  delivering_ = true;
  // Callbacks may append (pairs ended by a removal); those are delivered in this same pass.
  for (delivered_ = 0; delivered_ < events_.size(); ++delivered_) Deliver(delivered_);
  events_.clear();
  delivered_ = 0;
  delivering_ = false;
}

void PhysicsScene3D::Deliver(size_t index) {
  // A copy: callbacks may append to the list.
  const PendingEvent e = events_[index];
  if (!StillIn(e.a, e.genA)) return;
  if (!e.onlyA && !StillIn(e.b, e.genB)) return;
  events_[index].heard |= 1;
  DeliverSide(e, true);
  if (e.onlyA) return;
  // A removal during a's side may have turned this event into b's alone.
  const PendingEvent now = events_[index];
  if (now.onlyA) {
    if (StillIn(now.a, now.genA) && !(now.heard & 1)) {
      events_[index].heard |= 1;
      DeliverSide(now, true);
    }
    return;
  }
  if (!StillIn(e.a, e.genA) || !StillIn(e.b, e.genB)) return;
  events_[index].heard |= 2;
  DeliverSide(e, false);
}

void PhysicsScene3D::DeliverSide(const PendingEvent& e, bool sideA) {
  Collider* self = sideA ? e.a : e.b;
  Collider* other = sideA ? e.b : e.a;
  const uint32_t selfGen = sideA ? e.genA : e.genB;
  const uint32_t otherGen = sideA ? e.genB : e.genA;
  auto stillValid = [&] { return StillIn(self, selfGen) && (e.onlyA || StillIn(other, otherGen)); };
  if (!stillValid()) return;

  const bool isCollision = e.kind >= EventKind::CollisionEnter;
  if (recipients_.size() <= recipientDepth_) {
    recipients_.emplace_back();
    collisions_.emplace_back();
  }
  // Reused from event to event, so a busy step allocates nothing.
  Collision& collision = collisions_[recipientDepth_];
  if (isCollision) {
    collision.collider_ = other;
    collision.rigidbody_ = other->body_;
    collision.gameObject_ = &other->gameObject();
    collision.transform_ = &other->transform();
    collision.self_ = self;
    collision.sign_ = sideA ? 1.0f : -1.0f;
    collision.relativeVelocity_ = e.relativeVelocityForA * collision.sign_;
    collision.impulse_ = e.impulseOnA * collision.sign_;
    collision.owned_.clear();
    collision.materialized_ = false;
    collision.samples_ = e.contactCount ? &contacts_[e.contactBegin] : nullptr;
    collision.sampleCount_ = static_cast<int>(e.contactCount);
  }

  GameObject* receivers[2] = {&self->gameObject(), nullptr};
  if (self->body_ && &self->body_->gameObject() != receivers[0]) receivers[1] = &self->body_->gameObject();

  std::vector<Component*> list;
  list.swap(recipients_[recipientDepth_]);
  ++recipientDepth_;
  for (GameObject* go : receivers) {
    if (!go || go->IsDead() || !go->activeInHierarchy()) continue;
    // Components added by a callback hear from the next event on.
    list.clear();
    const Component* transform = &go->transform();
    for (const auto& comp : go->components())
      if (comp.get() != transform) list.push_back(comp.get());
    for (Component* comp : list) {
      if (comp->IsDead()) continue;
      if (!stillValid() || go->IsDead() || !go->activeInHierarchy()) break;
      switch (e.kind) {
        case EventKind::TriggerEnter: comp->OnTriggerEnter(*other); break;
        case EventKind::TriggerStay: comp->OnTriggerStay(*other); break;
        case EventKind::TriggerExit: comp->OnTriggerExit(*other); break;
        case EventKind::CollisionEnter: comp->OnCollisionEnter(collision); break;
        case EventKind::CollisionStay: comp->OnCollisionStay(collision); break;
        case EventKind::CollisionExit: comp->OnCollisionExit(collision); break;
      }
    }
  }
  --recipientDepth_;
  list.clear();
  recipients_[recipientDepth_].swap(list);
}

}  // namespace engine
