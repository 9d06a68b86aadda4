#pragma once
// Templates as recipes. A Prefab is a named function that builds an object
// with its tuning values; Instantiate runs it. An object remembers the recipe
// it came from, so cloning a template object in the scene runs the recipe
// again: the clone gets the template's tuning values and its own parts,
// never runtime state copied from the template.

#include <functional>
#include <memory>
#include <string>

#include "engine/math/math.h"
#include "engine/object/game_object.h"

namespace engine {

struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;  // adds components and children to a fresh object
};
using PrefabPtr = std::shared_ptr<const Prefab>;

PrefabPtr MakePrefab(std::string name, std::function<void(GameObject&)> build);

// The object is named after the recipe; Instantiate adds "(Clone)" as the game code expects.
GameObject& Build(const PrefabPtr& prefab, Transform* parent = nullptr);

GameObject& Instantiate(const PrefabPtr& prefab, Transform* parent = nullptr);
GameObject& Instantiate(const PrefabPtr& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Clones keep the original's active flag, layer, tag and local pose.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// The clone's component that corresponds to `original`.
template <class T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
  const auto siblings = original.gameObject().template GetComponents<T>();
  size_t index = 0;
  while (index < siblings.size() && siblings[index] != &original) ++index;
  GameObject& clone = Instantiate(original.gameObject(), parent);
  auto found = clone.template GetComponents<T>();
  return index < found.size() ? *found[index] : clone.template AddComponent<T>();
}
template <class T>
T& Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  T& clone = Instantiate(original, parent);
  clone.transform().SetPositionAndRotation(position, rotation);
  return clone;
}

}  // namespace engine
