// Contact events of the 2D world: computed after each step by comparing the
// touching collider pairs with the previous step's, then delivered.

#include <algorithm>

#include "engine/physics2d/box2d_glue.h"
#include "engine/physics2d/collider2d_base.h"
#include "engine/physics2d/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

namespace {
Vector2 VelocityOf(const Rigidbody2D* rb) { return rb ? rb->velocity() : Vector2(0); }
}  // namespace

uint8_t PhysicsWorld2D::MessageBit(EventKind kind, bool trigger) {
  switch (kind) {
    case EventKind::Enter:
      return trigger ? Component::kTriggerEnter2D : Component::kCollisionEnter2D;
    case EventKind::Stay:
      return trigger ? Component::kTriggerStay2D : Component::kCollisionStay2D;
    case EventKind::Exit:
      break;
  }
  return trigger ? Component::kTriggerExit2D : Component::kCollisionExit2D;
}

void PhysicsWorld2D::CollectEvents() {
  touches_.clear();
  for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
    if (!contact->IsTouching()) continue;
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b || a == b) continue;
    const bool flipped = b->serial_ < a->serial_;
    if (flipped) std::swap(a, b);
    const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // Read while the contact is at hand: receivers asking how many points there are need not go back to it.
    // Filled in place: a temporary copied in would be read back before its writes settle.
    Touch& t = touches_.emplace_back();
    t.serialA = a->serial_;
    t.serialB = b->serial_;
    t.a = a;
    t.b = b;
    t.contact = contact;
    t.order = static_cast<uint32_t>(touches_.size() - 1);
    t.flipped = flipped;
    t.trigger = trigger;
    t.pointCount = static_cast<uint8_t>(contact->GetManifold()->pointCount);
  }
  // Ties keep the solver's order, so a pair made of several shapes lists its contacts the same way every run.
  std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) {
    if (x.serialA != y.serialA) return x.serialA < y.serialA;
    if (x.serialB != y.serialB) return x.serialB < y.serialB;
    return x.order < y.order;
  });

  events_.clear();
  samples_.clear();
  allSampled_ = false;
  now_.clear();
  records_.clear();
  for (size_t j = 0; j < touches_.size();) {
    size_t end = j + 1;
    bool trigger = touches_[j].trigger;
    uint32_t points = touches_[j].pointCount;
    while (end < touches_.size() && touches_[end].serialA == touches_[j].serialA &&
           touches_[end].serialB == touches_[j].serialB) {
      trigger = trigger || touches_[end].trigger;
      points += touches_[end].pointCount;
      ++end;
    }
    const Touch& t = touches_[j];
    PairRecord& r = records_.emplace_back();
    r.touchOffset = static_cast<uint32_t>(j);
    r.touchCount = static_cast<uint32_t>(end - j);
    r.pointCount = points;
    if (!trigger) {
      // The solver's bodies are at hand while the colliders' components may be far away in memory.
      const b2Body* ba = (t.flipped ? t.contact->GetFixtureB() : t.contact->GetFixtureA())->GetBody();
      const b2Body* bb = (t.flipped ? t.contact->GetFixtureA() : t.contact->GetFixtureB())->GetBody();
      r.relativeVelocity = ToVector2(bb->GetLinearVelocity()) - ToVector2(ba->GetLinearVelocity());
    }
    TrackedPair& p = now_.emplace_back();
    p.idA = t.serialA;
    p.idB = t.serialB;
    p.a = t.a;
    p.b = t.b;
    p.trigger = trigger;
    p.data = static_cast<uint32_t>(records_.size() - 1);
    j = end;
  }
  changes_.clear();
  tracker_.Step(now_, changes_);
  for (const ContactChange<Collider2D>& change : changes_) Queue(change);
}

void PhysicsWorld2D::Queue(const ContactChange<Collider2D>& change) {
  const TrackedPair& p = change.pair;
  Event& e = events_.emplace_back();
  e.kind = change.phase == ContactPhase::Enter ? EventKind::Enter
           : change.phase == ContactPhase::Stay ? EventKind::Stay
                                                : EventKind::Exit;
  e.trigger = p.trigger;
  e.onlyA = change.onlyA;
  e.a = p.a;
  e.b = p.b;
  if (change.phase == ContactPhase::Exit) {
    // Exits carry no contact points.
    if (!p.trigger) e.relativeVelocity = VelocityOf(p.b->body_) - VelocityOf(p.a->body_);
  } else {
    const PairRecord& r = records_[p.data];
    e.relativeVelocity = r.relativeVelocity;
    if (!p.trigger) {
      e.touchOffset = r.touchOffset;
      e.touchCount = r.touchCount;
      e.pointCount = r.pointCount;
    }
  }
}

void PhysicsWorld2D::Sample(Event& e) {
  if (e.sampled) return;
  e.sampled = true;
  e.sampleOffset = static_cast<uint32_t>(samples_.size());
  for (uint32_t i = e.touchOffset; i < e.touchOffset + e.touchCount; ++i) {
    const Touch& t = touches_[i];
    b2WorldManifold wm;
    t.contact->GetWorldManifold(&wm);
    const b2Manifold* m = t.contact->GetManifold();
    const Vector2 normal = ToVector2(wm.normal) * (t.flipped ? -1.0f : 1.0f);
    for (int k = 0; k < m->pointCount; ++k)
      samples_.push_back({ToVector2(wm.points[k]), normal, wm.separations[k], m->points[k].normalImpulse,
                          m->points[k].tangentImpulse});
  }
  e.sampleCount = static_cast<uint32_t>(samples_.size()) - e.sampleOffset;
}

int PhysicsWorld2D::ContactCount(const Event& e) const {
  return static_cast<int>(e.sampled ? e.sampleCount : e.pointCount);
}

void PhysicsWorld2D::BeforeContactsChange() {
  if (!dispatching_ || allSampled_) return;
  allSampled_ = true;
  for (Event& e : events_)
    if (!e.cancelled) Sample(e);
}

void PhysicsWorld2D::Dispatch() {
  if (events_.empty() || dispatching_) return;
  dispatching_ = true;
  // Callbacks may append (pairs ended by a removal); those are delivered in this same pass.
  for (size_t i = 0; i < events_.size(); ++i) {
    Prefetch(i);
    if (events_[i].cancelled) continue;
    events_[i].heard |= 1;
    Deliver(i, true);
    // A removal during a's side may have turned this event into b's alone (see ForgetCollider).
    if (events_[i].cancelled || (events_[i].onlyA && (events_[i].heard & 1))) continue;
    if (events_[i].onlyA) {
      events_[i].heard |= 1;
      Deliver(i, true);
      continue;
    }
    events_[i].heard |= 2;
    Deliver(i, false);
  }
  dispatching_ = false;
  events_.clear();
  samples_.clear();
}

void PhysicsWorld2D::Prefetch(size_t index) const {
  // Colliders and their objects lie far apart in memory, and each delivery
  // waits for them in turn; asking early lets those waits overlap. Colliders
  // stay allocated until the end of the frame, so reading one ahead is safe.
  if (index + 2 < events_.size()) {
    const Event& ahead = events_[index + 2];
    __builtin_prefetch(ahead.a);
    __builtin_prefetch(ahead.b);
  }
  if (index + 1 < events_.size()) {
    const Event& next = events_[index + 1];
    __builtin_prefetch(&next.a->gameObject());
    __builtin_prefetch(&next.b->gameObject());
  }
}

void PhysicsWorld2D::Deliver(size_t index, bool sideA) {
  // By index, not by reference: a callback that removes a collider appends to
  // the list. Field by field, not as a whole: the caller has just written a
  // byte of this event, and a wide copy would wait for that write.
  const Event& e = events_[index];
  const EventKind kind = e.kind;
  const bool trigger = e.trigger, onlyA = e.onlyA;
  Collider2D* const own = sideA ? e.a : e.b;
  Collider2D* const other = sideA ? e.b : e.a;
  const Vector2 relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
  GameObject* objects[2] = {&own->gameObject(), nullptr};
  if (Rigidbody2D* rb = own->body_; rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
  const uint8_t message = MessageBit(kind, trigger);
  Collision2D collision;
  bool collisionMade = false;
  std::vector<Component*> list;
  list.swap(receivers_);
  // A component of a live object's list is alive: only a callback can destroy one.
  const uint64_t deaths = Object::deathCount();
  for (GameObject* go : objects) {
    if (!go || !Listeners(*go, message, list)) continue;
    if (!trigger && !collisionMade) {
      collisionMade = true;
      collision.collider_ = other;
      collision.otherCollider_ = own;
      collision.rigidbody_ = other->body_;
      collision.otherRigidbody_ = own->body_;
      collision.relativeVelocity_ = relativeVelocity;
      collision.world_ = this;
      collision.event_ = index;
      // Samples point from a to b; a receiver wants them pointing from the other collider to itself.
      collision.normalSign_ = sideA ? -1.0f : 1.0f;
    }
    for (Component* c : list) {
      if (events_[index].cancelled || !go->activeInHierarchy()) break;
      // Either side leaving the world ends the delivery (the survivor's own exit goes on).
      if (own->world_ != this || (!onlyA && other->world_ != this)) break;
      if (Object::deathCount() != deaths && c->IsDead()) continue;
      switch (kind) {
        case EventKind::Enter:
          trigger ? c->OnTriggerEnter2D(*other) : c->OnCollisionEnter2D(collision);
          break;
        case EventKind::Stay:
          trigger ? c->OnTriggerStay2D(*other) : c->OnCollisionStay2D(collision);
          break;
        case EventKind::Exit:
          trigger ? c->OnTriggerExit2D(*other) : c->OnCollisionExit2D(collision);
          break;
      }
    }
    if (events_[index].cancelled) break;
  }
  list.clear();
  receivers_.swap(list);
}

bool PhysicsWorld2D::Listeners(GameObject& go, uint8_t message, std::vector<Component*>& out) {
  // Components whose base version of the message ran are passed by, and so is
  // an object none of whose components hears it.
  if (go.unheard2D_ & message) return false;
  if (go.listeners2DFor_ != message) {
    go.listeners2DFor_ = message;
    go.listeners2D_.clear();
    for (const auto& c : go.components())
      if (c.get() != &go.transform() && !(c->unheard2D_ & message)) go.listeners2D_.push_back(c.get());
  }
  if (go.listeners2D_.empty()) {
    go.unheard2D_ |= message;
    return false;
  }
  // A snapshot: callbacks may add or destroy components. Destroyed ones stay
  // allocated until the end of the frame, so checking them is safe.
  out.assign(go.listeners2D_.begin(), go.listeners2D_.end());
  return true;
}

void PhysicsWorld2D::ForgetCollider(const Collider2D& c, bool notify) {
  // A world taking everything down tells no one.
  if (const World* w = World::CurrentOrNull(); w && w->isBeingDestroyed()) notify = false;
  // Events still to come keep each partner's view balanced: an enter it has not heard yet
  // is dropped with its exit, and an exit it has not heard yet still reaches it.
  std::vector<const Collider2D*> unheard;
  for (Event& e : events_) {
    if (e.cancelled) continue;
    if (e.onlyA) {
      if (e.a == &c) e.cancelled = true;  // a survivor's exit, and now it leaves too
      continue;
    }
    if (e.a != &c && e.b != &c) continue;
    Collider2D* survivor = e.a == &c ? e.b : e.a;
    const bool heard = e.heard & (e.a == &c ? 2 : 1);
    if (heard || !notify || e.kind == EventKind::Stay) {
      e.cancelled = true;
      continue;
    }
    if (e.kind == EventKind::Enter) {
      unheard.push_back(survivor);
      e.cancelled = true;
      continue;
    }
    // An exit the survivor has not heard: it becomes the survivor's alone.
    if (survivor != e.a) {
      std::swap(e.a, e.b);
      e.relativeVelocity = -e.relativeVelocity;
    }
    e.onlyA = true;
    e.heard = 0;
    e.touchCount = 0;
    e.pointCount = 0;
  }
  changes_.clear();
  if (!tracker_.Remove(&c, notify, changes_)) return;
  for (const ContactChange<Collider2D>& change : changes_)
    if (std::find(unheard.begin(), unheard.end(), change.pair.a) == unheard.end()) Queue(change);
  // Outside a dispatch the survivors hear of it at once; during one, after the current callback.
  if (!dispatching_ && !stepping_) Dispatch();
}

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
  return tracker_.Touching(a.serial_, b.serial_);
}

bool PhysicsWorld2D::IsTouchingLayers(const Collider2D& c, int layerMask) const {
  const uint32_t mask = static_cast<uint32_t>(layerMask);
  for (const TrackedPair& p : tracker_.pairs()) {
    const Collider2D* other = p.a == &c ? p.b : p.b == &c ? p.a : nullptr;
    if (other && MaskHasLayer(static_cast<int>(mask), other->gameObject().layer())) return true;
  }
  return false;
}

}  // namespace engine
