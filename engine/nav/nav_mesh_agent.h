#pragma once
// An agent that stands on a navigation mesh and asks it for paths. It does
// not walk the path itself: the game reads the corners and moves as it likes.

#include <cstdint>
#include <limits>

#include "engine/math/math.h"
#include "engine/nav/nav_mesh.h"
#include "engine/object/component.h"

namespace engine {

class NavMeshAgent final : public Component {
 public:
  ~NavMeshAgent() override;

  // Puts the agent on the mesh point nearest `position` (within its radius
  // and height); false, and off the mesh, when there is none. The object follows.
  bool Warp(Vector3 position);
  bool isOnNavMesh() const;
  // The agent's place on the mesh (or where it was put when off it).
  Vector3 nextPosition() const { return position_; }

  // Asks for a path, answered at the end of this frame: pathPending until then.
  // False (logged) when the agent is not on a mesh; false, with nothing asked
  // and the old path kept, when no point of the agent's mesh lies near the target.
  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  bool pathPending() const { return pending_; }
  // Complete or partial path at hand.
  bool hasPath() const { return hasPath_; }
  const NavMeshPath& path() const { return path_; }
  NavMeshPathStatus pathStatus() const { return path_.status(); }
  bool SetPath(const NavMeshPath& path);
  void ResetPath();
  // Computed now, from where the agent stands; the agent's own path is untouched.
  bool CalculatePath(Vector3 target, NavMeshPath& path) const;
  // Along the corners from the agent to the end; infinite without a path.
  float remainingDistance() const;

  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; }
  // Height of the object above the mesh surface.
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float offset) { baseOffset_ = offset; }
  int areaMask() const { return areaMask_; }
  void SetAreaMask(int mask) { areaMask_ = mask; }
  // With updatePosition off, Warp leaves the object where it is.
  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool update) { updatePosition_ = update; }
  // Stored for game code that steers by them.
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d; }
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool stopped) { stopped_ = stopped; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  // A copy has the agent's settings; it is placed anew and has no path.
  void AfterCopy() override;
  friend class NavigationWorld;
  Vector3 Extents() const;
  bool Place(Vector3 position);
  void Refresh() const;
  void Answer();

  float radius_ = 0.5f, height_ = 2.0f, baseOffset_ = 0.0f;
  float speed_ = 3.5f, stoppingDistance_ = 0.0f;
  int areaMask_ = NavMesh::AllAreas;
  bool updatePosition_ = true, stopped_ = false;

  NavigationWorld* world_ = nullptr;
  mutable uint64_t generation_ = 0;  // the world's mesh generation the placement was made for
  mutable bool onMesh_ = false;
  mutable Vector3 position_{0};
  Vector3 destination_{0};
  bool pending_ = false;
  bool hasPath_ = false;
  NavMeshPath path_;
};

}  // namespace engine
