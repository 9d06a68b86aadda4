#pragma once
// A one-dimensional blend tree: clips placed at thresholds along a float
// parameter. The two clips either side of the value mix by how near it is to
// each; below the first and above the last, that clip plays alone. Children
// play in step: the tree's normalised time is every child's.
//
//   auto tree = std::make_shared<BlendTree>("SpeedMultiplier");
//   tree->Add(0.5f, jog).Add(1.0f, run).Add(1.6f, sprint);
//   controller->AddState("Run").blendTree = tree;

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

struct BlendTreeChild {
  float threshold = 0;
  AnimationClipPtr motion;
};

struct BlendTree {
  explicit BlendTree(std::string parameterName = {}) : parameter(std::move(parameterName)) {}

  std::string parameter;  // a float (or int) parameter of the controller
  std::vector<BlendTreeChild> children;  // kept in threshold order

  BlendTree& Add(float threshold, AnimationClipPtr motion);

  struct Mix {
    int count = 0;  // 0 for a tree without children
    int child[2] = {0, 0};
    float weight[2] = {0, 0};
  };
  Mix Weights(float value) const;
  // One loop's seconds at this value: the children's lengths by their weights.
  float Length(float value) const;
  bool loop() const { return !children.empty() && children.front().motion && children.front().motion->loop; }
};

using BlendTreePtr = std::shared_ptr<const BlendTree>;

}  // namespace engine
