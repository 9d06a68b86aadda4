#pragma once
// The 3D physics world of one engine World: it owns the Bullet world, takes
// over transforms before each step, steps with the fixed step (one sub-step,
// deterministic), moves the transforms of simulated bodies after it, and then
// delivers trigger and collision events.
//
// Events are found after the step by comparing the touching collider pairs
// with the previous step's. A trigger pair needs a body or the capsule mover on
// one side and is tested for overlap at the poses after the step; a solid pair
// needs a dynamic body and counts while its contacts are within 0.01. Events
// are delivered in a fixed order: trigger events, then collision events; within
// each, exits, then enters, then stays; within each of those, by pair (the
// registration order of the two colliders). Each goes to every live component
// of the two colliders' objects (and of their bodies' objects when those
// differ), first the pair's older collider's side, then the newer one's.
// Disabled components receive them too, so a component can switch itself on in
// response.
//
// When a collider leaves the world (disabled, deactivated or destroyed) its
// pairs end at once: the collider's own side hears nothing more, the other
// side gets its Exit right away (after the current callback when this happens
// during event delivery). No callback ever sees a collider that has left the
// world, other than as the `other` of such an Exit. A world being destroyed
// tells no one.
//
// Sleeping pairs stay touching without Stay events. Layers are the colliders'
// own, for contacts (a body's part on another object keeps its object's layer)
// as for queries.
//
// Transforms moved between steps reach the physics world at the next step (or
// SyncTransforms); shape settings (sizes, trigger flag, enabling) at once.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/world.h"
#include "engine/physics3d/physics_types.h"

class btDiscreteDynamicsWorld;
class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btCollisionObject;
class btCollisionShape;
class btConvexShape;
class btTransform;
struct btCollisionObjectWrapper;

namespace engine {

class Collider;
class Rigidbody;
class Joint;
class CharacterController;

// A query shape in world space.
struct QueryShape {
  enum class Kind { Sphere, Box, Capsule };
  Kind kind = Kind::Sphere;
  Vector3 center{0};          // sphere and box
  float radius = 0;           // sphere and capsule
  Vector3 halfExtents{0};     // box
  Quaternion rotation{1, 0, 0, 0};  // box
  Vector3 point0{0}, point1{0};     // capsule: the centres of its two end spheres

  static QueryShape Sphere(const Vector3& center, float radius);
  static QueryShape Box(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation);
  static QueryShape Capsule(const Vector3& point0, const Vector3& point1, float radius);
};

class PhysicsWorld3D final : public Subsystem {
 public:
  PhysicsWorld3D();
  ~PhysicsWorld3D() override;
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

  // The current engine World's physics world (created on first use).
  static PhysicsWorld3D& Current();

  int order() const override { return 100; }
  void FixedStep(float dt) override;

  const Vector3& gravity() const { return gravity_; }
  void SetGravity(const Vector3& g) { gravity_ = g; }
  bool autoSimulation() const { return autoSimulation_; }
  void SetAutoSimulation(bool on) { autoSimulation_ = on; }
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

  // The symmetric layer collision matrix (contacts and triggers only; queries use masks).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const {
    return a >= 0 && a < 32 && b >= 0 && b < 32 && ((collisionMasks_[static_cast<size_t>(a)] >> b) & 1u);
  }

  // One step by hand: take over transforms, step, move transforms, deliver events.
  void Simulate(float step);
  // Takes over every transform moved since the last step, so queries see it now.
  void SyncTransforms();

  // Queries. A layer mask selects the colliders' own layers; triggers count per `triggers`.
  // Casts do not report a collider that contains their start; overlaps do. A miss empties `hit`.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers, RaycastHit* hit);
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  bool ShapeCast(const QueryShape& shape, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
  std::vector<RaycastHit> ShapeCastAll(const QueryShape& shape, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
  // Colliders overlapping the shape, in registration order.
  std::vector<Collider*> Overlap(const QueryShape& shape, int layerMask, QueryTriggerInteraction triggers);
  bool Check(const QueryShape& shape, int layerMask, QueryTriggerInteraction triggers);

  int bodyCount() const;
  int colliderCount() const;
  btDiscreteDynamicsWorld& bullet() { return *world_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  friend class CharacterController;
  struct PairFilter;
  struct Callbacks;
  struct QueryRule;
  struct RayCallback;
  struct SweepCallback;
  struct OverlapCallback;

  using StoredContact = detail::ContactSample;
  struct PairState {
    uint64_t key = 0;
    Collider* a = nullptr;  // the older registration
    Collider* b = nullptr;
    bool trigger = false;
    bool asleep = false;
    uint32_t contactBegin = 0, contactCount = 0;
    Vector3 impulseOnA{0};
    Vector3 relativeVelocityForA{0};  // b's velocity minus a's
  };
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
  struct PendingEvent {
    EventKind kind;
    Collider* a;
    Collider* b;
    uint32_t genA, genB;
    bool onlyA;  // the pair ended because b left the world: only a hears its Exit
    uint32_t contactBegin, contactCount;
    Vector3 impulseOnA, relativeVelocityForA;
  };
  // A capsule sweep hit for the mover.
  struct SweepHit {
    float distance = 0;
    Vector3 point{0}, normal{0};
    Collider* collider = nullptr;
  };

  // --- registration (physics_world.cpp) ---
  void AddCollider(Collider& c);
  // Without `notify` the pairs end silently (a collider torn down without being disabled).
  void RemoveCollider(Collider& c, bool notify = true);
  void RebuildCollider(Collider& c);  // shape parameters, trigger flag or scale changed
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodySettingsChanged(Rigidbody& rb, bool readd);
  void TeleportBody(Rigidbody& rb, const Vector3& position, const Quaternion& rotation);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  void DestroyConstraint(Joint& j);

  Rigidbody* FindBody(const Collider& c) const;
  void Attach(Collider& c, Rigidbody* rb);
  void Detach(Collider& c);
  void BuildShape(Collider& c);
  void RebuildBodyShape(Rigidbody& rb);
  void ApplyBodySettings(Rigidbody& rb);
  void AddBodyToBullet(Rigidbody& rb);
  void RemoveBodyFromBullet(Rigidbody& rb);
  void AdoptColliders(Rigidbody& rb);
  void RefreshProxy(btCollisionObject& o);
  void CompactLists();
  static void ComputeLocalPose(Collider& c, const Rigidbody& rb);
  static Matrix4x4 RelativeChain(const Collider& c, const Rigidbody& rb);
  static void ColliderPoseFromTransform(const Collider& c, Vector3& position, Quaternion& rotation);
  void ShapeWorldPose(const Collider& c, Vector3& position, Quaternion& rotation) const;
  bool ContainsPoint(const Collider& c, const Vector3& point) const;
  static Collider* ColliderOfPart(const btCollisionObject* o, int index);
  static Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w);
  bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b) const;

  // --- the step (physics_step.cpp) ---
  void SyncToBullet();
  void SyncBody(Rigidbody& rb);
  static void RecordPose(Rigidbody& rb);
  static bool PoseChanged(const Rigidbody& rb);
  void SyncOwnCollider(Collider& c);
  void UpdateAttachedTriggers(Rigidbody& rb);
  void BuildJoints(float dt);
  void ApplyVelocities(float dt);
  void WriteBack();
  void CheckBrokenJoints();

  // --- events (contact_events.cpp) ---
  void CollectPairs();
  void QueueEvents();
  void DeliverEvents();
  void Deliver(const PendingEvent& e);
  void DeliverSide(const PendingEvent& e, bool sideA);
  void EndPairsOf(Collider& c, bool notify);
  bool StillIn(const Collider* c, uint32_t generation) const;
  bool StillOverlapping(const Collider& a, const Collider& b);

  // --- mover support (queries.cpp) ---
  bool SweepMover(const CharacterController& cc, const btConvexShape& shape, const Vector3& from, const Vector3& to,
                  SweepHit& hit);
  // Deepest penetration of the mover's capsule at `position`: push direction times depth.
  bool MoverPenetration(const CharacterController& cc, const btConvexShape& shape, const Vector3& position,
                        Vector3& push);
  void SyncColliderNow(Collider& c);
  float QueryLength(const Vector3& origin, float maxDistance) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;

  Vector3 gravity_{0, -9.81f, 0};
  bool autoSimulation_ = true;
  bool queriesHitTriggers_ = true;
  std::array<uint32_t, 32> collisionMasks_;
  bool refreshAllProxies_ = false;

  std::vector<Collider*> colliders_;  // registration order; null gaps until compacted
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  std::vector<Collider*> orphans_;
  std::vector<Rigidbody*> writeOrder_;  // parents before children
  std::vector<Rigidbody*> written_;
  bool writeOrderDirty_ = true;
  bool listsHaveGaps_ = false;
  int colliderCount_ = 0, bodyCount_ = 0;
  uint32_t nextColliderId_ = 0, nextBodyId_ = 0;

  bool stepping_ = false;
  bool delivering_ = false;
  std::vector<PairState> established_, current_;
  std::vector<StoredContact> contacts_;
  std::vector<PendingEvent> events_;
  std::vector<std::vector<Component*>> recipients_;  // one list per nesting depth
  std::vector<Collision> collisions_;
  size_t recipientDepth_ = 0;
};

}  // namespace engine
