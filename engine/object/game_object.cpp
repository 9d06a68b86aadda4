/*
 * Holds an object's components and answers lookups by type name, path, name and tag. Creation,
 * activation and destruction are forwarded to the World, while Attach is where a finished
 * component gets its type index, its owner and its registration. Searches walk the world's roots
 * depth first and skip dead roots and inactive objects.
 */
#include "engine/object/game_object.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/log/log.h"
#include "engine/object/world.h"

namespace engine {

// Returned by reference so that callers can save, set and restore the slot around a construction.
GameObject*& detail::ConstructingOwner() {
  static thread_local GameObject* owner = nullptr;
  return owner;
}

// The first type seen gets 0 + 1 = 1, the next 2, which keeps 0 free for unrecorded types. A known
// type keeps its number, as try_emplace then inserts nothing. The table is shared by all threads,
// hence the lock.
uint32_t detail::ComponentTypeIndex(const std::type_info& type) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, uint32_t> indices;
  std::lock_guard lock(mutex);
  auto [it, added] = indices.try_emplace(type, static_cast<uint32_t>(indices.size() + 1));
  return it->second;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return World::Current().CreateObject(std::move(name), nullptr); }

GameObject& GameObject::Create(std::string name, Transform& parent) {
  return World::Current().CreateObject(std::move(name), &parent);
}

void GameObject::SetActive(bool active) { World::Current().SetActive(*this, active); }

// Read from the root, so a child's own sceneHandle_ has no effect and reparenting can change the
// answer.
int GameObject::sceneHandle() const { return transform_->root().gameObject().sceneHandle_; }

GameObject* GameObject::Parent() const {
  Transform* p = transform_ ? transform_->parent() : nullptr;
  return p ? &p->gameObject() : nullptr;
}

int GameObject::ChildCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildAt(int index) const {
  Transform* t = transform_->GetChild(index);
  return t ? &t->gameObject() : nullptr;
}

void GameObject::SetCalls(Component& c, const detail::ComponentCalls* calls) { c.calls_ = calls; }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The index is taken here because typeid inside Component's constructor would name only the base
  // class.
  c.typeIndex_ = detail::ComponentTypeIndex(typeid(c));
  // The newcomer may hear messages the earlier components did not, so what was learned about 2D
  // listeners is dropped.
  unheard2D_ = 0;
  listeners2DFor_ = 0;
  components_.push_back(std::move(component));
  if (!transform_) transform_ = dynamic_cast<Transform*>(&c);
  // Registration comes last, when the component is owned, typed and reachable through its object.
  World::Current().Register(c);
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_) {
    if (c->IsDead()) continue;
    const std::string full = c->TypeName();
    if (full == typeName) return c.get();
    // The search for the last dot starts at the first '<', so dots in template arguments do not
    // count: "Game.Pool<Game.Item>" is cut at 4 and matches "Pool<Game.Item>". With no '<' it
    // starts from the end.
    const size_t dot = full.rfind('.', full.find('<'));
    if (dot != std::string::npos && std::string_view(full).substr(dot + 1) == typeName) return c.get();
  }
  return nullptr;
}

bool GameObject::DispatchMessage(std::string_view name, const void* arg) {
  static const MessageArg none;
  const MessageArg& value = arg ? *static_cast<const MessageArg*>(arg) : none;
  bool answered = false;
  // Components added by a handler are not called this time.
  const size_t count = components_.size();
  // Handlers may change the list, so it is indexed and its size tested again each time. An answer
  // does not stop the loop; later components are called too.
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->IsDead() && c->OnMessage(name, value)) answered = true;
  }
  return answered;
}

bool GameObject::SendMessage(std::string_view name) { return DispatchMessage(name, nullptr); }

void GameObject::BroadcastMessage(std::string_view name) {
  // Targets are gathered as handles first, so handlers can alter the hierarchy without disturbing
  // the walk. Active state is tested just before each send.
  std::vector<Ref<GameObject>> targets;
  VisitDepthFirst([&](const GameObject& g) { targets.emplace_back(const_cast<GameObject*>(&g)); });
  for (auto& t : targets)
    if (t && t->activeInHierarchy()) t->SendMessage(name);
}

// "/Level/Door/Handle" loses its leading slash, looks for roots named "Level" and asks each for
// "Door/Handle". Root names may repeat: one that is inactive or lacks the path does not end the
// search.
static GameObject* FindByPath(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (GameObject* root : World::Current().AllRoots()) {
    if (root->IsDead() || root->name() != rootName) continue;
    if (slash == std::string_view::npos) {
      if (root->activeInHierarchy()) return root;
      continue;
    }
    if (Transform* t = root->transform().Find(path.substr(slash + 1)); t && t->gameObject().activeInHierarchy())
      return &t->gameObject();
  }
  return nullptr;
}

// A slash makes the argument a path, so an object with a slash in its own name is not found by
// that name. Otherwise the first active match wins; the visit cannot be cut short, so !found
// guards it until its root is done.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.find('/') != std::string_view::npos) return FindByPath(nameOrPath);
  GameObject* found = nullptr;
  for (GameObject* root : World::Current().AllRoots()) {
    if (root->IsDead()) continue;
    root->VisitDepthFirst([&](const GameObject& g) {
      if (!found && g.activeInHierarchy() && g.name() == nameOrPath) found = const_cast<GameObject*>(&g);
    });
    if (found) break;
  }
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : World::Current().AllRoots()) {
    if (root->IsDead()) continue;
    root->VisitDepthFirst([&](const GameObject& g) {
      if (g.activeInHierarchy() && g.CompareTag(tag)) out.push_back(const_cast<GameObject*>(&g));
    });
  }
  return out;
}

// With no current world the call does nothing, unlike the functions above that go through
// World::Current().
void Destroy(Object* object, float delay) {
  if (World* w = World::CurrentOrNull()) w->Destroy(object, delay);
}

void DestroyImmediate(Object* object) {
  if (World* w = World::CurrentOrNull()) w->DestroyImmediate(object);
}

void DontDestroyOnLoad(GameObject& object) { World::Current().Keep(object); }

}  // namespace engine
