// Ray, shape-cast and overlap queries, and the sweeps of the capsule mover.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics3d/bullet_convert.h"
#include "engine/physics3d/character_controller.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics_scene3d.h"
#include "engine/physics3d/rigidbody.h"

namespace engine {

using namespace bullet;

// Which colliders a query sees: by layer mask and trigger rule, or, for the
// mover, by the layer matrix against its own layer (never triggers, never itself,
// nor another collider of its object, such as a body's capsule while the object
// switches between the two).
struct PhysicsScene3D::QueryRule {
  const PhysicsScene3D* world = nullptr;
  // The mask and the trigger flag are read only while moverLayer is negative.
  int mask = 0;
  bool triggers = true;
  // Zero or more switches Accepts from the mask to the layer matrix.
  int moverLayer = -1;
  // Compared by address before the object's user data is looked at.
  const btCollisionObject* exclude = nullptr;
  const GameObject* self = nullptr;

  // The full test for one collider. Null and colliders that do not belong to this world are
  // refused first, so the later lines can read the object and the layer.
  bool Accepts(const Collider* c) const {
    if (!c || c->world_ != world) return false;
    // A collider on another object still counts as the mover's own when its body sits on the
    // mover's object.
    if (self && (&c->gameObject() == self || (c->body_ && &c->body_->gameObject() == self))) return false;
    const int layer = c->gameObject().layer();
    if (moverLayer >= 0) return !c->isTrigger_ && world->LayersCollide(moverLayer, layer);
    if (!MaskHasLayer(mask, layer)) return false;
    return triggers || !c->isTrigger_;
  }
  // The coarse test, made before any shape is examined. A body passes as soon as one of its solid
  // colliders is accepted, so the callbacks must call Accepts again on the part that was really
  // hit: a body with parts on layers 1 and 2 passes a mask for layer 1 even if the ray meets the
  // other part.
  bool AcceptsObject(const btCollisionObject* o) const {
    if (!o || o == exclude) return false;
    if (o->getUserIndex() == kCollider) return Accepts(static_cast<const Collider*>(o->getUserPointer()));
    if (o->getUserIndex() != kBody) return false;
    const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
    return std::any_of(rb->solids_.begin(), rb->solids_.end(), [&](const Collider* c) { return Accepts(c); });
  }
};

// Builds the rule for ordinary queries; moverLayer stays -1, so the mask applies. The filter
// settles whether triggers are seen, given the scene's own setting.
PhysicsScene3D::QueryRule PhysicsScene3D::RuleFor(const QueryFilter& filter) const {
  QueryRule rule;
  rule.world = this;
  rule.mask = filter.layerMask;
  rule.triggers = filter.SeesTriggers(queriesHitTriggers_);
  return rule;
}

namespace {

// A raw hit, before it becomes a RaycastHit. The fraction is measured along the whole cast, 0 at
// its start and 1 at its end. Only sweeps fill in the point; for rays it follows from the
// fraction. A null collider means nothing was hit.
struct Found {
  float fraction = 1;
  Vector3 point{0};
  Vector3 normal{0};
  Collider* collider = nullptr;
  int triangle = -1;
};

// Finds the collider behind a hit. Bullet uses the same index field for the triangle of a mesh and
// for the child of a compound shape. For a collider's own object it is therefore reported as the
// triangle, while for a body it picks the part and the triangle stays -1.
Collider* PartOfHit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info,
                    Collider* (*resolve)(const btCollisionObject*, int), int* triangle) {
  // Bullet passes no shape info for simple shapes, which reads as -1 here.
  const int index = info ? info->m_triangleIndex : -1;
  *triangle = -1;
  if (o->getUserIndex() == kCollider) {
    *triangle = index;
    return resolve(o, -1);
  }
  return resolve(o, index);
}

// Builds the Bullet shape and writes its world pose to `pose`. The caller owns the shape and must
// keep it alive while a collision object or a sweep uses it.
std::unique_ptr<btConvexShape> MakeShape(const QueryShape& s, btTransform& pose) {
  switch (s.kind) {
    case QueryShape::Kind::Sphere:
      pose = Pose(s.center, IdentityQuaternion());
      return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
    case QueryShape::Kind::Box: {
      pose = Pose(s.center, s.rotation);
      // Bullet's boxes keep a margin inside; a flat box still needs some thickness.
      const Vector3 half = glm::max(glm::abs(s.halfExtents), Vector3(1e-3f));
      // Half extents (1,0,1) become (1,0.001,1), and negative ones lose their sign.
      return std::make_unique<btBoxShape>(ToBt(half));
    }
    case QueryShape::Kind::Capsule: {
      const Vector3 axis = s.point1 - s.point0;
      const float length = Magnitude(axis);
      const Vector3 center = (s.point0 + s.point1) * 0.5f;
      const float r = std::max(s.radius, 1e-4f);
      // With the end points together there is no axis to normalise, and the capsule is a sphere
      // anyway.
      if (length < 1e-6f) {
        pose = Pose(center, IdentityQuaternion());
        return std::make_unique<btSphereShape>(r);
      }
      // Bullet's btCapsuleShape runs along y, so the pose turns up onto the wanted axis.
      pose = Pose(center, FromToRotation(Vec3::up, axis / length));
      return std::make_unique<btCapsuleShape>(r, length);
    }
  }
  return nullptr;
}

}  // namespace

// Collects ray hits, either the nearest one or all of them. It keeps references to the rule and
// the scene, so both must outlive it.
struct PhysicsScene3D::RayCallback : btCollisionWorld::RayResultCallback {
  RayCallback(const PhysicsScene3D& w, const QueryRule& r, const Vector3& o, bool collectAll)
      : world(w), rule(r), origin(o), all(collectAll) {
    // Triangles seen from behind are not reported, so a ray can leave a mesh through its back
    // faces.
    m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
  }
  // Replaces Bullet's own group and mask test with the query's rule.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return rule.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  // The returned fraction tells Bullet how far hits still matter. Returning m_closestHitFraction
  // unchanged drops a hit without shortening the ray, so colliders behind a refused one can still
  // be found.
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    Found f;
    f.collider = PartOfHit(r.m_collisionObject, r.m_localShapeInfo, &ColliderOfPart, &f.triangle);
    // The origin test is made per collider and not per object, so a ray that starts inside one
    // part of a body can still hit another part.
    if (!rule.Accepts(f.collider) || world.ContainsPoint(*f.collider, origin)) return m_closestHitFraction;
    f.fraction = r.m_hitFraction;
    f.normal = ToGlm(normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
    m_collisionObject = r.m_collisionObject;
    // The closest fraction stays at 1 in this mode, otherwise Bullet would leave out whatever lies
    // behind the first hit. The hits are in no useful order until the caller sorts them.
    if (all) {
      hits.push_back(f);
      return m_closestHitFraction;
    }
    best = f;
    // Shortens the ray to this hit, so a later result replaces `best` only when it is no farther.
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  const PhysicsScene3D& world;
  const QueryRule& rule;
  Vector3 origin;
  bool all;
  Found best;
  std::vector<Found> hits;
};

// Collects the hits of a moving convex shape, for shape casts and for the mover. `inside` lists
// the colliders to skip; it must be sorted by address for the binary search and, like the rule,
// must outlive the callback.
struct PhysicsScene3D::SweepCallback : btCollisionWorld::ConvexResultCallback {
  SweepCallback(const QueryRule& r, const std::vector<Collider*>& skip, const Vector3& direction, bool collectAll,
                bool approachingOnly)
      : rule(r), inside(skip), dir(direction), all(collectAll), approaching(approachingOnly) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return rule.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    Found f;
    f.collider = PartOfHit(r.m_hitCollisionObject, r.m_localShapeInfo, &ColliderOfPart, &f.triangle);
    if (!rule.Accepts(f.collider) || std::binary_search(inside.begin(), inside.end(), f.collider))
      return m_closestHitFraction;
    // Unit length makes the dot product below a cosine. A floor normal (0,1,0) against a move
    // along (1,0,0) gives 0, above -1e-4, and is ignored; a straight fall gives -1 and counts.
    f.normal = Normalized(ToGlm(normalInWorldSpace ? r.m_hitNormalLocal
                                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                         r.m_hitNormalLocal));
    // The mover ignores surfaces it is moving away from or along.
    if (approaching && Dot(f.normal, dir) > -1e-4f) return m_closestHitFraction;
    f.fraction = r.m_hitFraction;
    f.point = ToGlm(r.m_hitPointLocal);  // world space, despite the name
    if (all) {
      hits.push_back(f);
      return m_closestHitFraction;
    }
    best = f;
    found = true;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  const QueryRule& rule;
  const std::vector<Collider*>& inside;  // sorted by address
  Vector3 dir;
  bool all;
  bool approaching;
  bool found = false;
  Found best;
  std::vector<Found> hits;
};

// Gathers the distinct colliders that touch a probe object and remembers the deepest contact,
// whose direction MoverPenetration uses.
struct PhysicsScene3D::OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const QueryRule& r, const btCollisionObject& p) : rule(r), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return rule.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    const float d = cp.getDistance();
    // Positive distances are near misses; exactly 0 is touching and counts as an overlap.
    if (d > 0) return 0;
    // Bullet may hand over the probe as either side of the pair, which decides both where the
    // other collider is and which way the normal points.
    const bool probeIsA = w0->getCollisionObject() == &probe;
    Collider* c = ColliderOfWrapper(probeIsA ? w1 : w0);
    if (!rule.Accepts(c)) return 0;
    // One pair can produce several contact points, and the collider must be listed once.
    if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    // `deepest` starts at 0, so a contact that merely touches is listed but gives no push.
    if (d < deepest) {
      deepest = d;
      // Bullet's normal points from B towards A; the push moves the probe out.
      const Vector3 n = ToGlm(cp.m_normalWorldOnB);
      push = probeIsA ? n : -n;
    }
    return 0;
  }
  const QueryRule& rule;
  const btCollisionObject& probe;
  std::vector<Collider*> found;
  float deepest = 0;
  Vector3 push{0};
};

// Undoes the shape's position and then its rotation. The scale is not divided out but handed on,
// as the colliders compare against scaled sizes.
bool PhysicsScene3D::ContainsPoint(const Collider& c, const Vector3& point) const {
  Vector3 p;
  Quaternion q;
  ShapeWorldPose(c, p, q);
  return c.ContainsShapePoint(glm::inverse(q) * (point - p), c.shapeScale_);
}

float PhysicsScene3D::QueryLength(const Vector3& origin, float maxDistance) const {
  // Limits below 1e5 are used as they are; longer and infinite ones are cut down to the bounds of
  // the scene.
  if (std::isfinite(maxDistance) && maxDistance < 1e5f) return maxDistance;
  // An endless ray goes as far as the farthest object, so hit fractions keep their precision.
  btVector3 mn, mx;
  broadphase_->getBroadphaseAabb(mn, mx);
  const Vector3 center = ToGlm((mn + mx) * 0.5f);
  // Distance to the centre of the bounds plus half their diagonal reaches past the farthest
  // corner, and 1 is added as slack. From 10 away with a diagonal of 20 this gives 10 + 10 + 1 =
  // 21.
  const float reach = Distance(origin, center) + Magnitude(ToGlm(mx - mn)) * 0.5f + 1.0f;
  return std::min(reach, maxDistance);
}

static RaycastHit MakeHit(const Vector3& origin, const Vector3& dir, float length, float fraction, const Vector3& normal,
                          Collider* c, int triangle, const Vector3* point) {
  RaycastHit h;
  h.distance = fraction * length;
  h.point = point ? *point : origin + dir * h.distance;
  h.normal = Normalized(normal);
  h.collider = c;
  h.rigidbody = c->attachedRigidbody();
  h.transform = &c->transform();
  h.triangleIndex = triangle;
  return h;
}

// Shared path of both ray queries: checks the input, casts, then hands the callback to `read` with
// the unit direction and the reach its fractions refer to. `read` has to copy what it needs,
// because the callback and its rule end with this function.
template <class Read>
void PhysicsScene3D::CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                             const QueryFilter& filter, bool all, Read&& read) {
  const float len = Magnitude(direction);
  // Written as negated comparisons so that NaN is refused too. On this early return `read` is not
  // called and the caller's result stays empty.
  if (!(len > 1e-12f) || !(maxDistance > 0) || colliderCount_ == 0) return;
  const Vector3 dir = direction / len;
  const float reach = QueryLength(origin, maxDistance);
  const QueryRule rule = RuleFor(filter);
  RayCallback cb(*this, rule, origin, all);
  world_->rayTest(ToBt(origin), ToBt(origin + dir * reach), cb);
  read(cb, dir, reach);
}

// Stable, so hits at equal distance keep the order in which they were collected.
static void SortByDistance(std::vector<RaycastHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

RaycastHit PhysicsScene3D::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   const QueryFilter& filter) {
  RaycastHit hit{};
  // The collider stays null in `best` when nothing was accepted, and then the default hit is
  // returned.
  CastRay(origin, direction, maxDistance, filter, false, [&](const RayCallback& cb, const Vector3& dir, float reach) {
    if (cb.best.collider)
      hit = MakeHit(origin, dir, reach, cb.best.fraction, cb.best.normal, cb.best.collider, cb.best.triangle, nullptr);
  });
  return hit;
}

std::vector<RaycastHit> PhysicsScene3D::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                   const QueryFilter& filter) {
  std::vector<RaycastHit> out;
  CastRay(origin, direction, maxDistance, filter, true, [&](const RayCallback& cb, const Vector3& dir, float reach) {
    for (const Found& f : cb.hits)
      out.push_back(MakeHit(origin, dir, reach, f.fraction, f.normal, f.collider, f.triangle, nullptr));
  });
  SortByDistance(out);
  return out;
}

// Tests the shape in place with a temporary collision object that is never added to the world.
// Overlap, Check and the start test of CastShape all rest on it.
std::vector<Collider*> PhysicsScene3D::Overlapping(const QueryShape& shape, const QueryFilter& filter) {
  if (colliderCount_ == 0) return {};
  btTransform pose;
  // Declared before the probe, which keeps only a raw pointer to it.
  std::unique_ptr<btConvexShape> s = MakeShape(shape, pose);
  btCollisionObject probe;
  probe.setCollisionShape(s.get());
  probe.setWorldTransform(pose);
  const QueryRule rule = RuleFor(filter);
  OverlapCallback cb(rule, probe);
  world_->contactTest(&probe, cb);
  // Bullet reports pairs in an order of its own; sorting by id gives the registration order and
  // repeatable results.
  std::sort(cb.found.begin(), cb.found.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
  // `found` is a member, so without the move it would be copied.
  return std::move(cb.found);
}

std::vector<Ref<Collider>> PhysicsScene3D::Overlap(const QueryShape& shape, const QueryFilter& filter) {
  const std::vector<Collider*> found = Overlapping(shape, filter);
  return std::vector<Ref<Collider>>(found.begin(), found.end());
}

// Gathers the full list and does not stop at the first collider, so it costs about as much as
// Overlap.
bool PhysicsScene3D::Check(const QueryShape& shape, const QueryFilter& filter) {
  return !Overlapping(shape, filter).empty();
}

// Must match the pose origin that MakeShape picks, as distances are measured from there.
static Vector3 ShapeCentre(const QueryShape& s) {
  return s.kind == QueryShape::Kind::Capsule ? (s.point0 + s.point1) * 0.5f : s.center;
}

// The shape counterpart of CastRay, with the same input checks and the same rule that `read` may
// not run. It needs two passes: an overlap test finds the colliders the shape already touches,
// then the sweep leaves those out.
template <class Read>
void PhysicsScene3D::CastShape(const QueryShape& shape, const Vector3& direction, float maxDistance,
                               const QueryFilter& filter, bool all, Read&& read) {
  const float len = Magnitude(direction);
  if (!(len > 1e-12f) || !(maxDistance > 0) || colliderCount_ == 0) return;
  const Vector3 dir = direction / len;
  const float reach = QueryLength(ShapeCentre(shape), maxDistance);
  std::vector<Collider*> inside = Overlapping(shape, filter);
  // Overlapping returns id order, but the callback's binary search compares addresses.
  std::sort(inside.begin(), inside.end());
  btTransform from;
  std::unique_ptr<btConvexShape> s = MakeShape(shape, from);
  // Copies the start pose so that the rotation stays the same and the sweep is a pure translation.
  btTransform to = from;
  to.setOrigin(from.getOrigin() + ToBt(dir * reach));
  const QueryRule rule = RuleFor(filter);
  SweepCallback cb(rule, inside, dir, all, false);
  world_->convexSweepTest(s.get(), from, to, cb);
  read(cb, dir, reach);
}

RaycastHit PhysicsScene3D::ShapeCast(const QueryShape& shape, const Vector3& direction, float maxDistance,
                                     const QueryFilter& filter) {
  RaycastHit hit{};
  // Passes Bullet's contact point, since the moved centre is not on the surface: a sphere of
  // radius 1 sent from 0 to a wall at x = 5 travels about 4, while the point is at 5.
  CastShape(shape, direction, maxDistance, filter, false, [&](const SweepCallback& cb, const Vector3& dir, float reach) {
    if (cb.found)
      hit = MakeHit(ShapeCentre(shape), dir, reach, cb.best.fraction, cb.best.normal, cb.best.collider,
                    cb.best.triangle, &cb.best.point);
  });
  return hit;
}

std::vector<RaycastHit> PhysicsScene3D::ShapeCastAll(const QueryShape& shape, const Vector3& direction, float maxDistance,
                                                     const QueryFilter& filter) {
  std::vector<RaycastHit> out;
  CastShape(shape, direction, maxDistance, filter, true, [&](const SweepCallback& cb, const Vector3& dir, float reach) {
    for (const Found& f : cb.hits)
      out.push_back(MakeHit(ShapeCentre(shape), dir, reach, f.fraction, f.normal, f.collider, f.triangle, &f.point));
  });
  // Orders by how far the shape travels, not by how near the contact points are.
  SortByDistance(out);
  return out;
}

// --- the mover ------------------------------------------------------------------

bool PhysicsScene3D::SweepMover(const CharacterController& cc, const btConvexShape& shape, const Vector3& from,
                                const Vector3& to, SweepHit& hit) {
  const Vector3 delta = to - from;
  const float length = Magnitude(delta);
  // Too short to have a direction; the division by `length` below relies on this exit. `hit` is
  // written only when the result is true.
  if (length < 1e-7f) return false;
  QueryRule rule;
  rule.world = this;
  rule.moverLayer = cc.gameObject().layer();
  rule.exclude = cc.object_.get();
  rule.self = &cc.gameObject();
  // The mover skips nothing for overlapping at the start. The approach test in the callback lets
  // it leave such a collider while still blocking a move deeper into it.
  static const std::vector<Collider*> kNone;
  SweepCallback cb(rule, kNone, delta / length, false, true);
  world_->convexSweepTest(&shape, Pose(from, IdentityQuaternion()), Pose(to, IdentityQuaternion()), cb);
  if (!cb.found) return false;
  hit.distance = cb.best.fraction * length;
  hit.point = cb.best.point;
  hit.normal = cb.best.normal;
  hit.collider = cb.best.collider;
  return true;
}

// Reports how to move the mover out of the deepest contact at `position`. Other contacts are not
// added in, so in a corner one push can leave an overlap with a second collider.
bool PhysicsScene3D::MoverPenetration(const CharacterController& cc, const btConvexShape& shape,
                                      const Vector3& position, Vector3& push) {
  btCollisionObject probe;
  // Bullet's setter takes a non-const pointer, hence the cast; the shape still belongs to the
  // caller.
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(Pose(position, IdentityQuaternion()));
  QueryRule rule;
  rule.world = this;
  rule.moverLayer = cc.gameObject().layer();
  rule.exclude = cc.object_.get();
  rule.self = &cc.gameObject();
  OverlapCallback cb(rule, probe);
  world_->contactTest(&probe, cb);
  // Contacts up to 1e-5 deep count as mere touching, and `push` is then left unwritten.
  if (cb.deepest >= -1e-5f) return false;
  // `deepest` is negative inside a collider, so the sign is turned: -0.02 with the normal (0,1,0)
  // gives (0,0.02,0).
  push = Normalized(cb.push) * -cb.deepest;
  return true;
}

}  // namespace engine
