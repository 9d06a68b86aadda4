#include "engine/object/prefab.h"

#include "engine/log/log.h"
#include "engine/object/world.h"

namespace engine {

PrefabPtr MakePrefab(std::string name, std::function<void(GameObject&)> build) {
  return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build)});
}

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
  go.transform().SetPositionAndRotation(position, rotation);
  return go;
}

static GameObject& Clone(const GameObject& original, Transform* parent) {
  GameObject* go;
  if (original.recipe()) {
    go = &RunRecipe(original.recipe(), original.name() + "(Clone)", parent);
  } else {
    // Without a recipe only the structure can be copied; children with recipes are rebuilt.
    if (original.components().size() > 1)
      Log::Warning("Instantiate: '" + original.name() + "' has no recipe; its components are not cloned");
    go = &World::Current().CreateObject(original.name() + "(Clone)", parent);
    for (Transform* child : original.transform().children()) {
      GameObject& c = Clone(child->gameObject(), &go->transform());
      c.SetName(child->gameObject().name());
      c.transform().SetLocalPosition(child->localPosition());
      c.transform().SetLocalRotation(child->localRotation());
      c.transform().SetLocalScale(child->localScale());
    }
  }
  go->SetLayer(original.layer());
  go->SetTag(original.tag());
  go->transform().SetLocalScale(original.transform().localScale());
  if (!original.activeSelf()) go->SetActive(false);
  return *go;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  World::ConstructionScope scope(World::Current());
  GameObject& go = Clone(original, parent);
  if (parent) {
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
