#pragma once
// A component type as a value, for the operations that take kinds of
// components at run time (copy an object keeping some kinds, strip kinds).
//
//   UniEditor::TypeOf<engine::Transform>(), UniEditor::TypeOf<Ball>()

#include <functional>
#include <string>

#include "core/type_name.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"

namespace UniEditor {

struct ComponentType {
  std::string fullName;   // "Ns.Type"
  std::string shortName;  // "Type"
  // The object's first component of this type (or a subtype); null when none.
  std::function<engine::Component*(const engine::GameObject&)> get;
  std::function<engine::Component&(engine::GameObject&)> add;
  // Whether the component is of this type or derives from it.
  std::function<bool(const engine::Component&)> matches;
  // An active component of this type anywhere in the loaded scenes.
  std::function<engine::Component*()> findActive;
};

template <class T>
const ComponentType& TypeOf() {
  static const ComponentType type{
      core::FullTypeName<T>(),
      core::ShortTypeName<T>(),
      [](const engine::GameObject& go) -> engine::Component* { return go.GetComponent<T>(); },
      [](engine::GameObject& go) -> engine::Component& { return go.AddComponent<T>(); },
      [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
      []() -> engine::Component* { return engine::FindObjectOfType<T>(); },
  };
  return type;
}

}  // namespace UniEditor
