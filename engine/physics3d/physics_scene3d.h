#pragma once
// The inside of the 3D physics world (engine/physics3d only): the Bullet world,
// registration of bodies, colliders and joints, the step, events and queries.
// The rules the game code sees are documented on PhysicsWorld3D.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/world.h"
#include "engine/physics/contact_pairs.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/query_filter.h"
#include "engine/physics3d/physics_types.h"
#include "engine/physics3d/physics_world.h"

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

class PhysicsScene3D final {
 public:
  PhysicsScene3D();
  ~PhysicsScene3D();
  PhysicsScene3D(const PhysicsScene3D&) = delete;
  PhysicsScene3D& operator=(const PhysicsScene3D&) = delete;

  // The current engine World's physics (its PhysicsWorld3D made on first use).
  static PhysicsScene3D& Current();

  // Contact manifolds and collision algorithms kept ready in pools; more come from the heap.
  static constexpr int kContactPoolSize = 256;

  void FixedStep(float dt);

  const Vector3& gravity() const { return gravity_; }
  void SetGravity(const Vector3& g) { gravity_ = g; }
  bool autoSimulation() const { return autoSimulation_; }
  void SetAutoSimulation(bool on) { autoSimulation_ = on; }
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void SetQueriesHitTriggers(bool on) { queriesHitTriggers_ = on; }

  void IgnoreLayerCollision(int a, int b, bool ignore);
  const LayerMatrix& layerMatrix() const { return matrix_; }
  bool LayersCollide(int a, int b) const { return matrix_.Collides(a, b); }

  void Simulate(float step);
  void SyncTransforms();

  RaycastHit Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     const QueryFilter& filter);
  RaycastHit ShapeCast(const QueryShape& shape, const Vector3& direction, float maxDistance, const QueryFilter& filter);
  std::vector<RaycastHit> ShapeCastAll(const QueryShape& shape, const Vector3& direction, float maxDistance,
                                       const QueryFilter& filter);
  std::vector<Ref<Collider>> Overlap(const QueryShape& shape, const QueryFilter& filter);
  bool Check(const QueryShape& shape, const QueryFilter& filter);

  int bodyCount() const { return bodyCount_; }
  int colliderCount() const { return colliderCount_; }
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
  // What a touching pair holds for one step besides its colliders (ContactPair::data indexes these).
  struct PairRecord {
    uint32_t contactBegin = 0, contactCount = 0;
    Vector3 impulseOnA{0};
    Vector3 relativeVelocityForA{0};  // b's velocity minus a's
  };
  using TrackedPair = ContactPair<Collider>;
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
  struct PendingEvent {
    EventKind kind;
    Collider* a;
    Collider* b;
    uint32_t genA, genB;
    bool onlyA;  // the pair ended because b left the world: only a hears its Exit
    uint32_t contactBegin, contactCount;
    Vector3 impulseOnA, relativeVelocityForA;
    uint8_t heard = 0;  // sides whose delivery has begun: 1 for a, 2 for b
  };
  // A capsule sweep hit for the mover.
  struct SweepHit {
    float distance = 0;
    Vector3 point{0}, normal{0};
    Collider* collider = nullptr;
  };

  // --- registration (physics_scene3d.cpp) ---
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
  PendingEvent ToEvent(const ContactChange<Collider>& change) const;
  void DeliverEvents();
  void Deliver(size_t index);
  void DeliverSide(const PendingEvent& e, bool sideA);
  void EndPairsOf(Collider& c, bool notify);
  bool StillIn(const Collider* c, uint32_t generation) const;
  bool StillOverlapping(const Collider& a, const Collider& b);

  // --- queries and mover support (queries.cpp) ---
  QueryRule RuleFor(const QueryFilter& filter) const;
  std::vector<Collider*> Overlapping(const QueryShape& shape, const QueryFilter& filter);
  bool SweepMover(const CharacterController& cc, const btConvexShape& shape, const Vector3& from, const Vector3& to,
                  SweepHit& hit);
  // Deepest penetration of the mover's capsule at `position`: push direction times depth.
  bool MoverPenetration(const CharacterController& cc, const btConvexShape& shape, const Vector3& position,
                        Vector3& push);
  void SyncColliderNow(Collider& c);
  float QueryLength(const Vector3& origin, float maxDistance) const;
  // The casts' shared run: `direction` made unit and the reach found, the ray or the shape
  // swept, and the callback (every hit when `all`, else the nearest) handed to `read`
  // with the direction and the reach. Nothing to cast (no direction, no distance, no
  // colliders) reads nothing. The shape's sweep skips the colliders it starts in.
  template <class Read>
  void CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter, bool all,
               Read&& read);
  template <class Read>
  void CastShape(const QueryShape& shape, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                 bool all, Read&& read);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<PairFilter> filter_;

  Vector3 gravity_ = kDefaultGravity3D;
  bool autoSimulation_ = true;
  bool queriesHitTriggers_ = true;
  LayerMatrix matrix_;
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
  size_t delivered_ = 0;  // events before this index are done
  ContactPairTracker<Collider> tracker_;
  std::vector<TrackedPair> current_;
  std::vector<PairRecord> records_;
  std::vector<ContactChange<Collider>> changes_;
  std::vector<StoredContact> contacts_;
  std::vector<PendingEvent> events_;
  std::vector<std::vector<Component*>> recipients_;  // one list per nesting depth
  std::vector<Collision> collisions_;
  size_t recipientDepth_ = 0;
};

}  // namespace engine
