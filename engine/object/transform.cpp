/*
 * Stores position, rotation and scale relative to the parent and derives world values from the
 * parent chain. Setters write the local values and then call MarkDirty, which invalidates the
 * whole subtree; localToWorldMatrix rebuilds on the next read, bringing the ancestors up to date
 * first. World-space setters convert through the parent before storing. A transform without a
 * parent is listed by the world instead of in a children_ list, so reparenting and reordering work
 * on one or the other.
 */
#include "engine/object/transform.h"

#include <algorithm>

#include "engine/object/world.h"

namespace engine {

Transform::Transform() { isTransform_ = true; }

// Gives back this transform's share of drawnPoses_; otherwise the count would never return to zero
// and the shortcut in drawnLocalToWorldMatrix would be lost.
Transform::~Transform() { ClearDrawnPose(); }

// Goes down even through transforms that are already dirty: a watcher may have cleared hasChanged
// without the matrix being read, so the flag has to be set again.
void Transform::MarkDirty() {
  ++moveCount_;
  dirty_ = true;
  hasChanged = true;
  for (Transform* c : children_) c->MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // 5, a local x of 1 becomes 7.
    Matrix4x4 local = glm::translate(Matrix4x4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(Matrix4x4(1), localScale_);
    localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    dirty_ = false;
  }
  return localToWorld_;
}

void Transform::SetDrawnPose(const Vector3& position, const Quaternion& rotation) {
  const Matrix4x4 simulated = glm::translate(Matrix4x4(1), this->position()) * glm::mat4_cast(this->rotation());
  const Matrix4x4 drawn = glm::translate(Matrix4x4(1), position) * glm::mat4_cast(glm::normalize(rotation));
  // Correction times simulated gives drawn. With the body simulated at x = 3 and drawn at 2.8, the
  // offset is -0.2, so a later move to 4 is drawn at 3.8. Scale is left out of both matrices,
  // which keeps the correction rigid; the object's scale still comes from localToWorldMatrix.
  drawnCorrection_ = drawn * glm::inverse(simulated);
  // Counted once per transform, however often the pose is replaced, to match the single decrement
  // in ClearDrawnPose.
  if (!hasDrawnPose_) {
    hasDrawnPose_ = true;
    ++drawnPoses_;
  }
}

void Transform::ClearDrawnPose() {
  if (!hasDrawnPose_) return;
  hasDrawnPose_ = false;
  --drawnPoses_;
}

Matrix4x4 Transform::drawnLocalToWorldMatrix() const {
  if (drawnPoses_ == 0) return localToWorldMatrix();
  // The search starts at this transform and stops at the first holder, so corrections of higher
  // ancestors are not added on top.
  for (const Transform* t = this; t; t = t->parent_)
    if (t->hasDrawnPose_) return t->drawnCorrection_ * localToWorldMatrix();
  return localToWorldMatrix();
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

// Multiplies the quaternions up the chain instead of reading the matrix, so scale has no influence
// on the result.
Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

// Stores both values before one MarkDirty, so the subtree is walked once, not twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
  MarkDirty();
}

// The fourth component decides whether translation counts: 1 for points here, 0 for vectors below,
// which are only rotated and scaled.
Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(p, 1));
}
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return Vector3(glm::inverse(localToWorldMatrix()) * Vector4(v, 0));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  ++hierarchyCount_;
  // The world pose must be read before the links change, because these getters follow parent_.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  World& world = World::Current();
  if (parent_) {
    parent_->RemoveChild(this);
  } else {
    world.RemoveRoot(&gameObject());
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else {
    // A detached object joins the active scene, whichever scene its former root belonged to.
    world.AddRoot(&gameObject(), world.activeSceneHandle());
  }
  if (worldPositionStays) {
    if (parent_) {
      localPosition_ = parent_->InverseTransformPoint(worldPos);
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
      // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis on which the
      // parent's scale is 0 gets 0 instead of a division by zero.
      const Vector3 ps = parent_->lossyScale();
      localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
  }
  // Needed even when the local values are kept, since the cached matrices still include the old
  // parent.
  MarkDirty();
  world.RefreshActiveState(gameObject());
}

void Transform::RemoveChild(Transform* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it != children_.end()) children_.erase(it);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* siblings = nullptr;
  std::vector<Transform*> roots;
  if (parent_) {
    siblings = &parent_->children_;
  } else {
    for (GameObject* go : World::Current().Roots(gameObject().sceneHandle())) roots.push_back(&go->transform());
    siblings = &roots;
  }
  auto it = std::find(siblings->begin(), siblings->end(), this);
  // A transform missing from its list reports index 0, the same as the first sibling.
  return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

void Transform::SetSiblingIndex(int index) {
  ++hierarchyCount_;
  if (!parent_) {
    World::Current().SetRootSiblingIndex(&gameObject(), index);
    return;
  }
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // Clamped after the erase, so the size is the last valid place: with four children, index 9
  // becomes 3 and the transform ends up last.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Each step takes the first child with a matching name and never backtracks: for "a/b", if the
// first "a" has no "b", a second "a" is not tried. An empty path gives null, and a trailing slash
// is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->children_)
      if (c->gameObject().name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Each SetParent call removes the child from children_, which is what ends the loop.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  const Vector3 dir = worldPosition - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
  // alone.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

// TransformDirection only rotates, so a step of 1 in Self space covers one world unit whatever the
// scale.
void Transform::Translate(const Vector3& t, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(t) : t));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  const Quaternion q = Euler(eulers);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetRotation(rotation() * AngleAxis(angle, axis));
  else
    SetRotation(AngleAxis(angle, axis) * rotation());
}

// Turns the offset from the point, so the distance to it is kept: an object at x = 3 turned 180
// degrees about y around x = 1 goes from offset 2 to -2 and lands at x = -1.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  const Quaternion q = AngleAxis(angle, axis);
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

}  // namespace engine
