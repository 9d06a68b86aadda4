// Contact events of the 2D world: computed after each step by comparing the
// touching collider pairs with the previous step's, then delivered.

#include <algorithm>

#include "engine/physics2d/box2d_glue.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

namespace {
bool KeyLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 != a2 ? a1 < a2 : b1 < b2; }

Vector2 VelocityOf(const Rigidbody2D* rb) { return rb ? rb->velocity() : Vector2(0); }
}  // namespace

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
    touches_.push_back({a->serial_, b->serial_, a, b, contact, static_cast<uint32_t>(touches_.size()), flipped, trigger});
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
  nextPairs_.clear();
  auto push = [this](EventKind kind, const Pair& p, const Touch* t) {
    Event e{};
    e.kind = kind;
    e.trigger = p.trigger;
    e.a = p.a;
    e.b = p.b;
    if (!p.trigger) {
      if (t) {
        // The solver's bodies are at hand while the colliders' components may be far away in memory.
        const b2Body* ba = (t->flipped ? t->contact->GetFixtureB() : t->contact->GetFixtureA())->GetBody();
        const b2Body* bb = (t->flipped ? t->contact->GetFixtureA() : t->contact->GetFixtureB())->GetBody();
        e.relativeVelocity = ToVector2(bb->GetLinearVelocity()) - ToVector2(ba->GetLinearVelocity());
      } else {
        e.relativeVelocity = VelocityOf(p.b->body_) - VelocityOf(p.a->body_);
      }
    }
    events_.push_back(e);
  };
  auto addTouches = [this](size_t first, size_t last) {
    Event& e = events_.back();
    if (e.trigger || e.kind == EventKind::Exit) return;
    e.touchOffset = static_cast<uint32_t>(first);
    e.touchCount = static_cast<uint32_t>(last - first);
  };

  // Merge the previous pairs with the touching ones, both in key order.
  size_t i = 0, j = 0;
  while (i < pairs_.size() || j < touches_.size()) {
    const bool havePrev = i < pairs_.size(), haveNow = j < touches_.size();
    if (havePrev && (!haveNow || KeyLess(pairs_[i].serialA, pairs_[i].serialB, touches_[j].serialA, touches_[j].serialB))) {
      push(EventKind::Exit, pairs_[i], nullptr);
      ++i;
      continue;
    }
    // A group of contacts for one pair.
    size_t end = j + 1;
    bool trigger = touches_[j].trigger;
    while (end < touches_.size() && touches_[end].serialA == touches_[j].serialA &&
           touches_[end].serialB == touches_[j].serialB) {
      trigger = trigger || touches_[end].trigger;
      ++end;
    }
    const Pair now{touches_[j].serialA, touches_[j].serialB, touches_[j].a, touches_[j].b, trigger};
    const bool continuing = havePrev && pairs_[i].serialA == now.serialA && pairs_[i].serialB == now.serialB;
    if (continuing && pairs_[i].trigger != now.trigger) {
      // The pair switched between trigger and collision: the old kind ends, the new one begins.
      push(EventKind::Exit, pairs_[i], nullptr);
      push(EventKind::Enter, now, &touches_[j]);
    } else {
      push(continuing ? EventKind::Stay : EventKind::Enter, now, &touches_[j]);
    }
    addTouches(j, end);
    if (continuing) ++i;
    nextPairs_.push_back(now);
    j = end;
  }
  pairs_.swap(nextPairs_);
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
  if (e.sampled) return static_cast<int>(e.sampleCount);
  int n = 0;
  for (uint32_t i = e.touchOffset; i < e.touchOffset + e.touchCount; ++i)
    n += touches_[i].contact->GetManifold()->pointCount;
  return n;
}

void PhysicsWorld2D::BeforeContactsChange() {
  if (!dispatching_ || allSampled_) return;
  allSampled_ = true;
  for (Event& e : events_)
    if (!e.cancelled) Sample(e);
}

void PhysicsWorld2D::Dispatch() {
  if (events_.empty()) return;
  dispatching_ = true;
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].cancelled) continue;
    Deliver(i, true);
    if (events_[i].cancelled) continue;
    Deliver(i, false);
  }
  dispatching_ = false;
  events_.clear();
  samples_.clear();
}

void PhysicsWorld2D::Deliver(size_t index, bool sideA) {
  Event& e = events_[index];
  Collider2D* own = sideA ? e.a : e.b;
  Collider2D* other = sideA ? e.b : e.a;
  Collision2D collision;
  if (!e.trigger) {
    collision.collider_ = other;
    collision.otherCollider_ = own;
    collision.rigidbody_ = other->body_;
    collision.otherRigidbody_ = own->body_;
    collision.relativeVelocity_ = sideA ? e.relativeVelocity : -e.relativeVelocity;
    collision.world_ = this;
    collision.event_ = index;
    // Samples point from a to b; a receiver wants them pointing from the other collider to itself.
    collision.normalSign_ = sideA ? -1.0f : 1.0f;
  }
  GameObject* objects[2] = {&own->gameObject(), nullptr};
  if (Rigidbody2D* rb = own->body_; rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
  for (GameObject* go : objects) {
    if (!go) continue;
    // A snapshot: callbacks may add or destroy components. Destroyed ones stay
    // allocated until the end of the frame, so checking them below is safe.
    receivers_.clear();
    for (const auto& c : go->components())
      if (c.get() != &go->transform()) receivers_.push_back(c.get());
    for (Component* c : receivers_) {
      if (e.cancelled || !go->activeInHierarchy()) return;
      if (c->IsDead()) continue;
      switch (e.kind) {
        case EventKind::Enter:
          e.trigger ? c->OnTriggerEnter2D(*other) : c->OnCollisionEnter2D(collision);
          break;
        case EventKind::Stay:
          e.trigger ? c->OnTriggerStay2D(*other) : c->OnCollisionStay2D(collision);
          break;
        case EventKind::Exit:
          e.trigger ? c->OnTriggerExit2D(*other) : c->OnCollisionExit2D(collision);
          break;
      }
    }
  }
}

void PhysicsWorld2D::ForgetCollider(const Collider2D& c) {
  std::erase_if(pairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
  for (Event& e : events_)
    if (e.a == &c || e.b == &c) e.cancelled = true;
}

bool PhysicsWorld2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
  const Collider2D* lo = a.serial_ < b.serial_ ? &a : &b;
  const Collider2D* hi = lo == &a ? &b : &a;
  return std::any_of(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.a == lo && p.b == hi; });
}

bool PhysicsWorld2D::IsTouchingLayers(const Collider2D& c, int layerMask) const {
  const uint32_t mask = static_cast<uint32_t>(layerMask);
  for (const Pair& p : pairs_) {
    const Collider2D* other = p.a == &c ? p.b : p.b == &c ? p.a : nullptr;
    if (other && (mask >> CollisionMatrix2D::ValidLayer(other->gameObject().layer()) & 1u)) return true;
  }
  return false;
}

}  // namespace engine
