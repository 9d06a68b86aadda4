/*
 * Keeps one navigation mesh registered with the navigation world from OnEnable until OnDisable or
 * destruction. Both builders hand their result to SetData, which swaps it there and then if world_
 * is set; otherwise the mesh is just held until OnEnable adds it.
 */
#include "engine/nav/nav_mesh_surface.h"

namespace engine {

NavMeshSurface::~NavMeshSurface() {
  if (world_ && data_) world_->Remove(data_.get());
}

bool NavMeshSurface::BuildNavMesh(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings) {
  std::shared_ptr<const NavMeshData> built = NavMeshData::Build(source, settings);
  if (!built) return false;
  SetData(std::move(built));
  return true;
}

bool NavMeshSurface::BuildNavMesh(const NavMeshPolygonSource& source, const NavMeshBuildSettings& settings) {
  std::shared_ptr<const NavMeshData> built = NavMeshData::FromPolygons(source, settings);
  if (!built) return false;
  SetData(std::move(built));
  return true;
}

void NavMeshSurface::SetData(std::shared_ptr<const NavMeshData> data) {
  // Removal goes by the raw pointer, so it has to happen before data_ is overwritten.
  if (world_ && data_) world_->Remove(data_.get());
  data_ = std::move(data);
  if (world_ && data_) world_->Add(data_);
}

void NavMeshSurface::AfterCopy() {
  Component::AfterCopy();
  world_ = nullptr;  // the copy adds the same data when it is enabled
}

void NavMeshSurface::OnEnable() {
  world_ = &NavigationWorld::Current();
  if (data_) world_->Add(data_);
}

void NavMeshSurface::OnDisable() {
  if (world_ && data_) world_->Remove(data_.get());
  world_ = nullptr;
}

}  // namespace engine
