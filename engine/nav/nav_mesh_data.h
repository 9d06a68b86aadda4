#pragma once
// A built navigation mesh and the ways to build one: from world-space
// walkable triangles (voxelised, so the agent's size, step height and slope
// shape it) or from authored convex polygons taken as they are. Off-mesh
// links join places the surface does not (ladders, ropes, gaps).

#include <memory>
#include <vector>

#include "engine/math/math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshPath;
struct NavMeshHit;

// Area ids: 0 walkable, 1 not walkable, 2 jump; others are the game's own.
// Area masks have one bit per area; areas 0 to 15 can be masked.
namespace NavMeshArea {
inline constexpr int Walkable = 0;
inline constexpr int NotWalkable = 1;
inline constexpr int Jump = 2;
inline constexpr int Count = 16;
}  // namespace NavMeshArea

struct OffMeshLinkData {
  Vector3 start{0};
  Vector3 end{0};
  bool bidirectional = true;
  // How far from each end point (horizontally) the link still finds the surface.
  float radius = 0.5f;
  int area = NavMeshArea::Walkable;
};

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  // Highest step an agent walks up, world units.
  float agentClimb = 0.4f;
  // Steepest walkable slope, degrees.
  float agentSlope = 45.0f;
  // Voxel size across; 0 picks a third of the agent radius.
  float cellSize = 0.0f;
  // Voxel size upwards; 0 picks half the cell size.
  float cellHeight = 0.0f;
  // Islands smaller than this (square world units) are dropped.
  float minRegionArea = 2.0f;
};

// World-space triangles of walkable geometry. Either winding counts as facing up.
struct NavMeshBuildSource {
  std::vector<Vector3> vertices;
  std::vector<int> indices;        // three per triangle
  std::vector<int> triangleAreas;  // one per triangle, or empty for all walkable
  std::vector<OffMeshLinkData> offMeshLinks;
};

// Authored convex polygons (3 to 6 corners, either winding), used without
// voxelising; polygons sharing two corners are connected along that edge.
struct NavMeshPolygonSource {
  std::vector<Vector3> vertices;
  std::vector<std::vector<int>> polygons;
  std::vector<int> polygonAreas;  // one per polygon, or empty for all walkable
  std::vector<OffMeshLinkData> offMeshLinks;
};

class NavMeshData {
 public:
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  // Null (with a logged error) when the input is unusable or nothing walkable is left.
  static std::shared_ptr<NavMeshData> Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings = {});
  static std::shared_ptr<NavMeshData> FromPolygons(const NavMeshPolygonSource& source,
                                                   const NavMeshBuildSettings& settings = {});

  const NavMeshBuildSettings& settings() const { return settings_; }
  int polygonCount() const { return polygonCount_; }
  int offMeshLinkCount() const { return linkCount_; }
  Bounds bounds() const { return bounds_; }

  // The nearest point on the mesh within `halfExtents` of `position`; false when there is none.
  bool FindNearest(Vector3 position, Vector3 halfExtents, int areaMask, Vector3& nearest, int* area = nullptr) const;
  // Complete or partial path; false (and an invalid path) when either end is off the mesh.
  // The source must lie within `halfExtents` of the mesh, the target within four times that.
  bool CalculatePath(Vector3 source, Vector3 target, Vector3 halfExtents, int areaMask, const float* areaCosts,
                     NavMeshPath& path) const;
  bool SamplePosition(Vector3 source, float maxDistance, int areaMask, NavMeshHit& hit) const;

  // The half extents a point query uses around an agent of this mesh's size.
  Vector3 AgentExtents() const;
  // The reach used around a path's destination, given the reach used around its source.
  static Vector3 TargetExtents(Vector3 halfExtents) { return halfExtents * 4.0f; }

 private:
  NavMeshData() = default;
  friend struct NavMeshAssembler;

  NavMeshBuildSettings settings_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  int polygonCount_ = 0;
  int linkCount_ = 0;
  Bounds bounds_;
};

}  // namespace engine
