#pragma once
// Building scene objects with a component, finding or building one, and
// copying or stripping objects by component kind. The name of a built object
// defaults to the component type's short name ("UniTime").

#include <string>
#include <vector>

#include "core/editor/component_type.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace UniEditor {

class ComponentBuilderUtility {
 public:
  // A new object called `name`; with a parent, a child of the parent's
  // transform at local position zero, identity rotation and scale one.
  // Returns its component of the type, added when it has none.
  static engine::Component& BuildComponent(const ComponentType& type);
  static engine::Component& BuildComponent(const ComponentType& type, const std::string& name);
  static engine::Component& BuildComponent(const ComponentType& type, engine::Component* parent);
  static engine::Component& BuildComponent(const ComponentType& type, const std::string& name,
                                           engine::Component* parent);

  // An active component of the type anywhere in the loaded scenes, else a built one.
  static engine::Component& BuildComponentIfDoesntExist(const ComponentType& type);
  static engine::Component& BuildComponentIfDoesntExist(const ComponentType& type, const std::string& name);
  static engine::Component& BuildComponentIfDoesntExist(const ComponentType& type, engine::Component* parent);
  static engine::Component& BuildComponentIfDoesntExist(const ComponentType& type, const std::string& name,
                                                        engine::Component* parent);

  template <class T>
  static T& BuildComponent() {
    return BuildUnder<T>(ShortName<T>(), nullptr);
  }
  template <class T>
  static T& BuildComponent(const std::string& name) {
    return BuildUnder<T>(name, nullptr);
  }
  template <class T>
  static T& BuildComponent(engine::GameObject* parent) {
    return BuildComponent<T>(ShortName<T>(), parent);
  }
  template <class T>
  static T& BuildComponent(engine::Component* parent) {
    return BuildComponent<T>(ShortName<T>(), parent);
  }
  template <class T>
  static T& BuildComponent(const std::string& name, engine::GameObject* parent) {
    return BuildUnder<T>(name, parent ? &parent->transform() : nullptr);
  }
  template <class T>
  static T& BuildComponent(const std::string& name, engine::Component* parent) {
    return BuildUnder<T>(name, parent ? &parent->transform() : nullptr);
  }

  template <class T>
  static T& BuildComponentIfDoesntExist() {
    return BuildComponentIfDoesntExist<T>(ShortName<T>(), static_cast<engine::Component*>(nullptr));
  }
  template <class T>
  static T& BuildComponentIfDoesntExist(const std::string& name) {
    return BuildComponentIfDoesntExist<T>(name, static_cast<engine::Component*>(nullptr));
  }
  template <class T>
  static T& BuildComponentIfDoesntExist(engine::GameObject* parent) {
    return BuildComponentIfDoesntExist<T>(ShortName<T>(), parent);
  }
  template <class T>
  static T& BuildComponentIfDoesntExist(engine::Component* parent) {
    return BuildComponentIfDoesntExist<T>(ShortName<T>(), parent);
  }
  template <class T>
  static T& BuildComponentIfDoesntExist(const std::string& name, engine::GameObject* parent) {
    if (T* found = engine::FindObjectOfType<T>()) return *found;
    return BuildComponent<T>(name, parent);
  }
  template <class T>
  static T& BuildComponentIfDoesntExist(const std::string& name, engine::Component* parent) {
    if (T* found = engine::FindObjectOfType<T>()) return *found;
    return BuildComponent<T>(name, parent);
  }

  // BuildComponent<T>(), then placed under `place`'s parent with its local pose.
  template <class T>
  static T& BuildAtSamePlace(engine::Component& place) {
    T& built = BuildComponent<T>();
    PlaceLike(built.transform(), place.transform());
    return built;
  }

  // Null for no object; else the object's T, added when missing.
  template <class T>
  static T* GetOrAddComponent(engine::GameObject* object) {
    if (!object) return nullptr;
    if (T* found = object->GetComponent<T>()) return found;
    return &object->AddComponent<T>();
  }
  template <class T>
  static T* GetOrAddComponent(engine::Component* component) {
    return component ? GetOrAddComponent<T>(&component->gameObject()) : nullptr;
  }

  // A clone of the object with its children, called `name`, keeping on its
  // root only the transform and components of the given types (or subtypes).
  static engine::GameObject& CopyComponents(const std::string& name, const engine::GameObject& object,
                                            const std::vector<const ComponentType*>& componentTypes);
  template <class T>
  static engine::GameObject& CopyComponents(const std::string& name, const engine::GameObject& object) {
    return CopyComponents(name, object, {&TypeOf<T>()});
  }

  // Removes, from the object itself (not its children), the components that
  // match the types when keepComponentTypes is false, or those that do not
  // when it is true; the transform always stays. Immediate or at frame end.
  static void DestroyComponents(engine::GameObject& object, const std::vector<const ComponentType*>& componentTypes,
                                bool keepComponentTypes, bool immediateDestruction);

 private:
  template <class T>
  static std::string ShortName() {
    return TypeOf<T>().shortName;
  }
  template <class T>
  static T& BuildUnder(const std::string& name, engine::Transform* parent) {
    engine::GameObject& object = NewObject(name, parent);
    if (T* existing = object.GetComponent<T>()) return *existing;
    return object.AddComponent<T>();
  }
  static engine::GameObject& NewObject(const std::string& name, engine::Transform* parent);
  static void PlaceLike(engine::Transform& target, const engine::Transform& place);
};

}  // namespace UniEditor
