#pragma once
// A skeleton: bones in a tree, each placed in its parent's frame, all
// pointing the model's way in the rest pose (rest rotations are identity, so
// a key frame's angles read as turns of the limb from standing straight).
// A pose is the bones' turns away from rest, plus an offset of the root
// (the hips' height in a jump or a slide).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace engine {

struct Bone {
  std::string name;
  int parent = -1;  // an earlier bone, or -1 for the root
  Vector3 localPosition{0};
};

class Skeleton {
 public:
  // A parent must come before its children; a bad parent makes the bone a root (logged).
  int AddBone(std::string name, int parent, const Vector3& localPosition);
  int AddBone(std::string name, std::string_view parent, const Vector3& localPosition);
  // -1 when missing.
  int FindBone(std::string_view name) const;
  int boneCount() const { return static_cast<int>(bones_.size()); }
  const Bone& bone(int index) const { return bones_[static_cast<size_t>(index)]; }
  const std::vector<Bone>& bones() const { return bones_; }
  // Each bone's rest place in the model's space, and the inverse of it (the
  // bindpose a skinned mesh made in the rest pose takes).
  const std::vector<Vector3>& restPositions() const { return rest_; }
  std::vector<Matrix4x4> Bindposes() const;

 private:
  std::vector<Bone> bones_;
  std::vector<Vector3> rest_;
};

using SkeletonPtr = std::shared_ptr<const Skeleton>;

struct Pose {
  std::vector<Quaternion> rotations;  // per bone, in its parent's frame
  std::vector<uint8_t> written;       // per bone: a clip set it (layers above the first replace only these)
  Vector3 rootOffset{0};
  bool rootWritten = false;

  void Reset(int boneCount);
  int boneCount() const { return static_cast<int>(rotations.size()); }
};

// `into` becomes `into` carried `weight` of the way to `to` (turns by normalised
// lerp along the shorter way, the root offset linearly). Bones written in
// neither stay at rest.
void BlendPose(Pose& into, const Pose& to, float weight);
// The bones `over` wrote replace those of `into`.
void OverlayPose(Pose& into, const Pose& over);

// Each bone's matrix in the model's space for this pose.
void ComputeBoneMatrices(const Skeleton& skeleton, const Pose& pose, std::vector<Matrix4x4>& out);
// Bone matrices times each bone's bindpose: what a skinned mesh renderer takes.
void ComputeSkinMatrices(const Skeleton& skeleton, std::span<const Matrix4x4> boneMatrices,
                         std::vector<Matrix4x4>& out);

}  // namespace engine
