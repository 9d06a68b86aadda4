#pragma once
// A piece of behaviour attached to a GameObject, with the calls the frame loop makes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/object/component_type.h"
#include "engine/object/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Collider2D;
class Collision2D;
class Routine;
class Coroutine;

// The argument an animation event or a by-name message carries.
using MessageArg = std::variant<std::monostate, std::string, float, int, Object*>;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;
  // The full type name with namespaces joined by dots ("UniPool.Pool").
  std::string TypeName() const;
  // "ObjectName (Namespace.Type)", as logs show a component.
  std::string ToString() const;

  // The component's own switch. Transforms are always enabled.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // Internal: the index of this component's concrete type (0 until it is attached).
  uint32_t typeIndex() const { return typeIndex_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Lifecycle. Base versions of Update, FixedUpdate and LateUpdate tell the
  // world this component does not need them, so it is dropped from that list.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update();
  virtual void FixedUpdate();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  // The same goes for the 2D contact messages: a base version that runs tells
  // the 2D world this component does not hear that message, and later ones
  // pass it by. Overrides of these never call the base.
  virtual void OnTriggerEnter2D(Collider2D&);
  virtual void OnTriggerStay2D(Collider2D&);
  virtual void OnTriggerExit2D(Collider2D&);
  virtual void OnCollisionEnter2D(const Collision2D&);
  virtual void OnCollisionStay2D(const Collision2D&);
  virtual void OnCollisionExit2D(const Collision2D&);

  // By-name calls (animation events, SendMessage) without reflection: a
  // component answers the names it knows and returns false for the rest.
  virtual bool OnMessage(std::string_view /*name*/, const MessageArg& /*arg*/) { return false; }
  // A named float that animation curves may write; null when unknown.
  virtual float* AnimatableFloat(std::string_view /*name*/) { return nullptr; }

  // Routines: run synchronously to the first wait, then resumed by the frame
  // loop. They die with this component and when its object is deactivated.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  // Delayed calls by name in scaled time, cancelled by name.
  void Invoke(std::string name, float delay, std::function<void()> call);
  void InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;

 protected:
  // Instantiate copies a component through its type's copy constructor, which
  // by default copies every member, and then calls AfterCopy on the copy. A
  // component whose members hold runtime state resets it there (registrations
  // its constructor makes are made again there too, pointers to its own
  // object's parts found anew), or declares a copy constructor that copies its
  // settings only (needed when a member cannot be copied, such as a library
  // resource); one that must not be copied deletes its copy constructor. A
  // copy starts its life anew (Awake, OnEnable, Start) with the original's
  // enabled switch; routines and pending invokes stay with the original.
  // Handles among the copied objects are pointed at the copies after every
  // AfterCopy (engine/object/clone.h).
  Component(const Component& other);
  // Overrides call their base's first.
  virtual void AfterCopy() {}

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  friend class PhysicsWorld2D;
  friend GameObject& CloneHierarchy(const GameObject& original, Transform* parent);

  GameObject* gameObject_;
  const detail::ComponentCalls* calls_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool canRun_ = false;  // awoken, started, enabled and active: Update may run
  bool destroyQueued_ = false;
  bool isTransform_ = false;
  bool skipUpdate_ = false, skipFixedUpdate_ = false, skipLateUpdate_ = false;
  // One bit per 2D contact message whose base version ran (engine/physics2d).
  enum : uint8_t {
    kTriggerEnter2D = 1,
    kTriggerStay2D = 2,
    kTriggerExit2D = 4,
    kCollisionEnter2D = 8,
    kCollisionStay2D = 16,
    kCollisionExit2D = 32
  };
  uint8_t unheard2D_ = 0;
  void MarkUnheard2D(uint8_t message);
  uint64_t creationIndex_ = 0;
  uint32_t typeIndex_ = 0;
  // Places in the world's Update, FixedUpdate and LateUpdate lists (kNoSlot when not listed).
  static constexpr uint32_t kNoSlot = ~0u;
  uint32_t phaseSlot_[3] = {kNoSlot, kNoSlot, kNoSlot};
};

}  // namespace engine

#include "engine/object/game_object.h"

namespace engine {

namespace detail {
// The frame loop calls a run of components of one type through a loop made
// for that type, where each call is a direct one the compiler can inline:
// no call through the component's table, and nothing of a component is read
// before its own code runs. An override the engine cannot name (private or
// protected) is reached through the virtual call. The list is indexed afresh
// for every entry, since a call may add components (and so grow the list).
template <class T>
void RunUpdates(std::vector<PhaseEntry>& list, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    if (!list[i].run) continue;
    if constexpr (requires(T& t) { t.T::Update(); })
      static_cast<T&>(*list[i].component).T::Update();
    else
      list[i].component->Update();
  }
}
template <class T>
void RunFixedUpdates(std::vector<PhaseEntry>& list, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    if (!list[i].run) continue;
    if constexpr (requires(T& t) { t.T::FixedUpdate(); })
      static_cast<T&>(*list[i].component).T::FixedUpdate();
    else
      list[i].component->FixedUpdate();
  }
}
template <class T>
void RunLateUpdates(std::vector<PhaseEntry>& list, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    if (!list[i].run) continue;
    if constexpr (requires(T& t) { t.T::LateUpdate(); })
      static_cast<T&>(*list[i].component).T::LateUpdate();
    else
      list[i].component->LateUpdate();
  }
}

template <class T>
const ComponentCalls* CallsOf() {
  static constexpr ComponentCalls calls{&CopyComponentAs<T>, &RunUpdates<T>, &RunFixedUpdates<T>, &RunLateUpdates<T>};
  return &calls;
}
}  // namespace detail

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
