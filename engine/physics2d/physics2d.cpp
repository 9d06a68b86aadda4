#include "engine/physics2d/physics2d.h"

#include <algorithm>

namespace engine {

static PhysicsWorld2D& W() { return PhysicsWorld2D::Current(); }

Vector2 Physics2D::gravity() { return W().gravity(); }
void Physics2D::SetGravity(Vector2 g) { W().SetGravity(g); }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return W().GetIgnoreLayerCollision(a, b); }
int Physics2D::GetLayerCollisionMask(int layer) { return static_cast<int>(W().layerMatrix().Row(layer)); }

bool Physics2D::queriesHitTriggers() { return W().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return W().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool start) { W().queriesStartInColliders = start; }
bool Physics2D::autoSimulation() { return W().autoSimulation; }
void Physics2D::SetAutoSimulation(bool automatic) { W().autoSimulation = automatic; }
bool Physics2D::autoSyncTransforms() { return W().autoSyncTransforms; }
void Physics2D::SetAutoSyncTransforms(bool automatic) { W().autoSyncTransforms = automatic; }
bool Physics2D::Simulate(float step) { return W().Simulate(step); }
void Physics2D::SyncTransforms() { W().SyncTransforms(); }

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point, const QueryFilter& f) { return W().OverlapPoint(point, f); }
std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(Vector2 point, const QueryFilter& f) {
  return W().OverlapPointAll(point, f);
}
int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Ref<Collider2D>> results, const QueryFilter& f) {
  const std::vector<Ref<Collider2D>> all = W().OverlapPointAll(point, f);
  const size_t n = std::min(all.size(), results.size());
  std::copy_n(all.begin(), n, results.begin());
  return static_cast<int>(n);
}
Ref<Collider2D> Physics2D::OverlapCircle(Vector2 center, float radius, const QueryFilter& f) {
  return W().OverlapCircle(center, radius, f);
}
std::vector<Ref<Collider2D>> Physics2D::OverlapCircleAll(Vector2 center, float radius, const QueryFilter& f) {
  return W().OverlapCircleAll(center, radius, f);
}
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& f) {
  return W().Raycast(origin, direction, distance, f);
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                const QueryFilter& f) {
  return W().RaycastAll(origin, direction, distance, f);
}
RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, const QueryFilter& f) {
  const Vector2 d = end - start;
  return W().Raycast(start, d, Magnitude(d), f);
}

}  // namespace engine
