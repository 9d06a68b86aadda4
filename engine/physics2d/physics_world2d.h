#pragma once
// The 2D physics world of one engine world: its Box2D world, the settings
// (gravity, collision matrix, query switches), transform syncing, the step,
// the contact events delivered after it, and the queries.
//
// Contact events: after every step the touching collider pairs are compared
// with the previous step's: new pairs enter, kept pairs stay, missing pairs
// exit, by the rules shared with 3D (engine/physics/contact_pairs.h: their
// order, trigger/solid switches, and a collider leaving the world, whose
// partners get their Exit at once, after the current callback when this
// happens during delivery; its own queued events are dropped). Each event goes
// to every component of both objects (and of their bodies' objects when those
// differ), enabled or not, the older collider's side first.
//
// Layers out of range read as layer 0 (engine/physics/layer_matrix.h).

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/world.h"
#include "engine/object/object.h"
#include "engine/physics/contact_pairs.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/query_filter.h"
#include "engine/physics2d/collision2d.h"

class b2World;
class b2Body;
class b2Fixture;
class b2Contact;

namespace engine {

class Collider2D;
class Rigidbody2D;
struct ShapeFrame2D;

// A query's hit; a miss is an empty hit, which reads false.
struct RaycastHit2D {
  Vector2 point{0};
  Vector2 normal{0};
  Vector2 centroid{0};
  float distance = 0;
  float fraction = 0;  // of the cast's length
  Ref<Collider2D> collider;
  Ref<Rigidbody2D> rigidbody;
  Ref<Transform> transform;
  // False for a miss, and once the collider hit is destroyed.
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld2D final : public Subsystem {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  // The current world's 2D physics, created on first use (by colliders, bodies and setters).
  static PhysicsWorld2D& Current();
  // The current world's 2D physics if it has been made, else null: getters and
  // queries read through this, so reading never builds a physics world.
  static PhysicsWorld2D* Find();
  static constexpr float kDefaultGravityY = -9.81f;

  int order() const override { return 200; }
  void FixedStep(float dt) override;

  // One step of `dt` seconds with its events; refused (false) from inside a contact callback.
  bool Simulate(float dt);
  // Brings bodies and static colliders to their objects' current poses and
  // attaches colliders enabled since. Steps and (with autoSyncTransforms) queries do it themselves.
  void SyncTransforms();

  // --- settings ---
  Vector2 gravity() const;
  void SetGravity(Vector2 gravity);
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const { return matrix_.Ignored(layerA, layerB); }
  const LayerMatrix& layerMatrix() const { return matrix_; }
  bool autoSimulation = true;
  bool queriesHitTriggers = true;
  // A ray that starts inside a collider hits it at distance 0.
  bool queriesStartInColliders = true;
  bool autoSyncTransforms = true;
  int velocityIterations = 8;
  int positionIterations = 3;

  // --- queries (engine/physics/query_filter.h; colliders sorted by depth, nearest
  // the camera first, then creation order) ---
  Ref<Collider2D> OverlapPoint(Vector2 point, const QueryFilter& filter = {});
  std::vector<Ref<Collider2D>> OverlapPointAll(Vector2 point, const QueryFilter& filter = {});
  Ref<Collider2D> OverlapCircle(Vector2 center, float radius, const QueryFilter& filter = {});
  std::vector<Ref<Collider2D>> OverlapCircleAll(Vector2 center, float radius, const QueryFilter& filter = {});
  // The nearest hit within `distance` (infinite allowed) along `direction`.
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, const QueryFilter& filter = {});
  // Every collider hit, nearest first, one hit per collider.
  std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                       const QueryFilter& filter = {});

  // --- inspection ---
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  int staticColliderCount() const { return static_cast<int>(lone_.size()); }
  uint64_t stepCount() const { return stepCount_; }
  bool dispatching() const { return dispatching_; }
  b2World& box2d() { return *world_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class Collision2D;
  class Filter;
  class Sink;
  struct RayCaster;

  using TrackedPair = ContactPair<Collider2D>;
  // What a touching pair holds for one step besides its colliders (ContactPair::data indexes these).
  struct PairRecord {
    uint32_t touchOffset = 0, touchCount = 0;
    uint32_t pointCount = 0;  // contact points over its touches
    Vector2 relativeVelocity{0};  // b's velocity minus a's
  };
  enum class EventKind : uint8_t { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    bool trigger;
    bool cancelled;
    bool sampled;  // contact points read out (done on first use, or before contacts can go away)
    bool onlyA;    // the pair ended because b left the world: only a hears its Exit
    uint8_t heard;  // sides whose delivery has begun: 1 for a, 2 for b
    Collider2D* a;
    Collider2D* b;
    Vector2 relativeVelocity;  // b's velocity minus a's
    uint32_t touchOffset, touchCount;
    uint32_t pointCount;  // what contactCount reads until the points are sampled
    uint32_t sampleOffset, sampleCount;
  };
  struct Touch {
    uint64_t serialA, serialB;
    Collider2D* a;
    Collider2D* b;
    b2Contact* contact;
    uint32_t order;  // place in the solver's contact list
    bool flipped;    // the contact's fixture A belongs to b
    bool trigger;
    uint8_t pointCount;
  };

  // registration (components call these from OnEnable / OnDisable)
  void AddCollider(Collider2D& c);
  // Without `notify` the pairs end silently (a collider torn down without being disabled).
  void RemoveCollider(Collider2D& c, bool notify = true);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void RebuildCollider(Collider2D& c);
  void ProcessPending();
  void Attach(Collider2D& c);
  void Detach(Collider2D& c);
  void Pend(Collider2D& c);
  void UpdateMass(Rigidbody2D& rb);
  void Refilter(Collider2D& c);
  Rigidbody2D* FindBody(const Collider2D& c) const;
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
  void CreateFixtures(Collider2D& c, b2Body* body, const ShapeFrame2D& frame);
  bool ShapeOutdated(const Collider2D& c) const;
  void SyncPoses();
  void CheckLayers();
  void BeforeStep(float dt);
  void AfterStep();
  void WriteBack(Rigidbody2D& rb);

  // contact events
  void CollectEvents();
  void Queue(const ContactChange<Collider2D>& change);
  void Dispatch();
  void Deliver(size_t index, bool sideA);
  void Prefetch(size_t index) const;
  static uint8_t MessageBit(EventKind kind, bool trigger);
  // The components of `go` that may hear `message`, into `out`; false when none.
  static bool Listeners(GameObject& go, uint8_t message, std::vector<Component*>& out);
  void Sample(Event& e);
  int ContactCount(const Event& e) const;
  // Box2D frees contacts when shapes or bodies change; queued events read theirs out first.
  void BeforeContactsChange();
  void ForgetCollider(const Collider2D& c, bool notify);
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  bool IsTouchingLayers(const Collider2D& c, int layerMask) const;

  bool Accepts(const Collider2D& c, const QueryFilter& filter) const;
  void OverlapPointAll(Vector2 point, const QueryFilter& filter, std::vector<Collider2D*>& out);
  void OverlapCircleAll(Vector2 center, float radius, const QueryFilter& filter, std::vector<Collider2D*>& out);
  void SortByDepth(std::vector<Collider2D*>& colliders) const;
  void Prepare();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Filter> filter_;
  LayerMatrix matrix_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> lone_;     // colliders on a static body of their own
  std::vector<Collider2D*> pending_;  // enabled colliders waiting to attach
  uint64_t nextSerial_ = 1;
  uint64_t syncedMoveCount_ = ~0ull;
  uint64_t checkedLayerChanges_ = ~0ull;
  uint64_t stepCount_ = 0;
  int nestedBodies_ = 0;  // bodies below another body's object: the write-back may move them
  float stepDt_ = 0;

  ContactPairTracker<Collider2D> tracker_;
  std::vector<TrackedPair> now_;
  std::vector<PairRecord> records_;
  std::vector<ContactChange<Collider2D>> changes_;
  std::vector<Touch> touches_;
  std::vector<Event> events_;
  std::vector<detail::ContactSample2D> samples_;
  std::vector<Component*> receivers_;
  bool dispatching_ = false;
  bool allSampled_ = false;
  bool stepping_ = false;
};

}  // namespace engine
