/*
 * Builds scene objects around a component whose kind is a run-time ComponentType, and strips
 * components by kind. The shorter overloads fill in the type's short name or a null parent and end
 * in the three-argument forms, which create the object through NewObject. CopyComponents clones
 * first, then hands the clone to DestroyComponents.
 */
#include "core/editor/component_builder_utility.h"

#include "engine/object/prefab.h"
#include "engine/object/transform.h"

namespace UniEditor {

namespace {
// Null entries in the list are skipped, and an empty list matches nothing.
bool MatchesAny(const engine::Component& c, const std::vector<const ComponentType*>& types) {
  for (const ComponentType* t : types)
    if (t && t->matches(c)) return true;
  return false;
}
}  // namespace

engine::GameObject& ComponentBuilderUtility::NewObject(const std::string& name, engine::Transform* parent) {
  engine::GameObject& object = parent ? engine::GameObject::Create(name, *parent) : engine::GameObject::Create(name);
  if (parent) {
    // A child starts exactly on its parent: zero offset, identity rotation (w comes first) and
    // unit scale. Without a parent, the pose Create gave is left alone.
    object.transform().SetLocalPosition(engine::Vector3(0));
    object.transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    object.transform().SetLocalScale(engine::Vector3(1));
  }
  return object;
}

void ComponentBuilderUtility::PlaceLike(engine::Transform& target, const engine::Transform& place) {
  // The parent is set first because the local values copied next are relative to it.
  target.SetParent(place.parent(), false);
  target.SetLocalPosition(place.localPosition());
  target.SetLocalRotation(place.localRotation());
  target.SetLocalScale(place.localScale());
}

engine::Component& ComponentBuilderUtility::BuildComponent(const ComponentType& type) {
  return BuildComponent(type, type.shortName, nullptr);
}

engine::Component& ComponentBuilderUtility::BuildComponent(const ComponentType& type, const std::string& name) {
  return BuildComponent(type, name, nullptr);
}

engine::Component& ComponentBuilderUtility::BuildComponent(const ComponentType& type, engine::Component* parent) {
  return BuildComponent(type, type.shortName, parent);
}

engine::Component& ComponentBuilderUtility::BuildComponent(const ComponentType& type, const std::string& name,
                                                           engine::Component* parent) {
  engine::GameObject& object = NewObject(name, parent ? &parent->transform() : nullptr);
  // A new object already has its transform, so a request for the Transform type gets that one back
  // instead of adding a second.
  if (engine::Component* existing = type.get(object)) return *existing;
  return type.add(object);
}

engine::Component& ComponentBuilderUtility::BuildComponentIfDoesntExist(const ComponentType& type) {
  return BuildComponentIfDoesntExist(type, type.shortName, nullptr);
}

engine::Component& ComponentBuilderUtility::BuildComponentIfDoesntExist(const ComponentType& type,
                                                                        const std::string& name) {
  return BuildComponentIfDoesntExist(type, name, nullptr);
}

engine::Component& ComponentBuilderUtility::BuildComponentIfDoesntExist(const ComponentType& type,
                                                                        engine::Component* parent) {
  return BuildComponentIfDoesntExist(type, type.shortName, parent);
}

engine::Component& ComponentBuilderUtility::BuildComponentIfDoesntExist(const ComponentType& type,
                                                                        const std::string& name,
                                                                        engine::Component* parent) {
  // A component found here is returned as it stands; name and parent matter only when one has to
  // be built.
  if (engine::Component* found = type.findActive()) return *found;
  return BuildComponent(type, name, parent);
}

engine::GameObject& ComponentBuilderUtility::CopyComponents(const std::string& name, const engine::GameObject& object,
                                                            const std::vector<const ComponentType*>& componentTypes) {
  engine::GameObject& clone = engine::Instantiate(object);
  clone.SetName(name);
  // Removal is immediate, so the clone is already stripped when the caller receives it.
  DestroyComponents(clone, componentTypes, true, true);
  return clone;
}

void ComponentBuilderUtility::DestroyComponents(engine::GameObject& object,
                                                const std::vector<const ComponentType*>& componentTypes,
                                                bool keepComponentTypes, bool immediateDestruction) {
  // Collected first: removing changes the object's list.
  std::vector<engine::Component*> doomed;
  for (const auto& c : object.components()) {
    if (c->IsDead() || dynamic_cast<const engine::Transform*>(c.get())) continue;
    // The two booleans differ in exactly the cases to remove: keep true with no match, or keep
    // false with a match. With keep true and an empty type list, every live component except the
    // transform is therefore collected.
    if (keepComponentTypes != MatchesAny(*c, componentTypes)) doomed.push_back(c.get());
  }
  for (engine::Component* c : doomed) {
    if (immediateDestruction)
      engine::DestroyImmediate(c);
    else
      engine::Destroy(c);
  }
}

}  // namespace UniEditor
