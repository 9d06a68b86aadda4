/*
 * Builds a bone hierarchy, mixes poses for it and turns a pose into the matrices for drawing.
 * Poses start from Reset, are combined by BlendPose or OverlayPose, then go through
 * ComputeBoneMatrices, whose result feeds ComputeSkinMatrices. Everything leans on one order: a
 * parent's index is lower than its children's, which AddBone enforces, so single forward passes
 * suffice.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log/log.h"

namespace engine {

int Skeleton::AddBone(std::string name, int parent, const Vector3& localPosition) {
  if (parent >= static_cast<int>(bones_.size()) || parent < -1) {
    Log::Error("Skeleton: bone \"" + name + "\" names parent " + std::to_string(parent) +
               ", which is not an earlier bone; it becomes a root");
    parent = -1;
  }
  bones_.push_back({std::move(name), parent, localPosition});
  // Rest rotations are identity, so rest places simply add up: a parent at (0, 1, 0) and a local
  // (0, 0.5, 0) give (0, 1.5, 0).
  rest_.push_back(parent < 0 ? localPosition : rest_[static_cast<size_t>(parent)] + localPosition);
  return static_cast<int>(bones_.size()) - 1;
}

int Skeleton::AddBone(std::string name, std::string_view parent, const Vector3& localPosition) {
  const int p = FindBone(parent);
  if (p < 0) Log::Error("Skeleton: parent \"" + std::string(parent) + "\" of bone \"" + name + "\" is missing");
  // A missing parent arrives as -1, which the other overload accepts as a root without a second
  // message.
  return AddBone(std::move(name), p, localPosition);
}

// With duplicate names the earliest bone is found.
int Skeleton::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones_.size(); ++i)
    if (bones_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<Matrix4x4> Skeleton::Bindposes() const {
  std::vector<Matrix4x4> out;
  for (const Vector3& p : rest_) out.push_back(glm::translate(Matrix4x4(1.0f), -p));
  return out;
}

void Pose::Reset(int boneCount) {
  rotations.assign(static_cast<size_t>(boneCount), IdentityQuaternion());
  written.assign(static_cast<size_t>(boneCount), 0);
  rootOffset = Vector3(0);
  rootWritten = false;
}

static Quaternion Nlerp(const Quaternion& a, Quaternion b, float w) {
  // q and -q are the same rotation; flipping one when the dot product is negative takes the
  // shorter way round.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(Quaternion(a.w + (b.w - a.w) * w, a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w,
                                   a.z + (b.z - a.z) * w));
}

// Both poses need a written entry for every rotation, which Reset provides. Bones beyond the
// shorter pose are left alone.
void BlendPose(Pose& into, const Pose& to, float weight) {
  const size_t n = std::min(into.rotations.size(), to.rotations.size());
  for (size_t i = 0; i < n; ++i) {
    // If only one side wrote the bone, the other side's stored rotation still takes part. After
    // Reset that is identity, so the bone fades to or from rest.
    if (!into.written[i] && !to.written[i]) continue;
    into.rotations[i] = Nlerp(into.rotations[i], to.rotations[i], weight);
    into.written[i] = 1;
  }
  if (into.rootWritten || to.rootWritten) {
    into.rootOffset += (to.rootOffset - into.rootOffset) * weight;
    into.rootWritten = true;
  }
}

void OverlayPose(Pose& into, const Pose& over) {
  const size_t n = std::min(into.rotations.size(), over.rotations.size());
  for (size_t i = 0; i < n; ++i) {
    if (!over.written[i]) continue;
    into.rotations[i] = over.rotations[i];
    into.written[i] = 1;
  }
  if (over.rootWritten) {
    into.rootOffset = over.rootOffset;
    into.rootWritten = true;
  }
}

void ComputeBoneMatrices(const Skeleton& skeleton, const Pose& pose, std::vector<Matrix4x4>& out) {
  const auto& bones = skeleton.bones();
  out.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const Bone& b = bones[i];
    // Bones the pose does not cover stay at rest.
    const Quaternion q = i < pose.rotations.size() ? pose.rotations[i] : IdentityQuaternion();
    Vector3 at = b.localPosition;
    // Every bone without a parent gets the offset, and its descendants inherit it through the
    // parent's matrix.
    if (b.parent < 0) at += pose.rootOffset;
    Matrix4x4 local = glm::mat4_cast(q);
    local[3] = Vector4(at, 1.0f);
    // The parent's matrix is already final here, because its index is lower.
    out[i] = b.parent < 0 ? local : out[static_cast<size_t>(b.parent)] * local;
  }
}

void ComputeSkinMatrices(const Skeleton& skeleton, std::span<const Matrix4x4> boneMatrices,
                         std::vector<Matrix4x4>& out) {
  // The bindpose of a bone with no rest turn only moves it back from its rest place.
  const auto& rest = skeleton.restPositions();
  const size_t n = std::min(rest.size(), boneMatrices.size());
  out.resize(n);
  for (size_t i = 0; i < n; ++i) {
    out[i] = boneMatrices[i];
    // Multiplying by a pure translation changes only the last column, so a full matrix product is
    // avoided. The w of 0 applies just the bone's turn to -rest. In the rest pose that column
    // holds rest itself, so it cancels to zero and the skin matrix is identity.
    out[i][3] += boneMatrices[i] * Vector4(-rest[i], 0.0f);
  }
}

}  // namespace engine
