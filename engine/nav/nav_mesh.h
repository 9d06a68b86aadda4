#pragma once
// Paths and point queries on the current world's navigation meshes, as the
// game code asks for them, and the per-world service that holds the meshes
// and answers agents' path requests once per frame.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/object/world.h"

namespace engine {

class NavMeshAgent;

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

class NavMeshPath {
 public:
  // The turning points from start to end, both included; off-mesh links add their two ends.
  const std::vector<Vector3>& corners() const { return corners_; }
  NavMeshPathStatus status() const { return status_; }
  // Copies as many corners as fit; returns how many were copied.
  int GetCornersNonAlloc(std::span<Vector3> results) const;
  void ClearCorners();
  // Sum of the straight stretches between corners.
  float Length() const;

 private:
  friend class NavMeshData;
  friend class NavMeshAgent;
  std::vector<Vector3> corners_;
  NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

struct NavMeshHit {
  Vector3 position{0};
  Vector3 normal{0};
  float distance = 0;
  int mask = 0;  // area bit of the polygon found
  bool hit = false;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // Between two points on a mesh (each within a small reach of it). True for
  // complete and partial paths.
  static bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
  // The nearest mesh point within maxDistance.
  static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);

  // Builds a mesh and makes it this world's built mesh, replacing the one the
  // previous Build made. Null (logged) when nothing could be built; the previous mesh then stays.
  static std::shared_ptr<const NavMeshData> Build(const NavMeshBuildSource& source,
                                                  const NavMeshBuildSettings& settings = {});
  static std::shared_ptr<const NavMeshData> BuildFromPolygons(const NavMeshPolygonSource& source,
                                                              const NavMeshBuildSettings& settings = {});
  // Meshes added by hand stay until removed (or the world ends).
  static void AddNavMeshData(std::shared_ptr<const NavMeshData> data);
  static void RemoveNavMeshData(const std::shared_ptr<const NavMeshData>& data);
  static void RemoveAllNavMeshData();
  static bool hasData();

  // Cost per unit of path through an area; 1 unless set.
  static void SetAreaCost(int area, float cost);
  static float GetAreaCost(int area);
};

// The navigation service of one world.
class NavigationWorld final : public Subsystem {
 public:
  static NavigationWorld& Current();
  int order() const override { return 300; }
  // Path requests of this frame are answered here, so they stay pending until the next frame.
  void EndFrame() override;

  void Add(std::shared_ptr<const NavMeshData> data);
  void Remove(const NavMeshData* data);
  void RemoveAll();
  void SetBuilt(std::shared_ptr<const NavMeshData> data);
  const std::vector<std::shared_ptr<const NavMeshData>>& meshes() const { return meshes_; }
  // Changes whenever a mesh comes or goes, so agents know to find their place again.
  uint64_t generation() const { return generation_; }

  ~NavigationWorld() override;
  // The mesh whose surface lies nearest `position` within `halfExtents` (each
  // mesh's agent reach when zero); null when none does.
  const NavMeshData* MeshAt(Vector3 position, Vector3 halfExtents, int areaMask, Vector3* nearest = nullptr) const;
  bool CalculatePath(Vector3 source, Vector3 target, Vector3 halfExtents, int areaMask, NavMeshPath& path) const;

  const float* areaCosts() const { return areaCosts_.data(); }
  void SetAreaCost(int area, float cost);

 private:
  friend class NavMeshAgent;
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);

  std::vector<std::shared_ptr<const NavMeshData>> meshes_;
  std::shared_ptr<const NavMeshData> built_;
  std::vector<NavMeshAgent*> agents_;
  std::array<float, NavMeshArea::Count> areaCosts_ = MakeUnitCosts();
  uint64_t generation_ = 1;

  static constexpr std::array<float, NavMeshArea::Count> MakeUnitCosts() {
    std::array<float, NavMeshArea::Count> costs{};
    costs.fill(1.0f);
    return costs;
  }
};

}  // namespace engine
