#pragma once
// The base of every 2D collider: the shape's place on its object, trigger
// flag, material, the body it belongs to, and point tests.

#include <cstdint>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;
class ShapeSink2D;
struct ShapeFrame2D;

struct PhysicsMaterial2D {
  float friction = 0.4f;
  float bounciness = 0.0f;  // 0 keeps no speed after an impact, 1 keeps all of it
};

// A collider joins the body of the nearest Rigidbody2D on its object or an
// ancestor; without one it is static. Its shape follows the object's scale.
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // Shift of the shape in the object's local space, before scale.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  PhysicsMaterial2D sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicsMaterial2D& material);
  float friction() const { return material_.friction; }
  float bounciness() const { return material_.bounciness; }
  // Mass per unit area; used only by bodies with useAutoMass.
  float density() const { return density_; }
  void SetDensity(float density);

  // The body this collider moves with; null while static or outside the world.
  Rigidbody2D* attachedRigidbody() const;
  // True when the world point lies in the shape (as of the last transform sync).
  bool OverlapPoint(Vector2 point) const;
  // Touching as of the last physics step (triggers count).
  bool IsTouching(const Collider2D& other) const;
  bool IsTouchingLayers(int layerMask = ~0) const;
  // World bounds of the shape; zero-sized at the object's position while it is not in the world.
  Bounds bounds() const;
  // How many convex pieces, circles or edges the shape was built from.
  int shapeCount() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  // A copy has the settings; its fixtures and place in the world are its own.
  Collider2D(const Collider2D& o)
      : Component(o), isTrigger_(o.isTrigger_), offset_(o.offset_), material_(o.material_), density_(o.density_) {}
  // Emits the shape's pieces through `frame` into `sink`.
  virtual void BuildShapes(const ShapeFrame2D& frame, ShapeSink2D& sink) const = 0;
  // Rebuilds the shape after a property change.
  void ShapeChanged();

 private:
  friend class PhysicsWorld2D;

  bool isTrigger_ = false;
  Vector2 offset_{0};
  PhysicsMaterial2D material_;
  float density_ = 1.0f;

  // World bookkeeping, owned by PhysicsWorld2D.
  PhysicsWorld2D* world_ = nullptr;  // set between OnEnable and OnDisable
  uint64_t serial_ = 0;              // creation order in the world: the order of its events
  bool pending_ = false;             // enabled, waiting to be attached
  Rigidbody2D* body_ = nullptr;      // attached to this body...
  b2Body* ownBody_ = nullptr;        // ...or to a static body of its own
  std::vector<b2Fixture*> fixtures_;
  size_t listIndex_ = 0;             // place in the body's or the world's list
  Transform* builtParent_ = nullptr;
  Vector3 syncedPosition_{0};        // the own static body's object when last synced
  Quaternion syncedRotation_{1, 0, 0, 0};
  Vector2 builtScale_{1};
  Vector2 builtRelPosition_{0};
  float builtRelAngle_ = 0;
  int builtLayer_ = 0;
};

}  // namespace engine
