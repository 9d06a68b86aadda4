/*
 * Gives a callback's receiver its own view of one queued contact event. The object holds a world
 * pointer and an event index; the points are copied out of the solver on the first request and
 * read from the world's sample buffer after that.
 */
#include "engine/physics2d/collision2d.h"

#include <string>

#include "engine/log/log.h"
#include "engine/physics2d/collider2d_base.h"
#include "engine/physics2d/physics_world2d.h"

namespace engine {

GameObject* Collision2D::gameObject() const { return collider_ ? &collider_->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider_ ? &collider_->transform() : nullptr; }

std::span<const detail::ContactSample2D> Collision2D::Samples() const {
  if (!world_ || event_ >= world_->events_.size()) return {};
  PhysicsWorld2D::Event& e = world_->events_[event_];
  world_->Sample(e);
  // The event stores an offset because samples_ may reallocate as other events are sampled; that
  // growth also invalidates a span returned earlier.
  return std::span<const detail::ContactSample2D>(world_->samples_.data() + e.sampleOffset, e.sampleCount);
}

int Collision2D::contactCount() const {
  if (!world_ || event_ >= world_->events_.size()) return 0;
  // Counting does not force a sampling: until one happens, the total recorded by CollectEvents is
  // used.
  return world_->ContactCount(world_->events_[event_]);
}

ContactPoint2D Collision2D::GetContact(int index) const {
  ContactPoint2D out;
  out.collider = collider_;
  out.otherCollider = otherCollider_;
  out.rigidbody = rigidbody_;
  out.otherRigidbody = otherRigidbody_;
  out.relativeVelocity = relativeVelocity_;
  if (index < 0 || index >= contactCount()) {
    Log::Error("Collision2D.GetContact: index " + std::to_string(index) + " is out of range (" +
               std::to_string(contactCount()) + " contacts)");
    return out;
  }
  const detail::ContactSample2D& s = Samples()[static_cast<size_t>(index)];
  out.point = s.point;
  // The sign is -1 for the pair's first collider: a stored normal of (0, 1) reads (0, -1) there,
  // pointing from the other collider towards it.
  out.normal = s.normalAB * normalSign_;
  out.separation = s.separation;
  out.normalImpulse = s.normalImpulse;
  out.tangentImpulse = s.tangentImpulse;
  return out;
}

int Collision2D::GetContacts(std::vector<ContactPoint2D>& out) const {
  out.clear();
  const int n = contactCount();
  for (int i = 0; i < n; ++i) out.push_back(GetContact(i));
  return n;
}

std::vector<ContactPoint2D> Collision2D::contacts() const {
  std::vector<ContactPoint2D> out;
  GetContacts(out);
  return out;
}

}  // namespace engine
