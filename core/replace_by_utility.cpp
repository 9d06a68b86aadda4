/*
 * Swaps scene objects for clones of a model. The list form runs the single form on each entry and
 * collects the clones it returns.
 */
#include "core/replace_by_utility.h"

#include "engine/object/prefab.h"
#include "engine/object/transform.h"

namespace ReplaceBy {

engine::GameObject* ReplaceByUtility::ReplaceBy(engine::GameObject* toReplace, const engine::GameObject* model,
                                                bool scaleOverride) {
  if (!engine::IsAlive(toReplace) || !engine::IsAlive(model)) return nullptr;
  engine::GameObject& clone = engine::Instantiate(*model);
  engine::Transform& from = toReplace->transform();
  engine::Transform& to = clone.transform();
  clone.SetName(toReplace->name());
  to.SetParent(from.parent(), false);
  // The index counts among the parent's children, so the parent has to be set first.
  to.SetSiblingIndex(from.GetSiblingIndex());
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  // With an object scaled 2 and a model scaled 1, scaleOverride gives 1, otherwise 2.
  to.SetLocalScale(scaleOverride ? model->transform().localScale() : from.localScale());
  clone.SetActive(toReplace->activeSelf());
  // Comes last because name, placement and active state are all read from this object.
  engine::DestroyImmediate(toReplace);
  return &clone;
}

void ReplaceByUtility::ReplaceBy(const std::vector<engine::GameObject*>* toReplace, const engine::GameObject* model,
                                 std::vector<engine::GameObject*>* created, bool scaleOverride) {
  if (!toReplace || toReplace->empty() || !engine::IsAlive(model)) return;
  // Copied: the caller's list may be the created list.
  const std::vector<engine::GameObject*> targets = *toReplace;
  for (engine::GameObject* target : targets) {
    engine::GameObject* replacement = ReplaceBy(target, model, scaleOverride);
    // A missing entry yields null and adds nothing, so fewer objects may be appended than were
    // listed.
    if (created && replacement) created->push_back(replacement);
  }
}

}  // namespace ReplaceBy
