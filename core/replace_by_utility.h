#pragma once
// Replacing scene objects by clones of a model, in place.

#include <vector>

#include "engine/object/game_object.h"

namespace ReplaceBy {

class ReplaceByUtility {
 public:
  // The clone takes the replaced object's name, active state, parent, sibling
  // index, local position and rotation; its local scale is the model's with
  // scaleOverride, else the replaced object's. The replaced object is
  // destroyed at once. Null when either object is missing.
  static engine::GameObject* ReplaceBy(engine::GameObject* toReplace, const engine::GameObject* model,
                                       bool scaleOverride);
  // Every listed object; each replacement is appended to `created` when given.
  static void ReplaceBy(const std::vector<engine::GameObject*>* toReplace, const engine::GameObject* model,
                        std::vector<engine::GameObject*>* created, bool scaleOverride);
};

}  // namespace ReplaceBy
