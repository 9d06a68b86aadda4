#pragma once
// Templates as recipes. A Prefab is a named function that builds an object
// with its tuning values; Instantiate(prefab) runs it. Instantiate(object)
// copies the object as it stands instead (engine/object/clone.h): values set on
// a template after it was built are in every copy; routines, pending invokes
// and contacts are not.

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
// Copies of the object and its children, "(Clone)" added to the root's name. Without a
// parent the copy takes the original's world pose; with one, its local pose.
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
