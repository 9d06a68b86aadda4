#pragma once
// A navigation mesh that belongs to a scene object: in the world while the
// object is active, gone with it (a level's mesh leaves with the level).

#include <memory>

#include "engine/nav/nav_mesh.h"
#include "engine/object/component.h"

namespace engine {

class NavMeshSurface final : public Component {
 public:
  ~NavMeshSurface() override;
  // Builds (replacing this surface's mesh); false, keeping the old one, when nothing could be built.
  bool BuildNavMesh(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings = {});
  bool BuildNavMesh(const NavMeshPolygonSource& source, const NavMeshBuildSettings& settings = {});
  void SetData(std::shared_ptr<const NavMeshData> data);
  const std::shared_ptr<const NavMeshData>& data() const { return data_; }
  void RemoveData() { SetData(nullptr); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void AfterCopy() override;
  std::shared_ptr<const NavMeshData> data_;
  NavigationWorld* world_ = nullptr;  // set while the data is in the world
};

}  // namespace engine
