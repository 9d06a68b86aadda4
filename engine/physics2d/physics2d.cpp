/*
 * Forwards the static 2D physics calls of game code to the PhysicsWorld2D of the current world.
 * Setters and Simulate go through W(), while getters and queries go through R() and answer with
 * defaults or empty results when it finds none. No state is kept here, so each call looks the
 * world up again and follows a change of current world.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>

namespace engine {

static PhysicsWorld2D& W() { return PhysicsWorld2D::Current(); }
// Reads go through this: without a 2D world there is nothing to find, and the settings are a new world's.
static PhysicsWorld2D* R() { return PhysicsWorld2D::Find(); }

// The fallback is the same constant the PhysicsWorld2D constructor hands to Box2D, so the answer
// does not change when a world appears.
Vector2 Physics2D::gravity() { return R() ? R()->gravity() : Vector2(0, PhysicsWorld2D::kDefaultGravityY); }
void Physics2D::SetGravity(Vector2 g) { W().SetGravity(g); }
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { W().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return R() && R()->GetIgnoreLayerCollision(a, b); }
int Physics2D::GetLayerCollisionMask(int layer) {
  // The cast keeps the bit pattern, so a row that includes layer 31 comes back as a negative int.
  return static_cast<int>(R() ? R()->layerMatrix().Row(layer) : LayerMatrix{}.Row(layer));
}

bool Physics2D::queriesHitTriggers() { return R() ? R()->queriesHitTriggers : true; }
void Physics2D::SetQueriesHitTriggers(bool hit) { W().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return R() ? R()->queriesStartInColliders : true; }
void Physics2D::SetQueriesStartInColliders(bool start) { W().queriesStartInColliders = start; }
bool Physics2D::autoSimulation() { return R() ? R()->autoSimulation : true; }
void Physics2D::SetAutoSimulation(bool automatic) { W().autoSimulation = automatic; }
bool Physics2D::autoSyncTransforms() { return R() ? R()->autoSyncTransforms : true; }
void Physics2D::SetAutoSyncTransforms(bool automatic) { W().autoSyncTransforms = automatic; }
bool Physics2D::Simulate(float step) { return W().Simulate(step); }
void Physics2D::SyncTransforms() {
  if (R()) R()->SyncTransforms();
}

Ref<Collider2D> Physics2D::OverlapPoint(Vector2 point, const QueryFilter& f) {
  return R() ? R()->OverlapPoint(point, f) : nullptr;
}
std::vector<Ref<Collider2D>> Physics2D::OverlapPointAll(Vector2 point, const QueryFilter& f) {
  return R() ? R()->OverlapPointAll(point, f) : std::vector<Ref<Collider2D>>{};
}
int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Ref<Collider2D>> results, const QueryFilter& f) {
  // The full sorted list is built first and only the copy is bounded. With 5 hits and room for 3,
  // the 3 with the smallest z are copied and 3 is returned; slots past the count keep their old
  // contents.
  const std::vector<Ref<Collider2D>> all = OverlapPointAll(point, f);
  const size_t n = std::min(all.size(), results.size());
  std::copy_n(all.begin(), n, results.begin());
  return static_cast<int>(n);
}
Ref<Collider2D> Physics2D::OverlapCircle(Vector2 center, float radius, const QueryFilter& f) {
  return R() ? R()->OverlapCircle(center, radius, f) : nullptr;
}
std::vector<Ref<Collider2D>> Physics2D::OverlapCircleAll(Vector2 center, float radius, const QueryFilter& f) {
  return R() ? R()->OverlapCircleAll(center, radius, f) : std::vector<Ref<Collider2D>>{};
}
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& f) {
  return R() ? R()->Raycast(origin, direction, distance, f) : RaycastHit2D{};
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                const QueryFilter& f) {
  return R() ? R()->RaycastAll(origin, direction, distance, f) : std::vector<RaycastHit2D>{};
}
RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, const QueryFilter& f) {
  const Vector2 d = end - start;
  // The offset serves as direction and its length as reach: from (1, 1) to (4, 5) that is (3, 4)
  // and 5.
  return Raycast(start, d, Magnitude(d), f);
}

}  // namespace engine
