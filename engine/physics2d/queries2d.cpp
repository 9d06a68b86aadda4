// Point, circle and ray queries of the 2D world.

#include <algorithm>
#include <cmath>

#include "engine/physics2d/box2d_glue.h"
#include "engine/physics2d/collider2d_base.h"
#include "engine/physics2d/physics_world2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {

namespace {
// Rays longer than this are cut here; the hit found is then measured again on a short ray.
constexpr float kLongestRay = 100000.0f;

float DepthOf(const Collider2D& c) { return c.transform().position().z; }
}  // namespace

bool PhysicsWorld2D::Accepts(const Collider2D& c, const QueryFilter& filter) const {
  if (c.isTrigger_ && !filter.SeesTriggers(queriesHitTriggers)) return false;
  // The object's layer as it is now, which the contact filter only learns at the next step.
  if (!MaskHasLayer(filter.layerMask, c.gameObject().layer())) return false;
  // Depth is read only when the filter sets a limit. Both limits are inclusive: with minDepth 0
  // and maxDepth 5, z = 5 passes and z = 5.1 does not.
  if (filter.minDepth > -std::numeric_limits<float>::infinity() ||
      filter.maxDepth < std::numeric_limits<float>::infinity()) {
    const float z = DepthOf(c);
    if (z < filter.minDepth || z > filter.maxDepth) return false;
  }
  return true;
}

// Reads each depth once before sorting. Equal depths fall back to the serial, which keeps the
// order repeatable: (z 5, serial 2), (z 0, serial 7), (z 5, serial 1) come out as serials 7, 1, 2.
void PhysicsWorld2D::SortByDepth(std::vector<Collider2D*>& colliders) const {
  if (colliders.size() < 2) return;
  std::vector<std::pair<float, Collider2D*>> keyed;
  keyed.reserve(colliders.size());
  for (Collider2D* c : colliders) keyed.emplace_back(DepthOf(*c), c);
  std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second->serial_ < y.second->serial_;
  });
  for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].second;
}

namespace {
struct PointQuery final : b2QueryCallback {
  b2Vec2 point;
  std::vector<b2Fixture*>* hits;
  bool ReportFixture(b2Fixture* f) override {
    // The box query only yields candidates by their bounds, so the shape itself has to confirm.
    // Box2D's edge and chain shapes have no inside and fail this test for every point.
    if (f->TestPoint(point)) hits->push_back(f);
    return true;
  }
};

struct ShapeQuery final : b2QueryCallback {
  const b2Shape* shape;
  b2Transform xf;
  std::vector<b2Fixture*>* hits;
  bool ReportFixture(b2Fixture* f) override {
    const b2Shape* other = f->GetShape();
    const b2Transform& bodyXf = f->GetBody()->GetTransform();
    // A chain has one child per edge; a single overlapping child is enough, so the loop stops
    // there and adds the fixture once per call.
    for (int32 child = 0; child < other->GetChildCount(); ++child)
      if (b2TestOverlap(shape, 0, other, child, xf, bodyXf)) {
        hits->push_back(f);
        break;
      }
    return true;
  }
};
}  // namespace

// Unique accepted colliders of the fixtures found, sorted by depth.
static void CollectColliders(const std::vector<b2Fixture*>& fixtures, std::vector<Collider2D*>& out) {
  out.clear();
  // One collider can own several fixtures, and a chain fixture is reported once per child in the
  // box, so duplicates are expected here. The search is linear in the colliders found so far.
  for (b2Fixture* f : fixtures)
    if (Collider2D* c = ColliderOf(f); c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

void PhysicsWorld2D::OverlapPointAll(Vector2 point, const QueryFilter& filter, std::vector<Collider2D*>& out) {
  out.clear();
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
  Prepare();
  std::vector<b2Fixture*> fixtures;
  PointQuery q;
  q.point = ToB2(point);
  q.hits = &fixtures;
  b2AABB box;
  // A point has no extent, so the box is widened by the slop on each side; TestPoint still decides
  // on the exact point.
  box.lowerBound = q.point - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = q.point + b2Vec2(b2_linearSlop, b2_linearSlop);
  world_->QueryAABB(&q, box);
  CollectColliders(fixtures, out);
  // Filtering after the duplicates are gone checks each collider once, however many fixtures it
  // has.
  std::erase_if(out, [&](Collider2D* c) { return !Accepts(*c, filter); });
  SortByDepth(out);
}

Ref<Collider2D> PhysicsWorld2D::OverlapPoint(Vector2 point, const QueryFilter& filter) {
  std::vector<Collider2D*> all;
  OverlapPointAll(point, filter, all);
  return all.empty() ? nullptr : all.front();
}

std::vector<Ref<Collider2D>> PhysicsWorld2D::OverlapPointAll(Vector2 point, const QueryFilter& filter) {
  std::vector<Collider2D*> all;
  OverlapPointAll(point, filter, all);
  return std::vector<Ref<Collider2D>>(all.begin(), all.end());
}

void PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius, const QueryFilter& filter,
                                      std::vector<Collider2D*>& out) {
  out.clear();
  // Written as !(radius >= 0) so that NaN is refused along with negative radii.
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !(radius >= 0) || !std::isfinite(radius)) return;
  Prepare();
  b2CircleShape circle;
  // Radius 0 is allowed and becomes a tiny circle, so it still finds what it touches, edges
  // included.
  circle.m_radius = std::max(radius, b2_linearSlop);
  std::vector<b2Fixture*> fixtures;
  ShapeQuery q;
  q.shape = &circle;
  q.xf.Set(ToB2(center), 0.0f);
  q.hits = &fixtures;
  b2AABB box;
  circle.ComputeAABB(&box, q.xf, 0);
  world_->QueryAABB(&q, box);
  CollectColliders(fixtures, out);
  std::erase_if(out, [&](Collider2D* c) { return !Accepts(*c, filter); });
  SortByDepth(out);
}

Ref<Collider2D> PhysicsWorld2D::OverlapCircle(Vector2 center, float radius, const QueryFilter& filter) {
  std::vector<Collider2D*> all;
  OverlapCircleAll(center, radius, filter, all);
  return all.empty() ? nullptr : all.front();
}

std::vector<Ref<Collider2D>> PhysicsWorld2D::OverlapCircleAll(Vector2 center, float radius, const QueryFilter& filter) {
  std::vector<Collider2D*> all;
  OverlapCircleAll(center, radius, filter, all);
  return std::vector<Ref<Collider2D>>(all.begin(), all.end());
}

// Walks the broad phase along the ray itself, so that filtered fixtures cost
// no shape test and a start inside a shape is found in the same pass.
struct PhysicsWorld2D::RayCaster {
  const PhysicsWorld2D& world;
  const b2BroadPhase& broadPhase;
  const QueryFilter& filter;
  bool all = false;
  bool startInside = false;
  struct Hit {
    b2Fixture* fixture;
    float fraction;
    b2Vec2 normal;
  };
  Hit best{nullptr, 1.0f, b2Vec2(0, 0)};
  std::vector<Hit>* hits = nullptr;

  // The broad phase takes the return value as the ray's new length: input.maxFraction leaves it as
  // it is, a smaller value cuts off everything beyond it, and 0 ends the walk.
  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase.GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    const Collider2D* c = ColliderOf(f);
    if (!c || !world.Accepts(*c, filter)) return input.maxFraction;
    b2RayCastOutput out;
    Hit hit{f, 0, b2Vec2(0, 0)};
    // Circles and polygons report no hit for a ray that starts inside them, hence the separate
    // point test. Such a hit keeps fraction 0.
    if (f->RayCast(&out, input, proxy->childIndex)) {
      hit.fraction = out.fraction;
      hit.normal = out.normal;
    } else if (startInside && f->TestPoint(input.p1)) {
      // Facing back along the ray, as nothing better is known from inside.
      b2Vec2 d = input.p2 - input.p1;
      d.Normalize();
      hit.normal = -d;
    } else {
      return input.maxFraction;
    }
    // Collecting all hits keeps the ray at full length, so the list comes in tree order and
    // RaycastAll has to sort it.
    if (all) {
      hits->push_back(hit);
      return input.maxFraction;
    }
    // Tree order is not distance order, so hits are still compared; returning the fraction spares
    // later fixtures beyond it. A start inside returns 0 and ends the walk.
    if (!best.fixture || hit.fraction < best.fraction) best = hit;
    return hit.fraction;
  }
};

// The fixture must have a collider, which RayCaster ensures. With fraction 0.25 and length 20 the
// distance is 5 and the point lies 5 units along dir; a ray has no width, so the centroid is the
// point.
static RaycastHit2D MakeHit(b2Fixture* f, float fraction, b2Vec2 normal, Vector2 origin, Vector2 dir, float length) {
  RaycastHit2D hit;
  Collider2D* c = ColliderOf(f);
  hit.collider = c;
  hit.rigidbody = c->attachedRigidbody();
  hit.transform = &c->transform();
  hit.fraction = fraction;
  hit.distance = fraction * length;
  hit.point = origin + dir * hit.distance;
  hit.centroid = hit.point;
  hit.normal = ToVector2(normal);
  return hit;
}

RaycastHit2D PhysicsWorld2D::Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& filter) {
  std::vector<RaycastHit2D> one;
  RaycastHit2D result;
  const float len = Magnitude(direction);
  if (!(len > 0) || !std::isfinite(len) || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
    return result;
  Prepare();
  const Vector2 dir = direction / len;
  // The reported fraction is of the cut length: a hit at 50 units under an infinite distance reads
  // 0.0005.
  const float length = std::min(distance, kLongestRay);
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  // Box2D needs two distinct end points, so distance 0 casts a very short ray; MakeHit gets the
  // same length to scale the fraction back.
  input.p2 = ToB2(origin + dir * std::max(length, b2_linearSlop));
  input.maxFraction = 1.0f;
  const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
  RayCaster caster{*this, bp, filter};
  caster.startInside = queriesStartInColliders;
  bp.RayCast(&caster, input);
  if (!caster.best.fixture) return result;
  if (caster.best.fraction * length > 1000.0f) {
    // Far hits lose precision in the fraction of a long ray; measure this one again up close.
    const float near = caster.best.fraction * length;
    b2RayCastInput again;
    again.p1 = ToB2(origin + dir * (near - 1.0f));
    again.p2 = ToB2(origin + dir * (near + 1.0f));
    again.maxFraction = 1.0f;
    b2RayCastOutput out;
    for (int32 child = 0; child < caster.best.fixture->GetShape()->GetChildCount(); ++child)
      if (caster.best.fixture->RayCast(&out, again, child)) {
        const float d = near - 1.0f + out.fraction * 2.0f;
        caster.best.fraction = d / length;
        caster.best.normal = out.normal;
        break;
      }
  }
  return MakeHit(caster.best.fixture, caster.best.fraction, caster.best.normal, origin, dir,
                 std::max(length, b2_linearSlop));
}

std::vector<RaycastHit2D> PhysicsWorld2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                     const QueryFilter& filter) {
  std::vector<RaycastHit2D> out;
  const float len = Magnitude(direction);
  if (!(len > 0) || !std::isfinite(len) || !(distance >= 0) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
    return out;
  Prepare();
  const Vector2 dir = direction / len;
  const float length = std::max(std::min(distance, kLongestRay), b2_linearSlop);
  b2RayCastInput input;
  input.p1 = ToB2(origin);
  input.p2 = ToB2(origin + dir * length);
  input.maxFraction = 1.0f;
  const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
  std::vector<RayCaster::Hit> hits;
  RayCaster caster{*this, bp, filter};
  caster.all = true;
  caster.startInside = queriesStartInColliders;
  caster.hits = &hits;
  bp.RayCast(&caster, input);
  // Nearest first is what makes the loop below keep each collider's nearest piece.
  std::stable_sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.fraction < y.fraction; });
  for (const auto& h : hits) {
    const Collider2D* c = ColliderOf(h.fixture);
    // One hit per collider: its nearest piece.
    if (std::any_of(out.begin(), out.end(), [&](const RaycastHit2D& r) { return r.collider == c; })) continue;
    out.push_back(MakeHit(h.fixture, h.fraction, h.normal, origin, dir, length));
  }
  return out;
}

}  // namespace engine
