#pragma once
// Everything that lives in one running game: its objects, the order their
// components are called in, routines, time, scenes and engine subsystems.
// One world is current at a time; tests make a fresh one each.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/routine/scheduler.h"
#include "engine/time/time.h"

namespace engine {

class SceneRegistry;

// A service that joins the frame loop (physics, animation, rendering, ...).
// The engine core knows none of them; they add themselves to the world.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Lower first. Physics 3D uses 100, physics 2D 200.
  virtual int order() const { return 0; }
  // Before the FixedUpdate calls of every physics step.
  virtual void BeforeFixedUpdate() {}
  // After every FixedUpdate of a physics step: step the simulation and deliver its events.
  virtual void FixedStep(float /*dt*/) {}
  // After Update and the routines, before LateUpdate.
  virtual void Animate(float /*dt*/) {}
  // After LateUpdate.
  virtual void Render() {}
  // At the end of the frame, after destruction.
  virtual void EndFrame() {}
};

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  // Destroys every object (with their OnDisable and OnDestroy) and restores the previous world.
  ~World();

  static World& Current();
  static World* CurrentOrNull();
  // True while the destructor takes the objects down (services stay quiet then).
  bool isBeingDestroyed() const { return destroying_; }

  // --- objects ---
  GameObject& CreateObject(std::string name, Transform* parent);
  void Destroy(Object* object, float delay);
  void DestroyImmediate(Object* object);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);
  // Recomputes activeInHierarchy below `object` after it moved or changed, and calls the hooks.
  void RefreshActiveState(GameObject& object);
  void Keep(GameObject& object);

  // Roots in hierarchy order; scene handle -1 holds the objects kept across loads.
  static constexpr int kKeptScene = -1;
  std::vector<GameObject*> Roots(int sceneHandle) const;
  const std::vector<GameObject*>& AllRoots() const { return roots_; }
  void AddRoot(GameObject* object, int sceneHandle);
  void RemoveRoot(GameObject* object);
  void SetRootSiblingIndex(GameObject* object, int index);
  int activeSceneHandle() const { return activeScene_; }
  void SetActiveSceneHandle(int handle) { activeScene_ = handle; }

  // Components created inside a construction scope get their Awake and
  // OnEnable only when the outermost scope closes: all Awakes, then all OnEnables.
  void BeginConstruction();
  void EndConstruction();
  struct ConstructionScope {
    explicit ConstructionScope(World& w) : world(w) { world.BeginConstruction(); }
    ~ConstructionScope() { world.EndConstruction(); }
    World& world;
  };

  // Every live component, in creation order.
  template <class F>
  void ForEachComponent(F&& f) const {
    for (size_t i = 0, n = components_.size(); i < n; ++i)
      if (Component* c = components_[i]; c && !c->IsDead()) f(*c);
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && !c->IsDead() && (includeInactive || c->gameObject().activeInHierarchy()))
        return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c); t && !c->IsDead() && (includeInactive || c->gameObject().activeInHierarchy()))
        out.push_back(t);
    return out;
  }
  size_t objectCount() const;

  // --- frame phases, called by the frame loop in this order ---
  void RunFixedUpdate();
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunDelayedDestroys();
  void FlushDestroyed();  // deferred destruction, then freeing
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationFocus(bool focused);
  void BroadcastApplicationQuit();
  // Destroys every object that is not kept (a scene unload).
  void DestroySceneObjects(int sceneHandle);

  RoutineScheduler& routines() { return routines_; }
  TimeState& time() { return time_; }
  SceneRegistry& scenes() { return *scenes_; }

  template <class T>
  T& GetSubsystem() {
    auto it = subsystemIndex_.find(std::type_index(typeid(T)));
    if (it != subsystemIndex_.end()) return static_cast<T&>(*it->second);
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddSubsystem(std::type_index(typeid(T)), std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSubsystem() const {
    auto it = subsystemIndex_.find(std::type_index(typeid(T)));
    return it == subsystemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  const std::vector<std::unique_ptr<Subsystem>>& subsystems() const { return subsystems_; }

  // Called when a component's base Update (and friends) finds it has no override.
  void MarkDispatchDirty() { dispatchDirty_ = true; }

 private:
  friend class GameObject;
  // One list per phase, in creation order. An entry carries the run call for
  // its component's type and whether it may run now (kept in step with the
  // component by SetCanRun), so dispatch walks one dense array, touches a
  // component only to call it, and hands each run of one type to one loop.
  using PhaseEntry = detail::PhaseEntry;
  enum Phase : uint8_t { kUpdatePhase, kFixedPhase, kLatePhase };
  void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s);
  void Register(Component& c);
  void Activate(std::vector<Component*>& components);
  void CallOnEnable(Component& c);
  void CallOnDisable(Component& c);
  void Awake(Component& c);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void CollectHierarchyChange(GameObject& object, bool parentActive, std::vector<Component*>& enabling,
                              std::vector<Component*>& disabling);
  void UpdateCanRun(Component& c);
  void SetCanRun(Component& c, bool run);
  void RunPhase(Phase phase);
  template <Phase phase>
  static void RunVirtual(std::vector<PhaseEntry>& list, size_t begin, size_t end);
  void CompactDispatchLists();

  World* previous_ = nullptr;
  bool destroying_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;   // creation order
  std::vector<PhaseEntry> phaseLists_[3];
  std::vector<Component*> pendingStart_;
  std::vector<Component*> constructionQueue_;
  int constructionDepth_ = 0;
  std::vector<Object*> destroyQueue_;
  struct DelayedDestroy {
    Ref<Object> target;
    double at;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  bool dispatchDirty_ = false;
  uint64_t nextCreationIndex_ = 0;
  int activeScene_ = 0;

  RoutineScheduler routines_;
  TimeState time_;
  std::unique_ptr<SceneRegistry> scenes_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::unordered_map<std::type_index, Subsystem*> subsystemIndex_;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
