#pragma once
// Position, rotation and scale of an object, relative to its parent.

#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/object/component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform();
  ~Transform() override;

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  // Degrees in [0, 360).
  Vector3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
  Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  // The world scale, exact for axis-aligned parents.
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }
  void SetForward(const Vector3& f) { SetRotation(LookRotation(f)); }
  void SetUp(const Vector3& u) { SetRotation(FromToRotation(Vec3::up, u)); }
  void SetRight(const Vector3& r) { SetRotation(FromToRotation(Vec3::right, r)); }

  Transform* parent() const { return parent_; }
  // Reparent; with worldPositionStays the world pose is kept, else the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A direct child by name, or a path "a/b/c" below this transform.
  Transform* Find(std::string_view nameOrPath) const;
  bool IsChildOf(const Transform& ancestor) const;
  void DetachChildren();

  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
  Vector3 TransformVector(const Vector3& v) const;
  Vector3 InverseTransformVector(const Vector3& v) const;

  void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vec3::up);
  void LookAt(const Transform& target, const Vector3& worldUp = Vec3::up) { LookAt(target.position(), worldUp); }
  void Translate(const Vector3& translation, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angle);

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  // Where the object is drawn. A body that smooths its motion between physics steps
  // (engine/physics/body_smoothing.h) sets, once a frame, a drawn pose for the pose
  // the object has then; drawing and cameras that follow read it, while every rule
  // reads the simulated pose above. It is kept as the small rigid offset between the
  // two, so a move made later in the frame is drawn moved, carrying that offset, and
  // children are drawn carried by their nearest ancestor's offset.
  void SetDrawnPose(const Vector3& position, const Quaternion& rotation);
  void ClearDrawnPose();
  Matrix4x4 drawnLocalToWorldMatrix() const;
  Vector3 drawnPosition() const { return Vector3(drawnLocalToWorldMatrix()[3]); }

  // Set whenever this transform or an ancestor moves; cleared by whoever watches it.
  bool hasChanged = true;
  // Grows with every move of any transform, so a watcher (a physics world) can skip its checks while nothing moved.
  static uint64_t moveCount() { return moveCount_; }
  // Grows with every change of a parent or a sibling order, which moves nothing but changes drawing order.
  static uint64_t hierarchyCount() { return hierarchyCount_; }

 private:
  friend class World;
  friend class GameObject;
  void MarkDirty();
  static inline uint64_t moveCount_ = 0;
  static inline uint64_t hierarchyCount_ = 0;
  void RemoveChild(Transform* child);

  // The drawn pose as a rigid correction applied to the simulated world matrix.
  Matrix4x4 drawnCorrection_{1};
  bool hasDrawnPose_ = false;
  // Transforms holding a drawn pose: with none, drawing reads the plain matrix at no cost.
  static inline int drawnPoses_ = 0;

  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 localToWorld_{1};
  mutable bool dirty_ = true;
};

}  // namespace engine
