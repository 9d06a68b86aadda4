/*
 * Keeps an agent's place on the current world's mesh and passes its path requests to that world.
 * OnEnable registers and places the agent; from then on Refresh repeats the placement whenever the
 * world's generation has moved on. SetDestination only records a target, and the path itself is
 * computed in Answer, which is private and left to NavigationWorld as a friend.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/log/log.h"
#include "engine/object/transform.h"

namespace engine {

// The world lists agents by raw pointer, so an agent destroyed while still registered has to take
// itself out.
NavMeshAgent::~NavMeshAgent() {
  if (world_) world_->Unregister(*this);
}

// The copy is not registered with any world, so it must not keep the original's world pointer;
// OnEnable sets it afresh.
void NavMeshAgent::AfterCopy() {
  Component::AfterCopy();
  world_ = nullptr;
  generation_ = 0;
  onMesh_ = false;
  position_ = Vector3(0);
  destination_ = Vector3(0);
  pending_ = hasPath_ = false;
  path_ = NavMeshPath();
}

void NavMeshAgent::OnEnable() {
  world_ = &NavigationWorld::Current();
  world_->Register(*this);
  Place(transform().position() - Vec3::up * baseOffset_);
}

void NavMeshAgent::OnDisable() {
  if (world_) world_->Unregister(*this);
  world_ = nullptr;
  onMesh_ = false;
  pending_ = false;
}

// Half-sizes of the search box: radius 0.5 and height 2 reach 1 unit sideways and 2 up and down.
// The 0.1 floor keeps a tiny agent findable.
Vector3 NavMeshAgent::Extents() const {
  const float across = std::max(radius_ * 2.0f, 0.1f);
  return Vector3(across, std::max(height_, 0.1f), across);
}

bool NavMeshAgent::Place(Vector3 position) {
  Vector3 nearest = position;
  onMesh_ = world_ && world_->MeshAt(position, Extents(), areaMask_, &nearest) != nullptr;
  position_ = onMesh_ ? nearest : position;
  generation_ = world_ ? world_->generation() : 0;
  return onMesh_;
}

void NavMeshAgent::Refresh() const {
  // Meshes came or went since the agent was placed: find its place again.
  if (world_ && generation_ != world_->generation()) const_cast<NavMeshAgent*>(this)->Place(position_);
}

bool NavMeshAgent::isOnNavMesh() const {
  Refresh();
  return onMesh_;
}

bool NavMeshAgent::Warp(Vector3 position) {
  ResetPath();
  if (!world_) {
    position_ = position;
    return false;
  }
  const bool placed = Place(position);
  if (updatePosition_) transform().SetPosition(placed ? position_ + Vec3::up * baseOffset_ : position);
  return placed;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (!isOnNavMesh()) {
    Log::Error("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
  }
  // Such a request could never be answered with a path; a caller waiting for one would wait forever.
  const NavMeshData* mesh = world_->MeshAt(position_, Extents(), areaMask_);
  Vector3 onMesh;
  if (!mesh || !mesh->FindNearest(target, NavMeshData::TargetExtents(Extents()), areaMask_, onMesh)) return false;
  destination_ = target;
  pending_ = true;
  return true;
}

// Meshes may have changed since the request, hence the Refresh before position_ is used. A failed
// search also replaces the old path, leaving it empty and invalid.
void NavMeshAgent::Answer() {
  pending_ = false;
  Refresh();
  NavMeshPath found;
  hasPath_ = onMesh_ && world_->CalculatePath(position_, destination_, Extents(), areaMask_, found);
  path_ = std::move(found);
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (!isOnNavMesh() || path.corners().empty() || path.status() == NavMeshPathStatus::PathInvalid) return false;
  path_ = path;
  hasPath_ = true;
  pending_ = false;
  destination_ = path.corners().back();
  return true;
}

void NavMeshAgent::ResetPath() {
  path_.ClearCorners();
  hasPath_ = false;
  pending_ = false;
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  if (!isOnNavMesh()) {
    path.ClearCorners();
    return false;
  }
  return world_->CalculatePath(position_, target, Extents(), areaMask_, path);
}

float NavMeshAgent::remainingDistance() const {
  if (!hasPath_ || path_.corners().empty()) return std::numeric_limits<float>::infinity();
  const auto& c = path_.corners();
  float total = Distance(position_, c.front());
  for (size_t i = 1; i < c.size(); ++i) total += Distance(c[i - 1], c[i]);
  return total;
}

}  // namespace engine
