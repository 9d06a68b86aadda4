#pragma once
// The humanoid figure every character is made of: a skeleton of seventeen
// bones standing on the origin (feet at y = 0, head top at about 1.86, facing
// +z), and a skinned body in two parts: the shirt (sub-mesh 0, drawn in the
// shirt material, whose texture is the shirt's pattern) and the rest (sub-mesh
// 1, vertex colours for skin, hair, trousers and shoes). The meshes are made
// once and shared by every figure of the same look.
//
//   GameObject& model = GameObject::Create("Hero", parent);
//   Animator& animator = model.AddComponent<Animator>(controller);
//   figures::AddBody(model, figures::ShirtMaterial(shirtTexture), 0);
//   animator.SetSkeleton(figures::HumanoidSkeleton());

#include <memory>

#include "engine/anim/skeleton.h"
#include "engine/math/math.h"
#include "engine/object/game_object.h"

namespace engine {
class Material;
class Mesh;
class SkinnedMeshRenderer;
class Texture2D;
}  // namespace engine

namespace figures {

// Bone indices of HumanoidSkeleton(); left is -x.
enum HumanBone : int {
  kHips,
  kSpine,
  kChest,
  kNeck,
  kHead,
  kLeftUpperArm,
  kLeftLowerArm,
  kLeftHand,
  kRightUpperArm,
  kRightLowerArm,
  kRightHand,
  kLeftUpperLeg,
  kLeftLowerLeg,
  kLeftFoot,
  kRightUpperLeg,
  kRightLowerLeg,
  kRightFoot,
  kHumanBoneCount
};

// The figure's height to the top of the head, in its own units.
inline constexpr float kFigureHeight = 1.86f;

engine::SkeletonPtr HumanoidSkeleton();

// Looks by number: skin, hair, trousers and shoes differ (0..3; others wrap).
inline constexpr int kLookCount = 4;
std::shared_ptr<engine::Mesh> HumanoidMesh(int look);

// A material for the shirt part wearing `texture` (null: plain white).
std::shared_ptr<engine::Material> ShirtMaterial(std::shared_ptr<engine::Texture2D> texture);
// The material of the rest of the body: white, so the vertex colours show.
const std::shared_ptr<engine::Material>& BodyMaterial();

// A child "Body" of `owner` at its origin with the figure's skinned renderer,
// the shirt material in slot 0 and the body material in slot 1. An animator on
// `owner` with HumanoidSkeleton() poses it.
engine::SkinnedMeshRenderer& AddBody(engine::GameObject& owner, std::shared_ptr<engine::Material> shirt, int look);

}  // namespace figures
