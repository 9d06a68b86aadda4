// The animator's skeletal output: each layer's state (and the state it fades
// to) sampled into a pose, blended by the fade's progress, layers above the
// first replacing the bones they animate; then the skin matrices for the
// renderer.

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

// Resets everything sized by the bone count and makes the next EvaluatePose look for a renderer
// again. An explicit skin target therefore has to be set after the skeleton, or the search
// replaces it.
void Animator::SetSkeleton(SkeletonPtr skeleton) {
  skeleton_ = std::move(skeleton);
  const int bones = skeleton_ ? skeleton_->boneCount() : 0;
  pose_.Reset(bones);
  boneMatrices_.clear();
  skinMatrices_.clear();
  skinTargetSearched_ = false;
}

void Animator::SetSkinTarget(SkinnedMeshRenderer* renderer) {
  skinTarget_ = Ref<Component>(renderer);
  // Marks the search as done so that EvaluatePose keeps the given renderer.
  skinTargetSearched_ = true;
}

// Reads any parameter as a float: ints are converted, bools and triggers give 1 or 0, and an
// unknown name or missing controller gives 0.
float Animator::ParameterValue(std::string_view name) const {
  if (!controller_) return 0;
  const int i = controller_->FindParameter(name);
  if (i < 0 || static_cast<size_t>(i) >= parameters_.size()) return 0;
  const auto type = controller_->parameters()[static_cast<size_t>(i)].type;
  const Parameter& p = parameters_[static_cast<size_t>(i)];
  if (type == AnimatorControllerParameterType::Float) return p.f;
  if (type == AnimatorControllerParameterType::Int) return static_cast<float>(p.i);
  return p.b ? 1.0f : 0.0f;
}

float Animator::StateLength(const AnimatorState& s) const {
  // A state's own clip takes precedence over its blend tree, as it does in SampleState.
  if (!s.motion && s.blendTree) return s.blendTree->Length(ParameterValue(s.blendTree->parameter));
  return s.length();
}

// Seconds into a clip at a state's normalised time: wrapped for a loop, held at the ends otherwise.
static float ClipSeconds(const AnimationClip& clip, float normalizedTime) {
  const float len = clip.EffectiveLength();
  const float t = normalizedTime * len;
  if (!clip.loop) return Clamp(t, 0.0f, len);
  const float r = Repeat(t, len);
  return r >= len ? 0.0f : r;
}

// The output is reset first, so a state with nothing to sample leaves the reset pose. Needs a
// skeleton.
void Animator::SampleState(const AnimatorState* s, float normalizedTime, Pose& out) {
  out.Reset(skeleton_->boneCount());
  if (!s) return;
  if (s->motion) {
    if (s->motion->HasPose()) s->motion->SamplePose(ClipSeconds(*s->motion, normalizedTime), out);
    return;
  }
  if (!s->blendTree) return;
  const BlendTree& tree = *s->blendTree;
  const BlendTree::Mix mix = tree.Weights(ParameterValue(tree.parameter));
  for (int k = 0; k < mix.count; ++k) {
    const AnimationClip* clip = tree.children[static_cast<size_t>(mix.child[k])].motion.get();
    if (!clip) continue;
    if (k == 0) {
      // Each child is sampled at the same normalised time, so clips of different lengths stay in
      // phase.
      clip->SamplePose(ClipSeconds(*clip, normalizedTime), out);
      continue;
    }
    treePose_.Reset(skeleton_->boneCount());
    clip->SamplePose(ClipSeconds(*clip, normalizedTime), treePose_);
    // The second child's share of the pair: weights 0.75 and 0.25 blend a quarter of the way
    // towards it.
    BlendPose(out, treePose_, mix.weight[1] / (mix.weight[0] + mix.weight[1]));
  }
}

void Animator::EvaluatePose() {
  const int bones = skeleton_->boneCount();
  pose_.Reset(bones);
  for (size_t li = 0; li < layers_.size(); ++li) {
    const Layer& L = layers_[li];
    if (!L.current) continue;
    SampleState(L.current, L.currentTime, layerPose_);
    if (L.inTransition && L.next) {
      SampleState(L.next, L.nextTime, nextPose_);
      const float w = L.transitionDuration > 0 ? std::min(1.0f, L.transitionElapsed / L.transitionDuration) : 1.0f;
      BlendPose(layerPose_, nextPose_, w);
    }
    if (li == 0)
      std::swap(pose_, layerPose_);
    else
      OverlayPose(pose_, layerPose_);
  }
  ComputeBoneMatrices(*skeleton_, pose_, boneMatrices_);
  if (!skinTargetSearched_) {
    // Set before searching, so a hierarchy without a renderer is searched once and not at every
    // evaluation.
    skinTargetSearched_ = true;
    skinTarget_ = Ref<Component>(GetComponentInChildren<SkinnedMeshRenderer>(true));
  }
  if (auto* renderer = static_cast<SkinnedMeshRenderer*>(skinTarget_.get())) {
    ComputeSkinMatrices(*skeleton_, boneMatrices_, skinMatrices_);
    renderer->SetSkinMatrices(skinMatrices_);
  }
}

}  // namespace engine
