#pragma once
// The base of every 3D collider. A collider without a Rigidbody on its object
// or an ancestor is static; with one, it becomes part of that body. Triggers
// report overlaps instead of colliding.

#include <cstdint>
#include <memory>

#include "engine/math/math.h"
#include "engine/object/component.h"
#include "engine/physics3d/physics_types.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsScene3D;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  // The body this collider is part of (its own object's or the nearest ancestor's), or null.
  Rigidbody* attachedRigidbody() const { return body_; }

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  const PhysicMaterial& material() const { return material_; }
  void SetMaterial(const PhysicMaterial& material);
  const PhysicMaterial& sharedMaterial() const { return material_; }
  void SetSharedMaterial(const PhysicMaterial& material) { SetMaterial(material); }

  // The world-space box around the collider as the physics world holds it
  // (poses are taken over at each step); an empty box while the collider is not in a world.
  Bounds bounds() const;
  // The point of the collider closest to `position`; `position` itself when it lies inside.
  Vector3 ClosestPoint(const Vector3& position) const;
  // A ray against this collider alone; a ray starting inside it misses (an empty hit).
  RaycastHit Raycast(const Ray& ray, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider();
  // A copy has the settings; its shape and place in the world are its own.
  Collider(const Collider& other);

  // The shape in world units (`scale` is the absolute world scale), centred on its own origin.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
  // Where the shape's origin sits in the object's local space.
  virtual Vector3 shapeCenter() const { return Vec3::zero; }
  // Point tests in the shape's frame (world units, relative to the shape origin) for an absolute scale.
  virtual bool ContainsShapePoint(const Vector3& p, const Vector3& scale) const = 0;
  virtual Vector3 ClosestShapePoint(const Vector3& p, const Vector3& scale) const = 0;
  // Whether the collider may become part of a body's compound shape.
  virtual bool canJoinBody() const { return true; }
  // The capsule mover keeps its shape upright whatever the object's rotation.
  virtual bool keepsUpright() const { return false; }

  // Setters of shape parameters call this so the world rebuilds the shape.
  void ShapeChanged();
  // A shape parameter's setter: only a new value rebuilds the shape.
  template <class T>
  void SetShapeParameter(T& field, const T& value) {
    if (field == value) return;
    field = value;
    ShapeChanged();
  }
  PhysicsScene3D* physicsWorld() const { return world_; }

 private:
  friend class PhysicsScene3D;
  friend class CharacterController;

  bool isTrigger_ = false;
  bool isMover_ = false;  // set by CharacterController
  PhysicMaterial material_;

  // State owned by the physics world while the collider is registered.
  PhysicsScene3D* world_ = nullptr;
  uint32_t id_ = 0;          // registration order: the stable order of events
  uint32_t generation_ = 0;  // changes at every registration and removal
  size_t slot_ = 0;
  Rigidbody* body_ = nullptr;
  int part_ = -1;  // child index in the body's compound shape, -1 when not a solid part
  bool orphaned_ = false;  // its body went away; attached anew at the next step
  bool inWorld() const { return object_ != nullptr || part_ >= 0; }
  // The shape's world pose and absolute scale: the physics world's when in it, else the transform's.
  void CurrentPose(Vector3& position, Quaternion& rotation, Vector3& scale) const;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object: static, trigger or mover
  Vector3 shapeScale_{1};
  Vector3 localPosition_{0};  // pose relative to the body, for parts and attached triggers
  Quaternion localRotation_{1, 0, 0, 0};
  Matrix4x4 syncedMatrix_{0};    // the transform matrix the world last took over
  Matrix4x4 syncedRelative_{0};  // for parts on child objects: local chain up to the body
  Transform* syncedParent_ = nullptr;
  int syncedLayer_ = 0;
};

}  // namespace engine
