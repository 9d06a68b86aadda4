/*
 * Keeps the navigation meshes of a world and answers path and position queries against them. The
 * static NavMesh functions forward to the current world's NavigationWorld, which holds the meshes,
 * the area costs and the registered agents. Changes to the mesh set raise generation_. Agents are
 * held as plain pointers that are not owned, and EndFrame lets those with a pending request
 * answer.
 */
#include "engine/nav/nav_mesh.h"

#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {

// --- path ---------------------------------------------------------------------

int NavMeshPath::GetCornersNonAlloc(std::span<Vector3> results) const {
  // Corners that do not fit are dropped, so a result equal to the span's size may mean a shortened
  // path.
  const size_t n = std::min(results.size(), corners_.size());
  std::copy_n(corners_.begin(), n, results.begin());
  return static_cast<int>(n);
}

void NavMeshPath::ClearCorners() {
  corners_.clear();
  status_ = NavMeshPathStatus::PathInvalid;
}

float NavMeshPath::Length() const {
  float total = 0;
  for (size_t i = 1; i < corners_.size(); ++i) total += Distance(corners_[i - 1], corners_[i]);
  return total;
}

// --- the world's service --------------------------------------------------------

NavigationWorld& NavigationWorld::Current() { return World::Current().GetSubsystem<NavigationWorld>(); }

NavigationWorld::~NavigationWorld() {
  // An agent can outlive the world; clearing its back pointer keeps it from reaching a destroyed
  // one.
  for (NavMeshAgent* a : agents_) a->world_ = nullptr;
}

void NavigationWorld::Add(std::shared_ptr<const NavMeshData> data) {
  // Null and already added data are ignored without raising generation_.
  if (!data || std::find(meshes_.begin(), meshes_.end(), data) != meshes_.end()) return;
  meshes_.push_back(std::move(data));
  ++generation_;
}

void NavigationWorld::Remove(const NavMeshData* data) {
  const size_t before = meshes_.size();
  // The pointer serves as an identity only and is not dereferenced, since erasing may release the
  // last reference.
  std::erase_if(meshes_, [&](const auto& m) { return m.get() == data; });
  if (built_.get() == data) built_.reset();
  if (meshes_.size() != before) ++generation_;
}

void NavigationWorld::RemoveAll() {
  meshes_.clear();
  built_.reset();
  ++generation_;
}

void NavigationWorld::SetBuilt(std::shared_ptr<const NavMeshData> data) {
  // Only the previously built mesh is replaced; meshes added separately stay. Remove also resets
  // built_, so the new value must be assigned afterwards.
  if (built_) Remove(built_.get());
  built_ = data;
  Add(std::move(data));
}

const NavMeshData* NavigationWorld::MeshAt(Vector3 position, Vector3 halfExtents, int areaMask, Vector3* nearest) const {
  const NavMeshData* best = nullptr;
  float bestDistance = 0;
  for (const auto& m : meshes_) {
    Vector3 p;
    // Zero extents stand for the agent size of the mesh being tried, so the reach can differ
    // between meshes.
    const Vector3 reach = halfExtents == Vector3(0) ? m->AgentExtents() : halfExtents;
    if (!m->FindNearest(position, reach, areaMask, p)) continue;
    const float d = Distance(position, p);
    // On a tie the mesh added first wins. nearest is written only when a mesh is found.
    if (!best || d < bestDistance) {
      best = m.get();
      bestDistance = d;
      if (nearest) *nearest = p;
    }
  }
  return best;
}

bool NavigationWorld::CalculatePath(Vector3 source, Vector3 target, Vector3 halfExtents, int areaMask,
                                    NavMeshPath& path) const {
  // The source alone picks the mesh, and the target is then sought on that same one, so a path
  // never crosses from one mesh to another.
  const NavMeshData* mesh = MeshAt(source, halfExtents, areaMask);
  if (!mesh) {
    // Without this a reused path would keep the corners of its last query.
    path.ClearCorners();
    return false;
  }
  const Vector3 reach = halfExtents == Vector3(0) ? mesh->AgentExtents() : halfExtents;
  return mesh->CalculatePath(source, target, reach, areaMask, areaCosts_.data(), path);
}

void NavigationWorld::SetAreaCost(int area, float cost) {
  // Written as a negated comparison so that a NaN cost is rejected too.
  if (area < 0 || area >= NavMeshArea::Count || !(cost >= 1.0f)) {
    Log::Error("NavMesh.SetAreaCost: area must be 0 to 15 and cost at least 1 (got area " + std::to_string(area) +
               ", cost " + std::to_string(cost) + ")");
    return;
  }
  areaCosts_[static_cast<size_t>(area)] = cost;
}

void NavigationWorld::Register(NavMeshAgent& agent) {
  // A second entry would make EndFrame visit the agent twice.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) { std::erase(agents_, &agent); }

void NavigationWorld::EndFrame() {
  // Answer must not register or unregister agents, as that would change the list during the loop.
  for (NavMeshAgent* a : agents_)
    if (a->pending_) a->Answer();
}

// --- the game code's view -------------------------------------------------------

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
  return NavigationWorld::Current().CalculatePath(source, target, Vector3(0), areaMask, path);
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
  hit = NavMeshHit{};
  NavMeshHit best;
  for (const auto& m : NavigationWorld::Current().meshes()) {
    NavMeshHit h;
    // Every mesh is asked and the closest hit wins. When none answers, hit ends up as a default
    // NavMeshHit.
    if (m->SamplePosition(source, maxDistance, areaMask, h) && (!best.hit || h.distance < best.distance)) best = h;
  }
  hit = best;
  return hit.hit;
}

std::shared_ptr<const NavMeshData> NavMesh::Build(const NavMeshBuildSource& source, const NavMeshBuildSettings& settings) {
  std::shared_ptr<const NavMeshData> data = NavMeshData::Build(source, settings);
  // A failed build returns null and leaves the earlier built mesh in use.
  if (data) NavigationWorld::Current().SetBuilt(data);
  return data;
}

std::shared_ptr<const NavMeshData> NavMesh::BuildFromPolygons(const NavMeshPolygonSource& source,
                                                              const NavMeshBuildSettings& settings) {
  std::shared_ptr<const NavMeshData> data = NavMeshData::FromPolygons(source, settings);
  if (data) NavigationWorld::Current().SetBuilt(data);
  return data;
}

void NavMesh::AddNavMeshData(std::shared_ptr<const NavMeshData> data) { NavigationWorld::Current().Add(std::move(data)); }
void NavMesh::RemoveNavMeshData(const std::shared_ptr<const NavMeshData>& data) {
  NavigationWorld::Current().Remove(data.get());
}
void NavMesh::RemoveAllNavMeshData() { NavigationWorld::Current().RemoveAll(); }
bool NavMesh::hasData() { return !NavigationWorld::Current().meshes().empty(); }
void NavMesh::SetAreaCost(int area, float cost) { NavigationWorld::Current().SetAreaCost(area, cost); }
float NavMesh::GetAreaCost(int area) {
  // An unknown area reads as the neutral cost 1 without logging, whereas SetAreaCost reports it as
  // an error.
  if (area < 0 || area >= NavMeshArea::Count) return 1.0f;
  return NavigationWorld::Current().areaCosts()[area];
}

}  // namespace engine
