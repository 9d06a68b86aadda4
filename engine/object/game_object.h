#pragma once
// A scene object: a transform, a name, tag, layer and active flag, and the
// components it owns.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/object.h"

namespace engine {

class Component;
class Transform;
class GameObject;
struct Prefab;

namespace detail {
// The object a component is being constructed for, so that a component's
// constructor may already reach gameObject() and transform().
GameObject*& ConstructingOwner();

template <class T>
std::unique_ptr<Component> CopyComponentAs(const Component& c) {
  if constexpr (std::is_copy_constructible_v<T>)
    return std::make_unique<T>(static_cast<const T&>(c));
  else
    return nullptr;
}
// The calls for concrete type T (defined in engine/object/component.h).
template <class T>
const ComponentCalls* CallsOf();
}  // namespace detail

class GameObject final : public Object {
 public:
  // A new active root object in the active scene.
  static GameObject& Create(std::string name = "GameObject");
  // A new child of `parent`, at its origin.
  static GameObject& Create(std::string name, Transform& parent);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // Grows with every layer change of any object on this thread, so a watcher
  // (a physics world) looks at layers only after one changed.
  static uint64_t layerChanges() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  // The scene the object belongs to (its root's); kept objects belong to none of the loaded ones.
  int sceneHandle() const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    GameObject*& owner = detail::ConstructingOwner();
    GameObject* previous = owner;
    owner = this;
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    owner = previous;
    T& ref = *component;
    SetCalls(ref, detail::CallsOf<T>());
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // By type name: the full dotted name ("UniPool.Pool") or the name alone ("Pool"); null when none.
  Component* GetComponentByTypeName(std::string_view typeName) const;

  // Calls OnMessage on every component of this object; true if one answered.
  bool SendMessage(std::string_view name);
  template <class Arg>
  bool SendMessage(std::string_view name, Arg&& arg);
  // The same on this object and all its descendants.
  void BroadcastMessage(std::string_view name);

  // The recipe this object was built from, if any (see Instantiate).
  const std::shared_ptr<const Prefab>& recipe() const { return recipe_; }
  void SetRecipe(std::shared_ptr<const Prefab> recipe) { recipe_ = std::move(recipe); }

  // Active objects only, as the game code expects. A name with '/' is a path from a root.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // Pre-order: this object, then each child's subtree in sibling order.
  template <class F>
  void VisitDepthFirst(F&& f) const;

  GameObject* Parent() const;
  int ChildCount() const;
  GameObject* ChildAt(int index) const;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class PhysicsWorld2D;
  friend GameObject& CloneHierarchy(const GameObject& original, Transform* parent);
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  static void SetCalls(Component& c, const detail::ComponentCalls* calls);
  bool DispatchMessage(std::string_view name, const void* arg);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline thread_local uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  // For the 2D world's contact messages (Component's bits of the same name):
  // those none of the components hears, so the object is passed by, cleared
  // by a component added; and the components that may hear the message
  // `listeners2DFor_`, in order (0: to be rebuilt, after a component was
  // added or removed or found not to hear it).
  uint8_t unheard2D_ = 0;
  uint8_t listeners2DFor_ = 0;
  int sceneHandle_ = 0;  // meaningful on roots
  size_t ownerIndex_ = 0;  // place in the world's list of objects
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Component*> listeners2D_;
  std::shared_ptr<const Prefab> recipe_;
};

// Destroy at the end of the frame (or after `delay` seconds of scaled time).
void Destroy(Object* object, float delay = 0.0f);
inline void Destroy(Object& object, float delay = 0.0f) { Destroy(&object, delay); }
// Destroy now: callbacks run and handles read null at once.
void DestroyImmediate(Object* object);
// Keep a root object (or the root of this object) across scene loads.
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine

#include "engine/object/component.h"
#include "engine/object/transform.h"

namespace engine {


template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (T* t = detail::CastComponent<T>(c.get(), c->typeIndex()); t && !c->IsDead()) return t;
  return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (T* t = detail::CastComponent<T>(c.get(), c->typeIndex()); t && !c->IsDead()) out.push_back(t);
  return out;
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitDepthFirst([&](const GameObject& go) {
    if (found || (!includeInactive && !go.activeInHierarchy())) return;
    found = go.GetComponent<T>();
  });
  return found;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitDepthFirst([&](const GameObject& go) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (T* t : go.GetComponents<T>()) out.push_back(t);
  });
  return out;
}
template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->Parent())
    if (T* t = go->GetComponent<T>()) return t;
  return nullptr;
}

template <class F>
void GameObject::VisitDepthFirst(F&& f) const {
  f(*this);
  for (int i = 0, n = ChildCount(); i < n; ++i) ChildAt(i)->VisitDepthFirst(f);
}

template <class Arg>
bool GameObject::SendMessage(std::string_view name, Arg&& arg) {
  MessageArg value(std::forward<Arg>(arg));
  return DispatchMessage(name, &value);
}

}  // namespace engine
