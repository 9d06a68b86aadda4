/*
 * Turns recipes and existing objects into new scene objects. Recipes go through RunRecipe and
 * existing objects through Clone. The public builders open a ConstructionScope on the current
 * world first, so creation, the recipe's own code and the final pose all happen inside it.
 */
#include "engine/object/prefab.h"

#include "engine/object/clone.h"
#include "engine/object/world.h"

namespace engine {

PrefabPtr MakePrefab(std::string name, std::function<void(GameObject&)> build) {
  return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build)});
}

// A null prefab, or one with an empty build function, yields a bare object. The recipe is recorded
// before build runs, so build code can already read it from the object.
static GameObject& RunRecipe(const PrefabPtr& prefab, std::string name, Transform* parent) {
  GameObject& go = World::Current().CreateObject(std::move(name), parent);
  go.SetRecipe(prefab);
  if (prefab && prefab->build) prefab->build(go);
  return go;
}

GameObject& Build(const PrefabPtr& prefab, Transform* parent) {
  World::ConstructionScope scope(World::Current());
  return RunRecipe(prefab, prefab ? prefab->name : "GameObject", parent);
}

GameObject& Instantiate(const PrefabPtr& prefab, Transform* parent) {
  World::ConstructionScope scope(World::Current());
  return RunRecipe(prefab, (prefab ? prefab->name : std::string("GameObject")) + "(Clone)", parent);
}

GameObject& Instantiate(const PrefabPtr& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  World::ConstructionScope scope(World::Current());
  GameObject& go = RunRecipe(prefab, (prefab ? prefab->name : std::string("GameObject")) + "(Clone)", parent);
  // Applied after build, so this pose replaces whatever the recipe gave the root.
  go.transform().SetPositionAndRotation(position, rotation);
  return go;
}

static GameObject& Clone(const GameObject& original, Transform* parent) {
  GameObject& go = CloneHierarchy(original, parent);
  go.SetName(original.name() + "(Clone)");
  return go;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  World::ConstructionScope scope(World::Current());
  GameObject& go = Clone(original, parent);
  if (parent) {
    // Under an unrotated, unscaled parent at x = 10, an original with local x = 2 puts its copy at
    // world x = 12.
    go.transform().SetLocalPosition(original.transform().localPosition());
    go.transform().SetLocalRotation(original.transform().localRotation());
  } else {
    go.transform().SetPositionAndRotation(original.transform().position(), original.transform().rotation());
  }
  return go;
}

GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  World::ConstructionScope scope(World::Current());
  GameObject& go = Clone(original, parent);
  go.transform().SetPositionAndRotation(position, rotation);
  return go;
}

}  // namespace engine
