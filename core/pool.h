#pragma once
// Pools of instances of one template object, with a stack of free instances.
//
// The template is a scene object; the pool deactivates it and clones it as it
// stands (engine::Instantiate), so every clone has the template's settings and
// its own parts, while the pool marks (returnable, in a pool, owning pool)
// start from their defaults, whatever the template carries.
//
//   class Ball : public UniPool::PoolInstance { void OnDestroy_Pool() override { Stop(); } };
//   class BallPool : public UniPool::Pool<Ball> {};
//   Ball* b = pool.CreatePoolInstance();  ...  b->DestroyPoolInstance();
//
// A reference kept to a pooled instance across frames is a PooledRef: the
// pool hands the same object out again, so an engine::Ref alone would follow
// it into its next use. A PooledRef reads null from the return on.
//
//   UniPool::PooledRef<Ball> kept = b;   b->DestroyPoolInstance();   kept == nullptr

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/log/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/prefab.h"

namespace UniPool {

class PoolInstance;

class PoolBase : public engine::Component {
 public:
  // Parks the instance: under the pool at local position zero, marked pooled,
  // its OnDestroy_Pool hook called while still active, then deactivated.
  // Nothing for the template or an instance already in its pool.
  virtual void DestroyPoolInstance(PoolInstance& instance);
};

class PoolInstance : public engine::Component {
 public:
  // Called after every return to the pool (also a repeated one); may be empty.
  std::function<void()> onDestroyPoolInstance;

  // May go back to a pool: returnable and not already in one.
  bool CanDestroy() const { return canDestroy && !destroyed; }
  void SetCanDestroy(bool value) { canDestroy = value; }
  bool PoolInstanceIsDestroyed() const { return destroyed; }
  void SetPoolInstanceIsDestroyed(bool value) {
    if (value && !destroyed) ++generation;
    destroyed = value;
  }
  // Grows at every return to the pool: a handle taken in one use tells the next use apart.
  uint64_t PoolGeneration() const { return generation; }

  // Resets the instance when it goes back into the pool.
  virtual void OnDestroy_Pool() {}
  // Back to the owning pool, or the object is destroyed when there is none.
  virtual void DestroyPoolInstance();

  void Initialize(PoolBase* owner) { pool = owner; }
  PoolBase* OwningPool() const { return pool.get(); }

 protected:
  // A clone starts with the marks' defaults (engine::Component::AfterCopy); a subclass calls this first.
  void AfterCopy() override {
    engine::Component::AfterCopy();
    canDestroy = true;
    destroyed = false;
    generation = 0;
    pool.reset();
  }

 private:
  friend class PoolBase;
  // Runtime state: a clone starts with these defaults.
  bool canDestroy = true;  // false marks the pool's template
  bool destroyed = false;  // true while in the pool
  uint64_t generation = 0;  // returns to the pool so far
  engine::Ref<PoolBase> pool;
};

// A handle to one use of a pooled instance: null once the instance is back
// in its pool (or destroyed), and still null after the pool hands it out again.
template <class T>
class PooledRef {
 public:
  PooledRef() = default;
  PooledRef(std::nullptr_t) {}
  PooledRef(T* instance) : ref_(instance), generation_(instance ? instance->PoolGeneration() : 0) {}

  T* get() const {
    T* instance = ref_.get();
    return instance && !instance->PoolInstanceIsDestroyed() && instance->PoolGeneration() == generation_ ? instance
                                                                                                         : nullptr;
  }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  friend bool operator==(const PooledRef& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const PooledRef& a, const T* b) { return a.get() == b; }
  void reset() {
    ref_.reset();
    generation_ = 0;
  }

 private:
  engine::Ref<T> ref_;
  uint64_t generation_ = 0;
};

template <class ComponentType>
class Pool : public PoolBase {
 public:
  // The template instance, set by the scene.
  engine::Ref<ComponentType> model;
  // Instances made in advance; afterwards also counts those made on demand.
  int size = 0;

  // A ready, active instance: a free one, or a new clone when none is free.
  ComponentType* CreatePoolInstance() {
    ComponentType* instance = nullptr;
    while (!destroyed.empty() && !instance) {
      // Entries destroyed by other code are skipped.
      instance = destroyed.back().get();
      destroyed.pop_back();
    }
    if (instance) {
      if (!instance->PoolInstanceIsDestroyed()) engine::Log::Error("Pop an active object : " + instance->ToString());
    } else {
      instance = InstantiatePoolInstance();
      if (!instance) return nullptr;
      ++size;
    }
    instance->SetPoolInstanceIsDestroyed(false);
    instance->gameObject().SetActive(true);
    return instance;
  }

  void DestroyPoolInstance(PoolInstance& instance) override {
    if (!instance.CanDestroy()) return;
    PoolBase::DestroyPoolInstance(instance);
    if (auto* own = dynamic_cast<ComponentType*>(&instance))
      destroyed.push_back(own);
    else
      engine::Log::Error("Pool " + ToString() + " was handed a foreign instance: " + instance.ToString());
  }

  size_t freeCount() const { return destroyed.size(); }

 protected:
  // A copy of a pool starts empty: the free instances are the original's.
  void AfterCopy() override {
    PoolBase::AfterCopy();
    destroyed.clear();
  }
  // The pool's creation step; a subclass extending it calls this first.
  void Awake() override {
    if (!model) {
      engine::Log::Error("Pool " + ToString() + " has no model");
      return;
    }
    model->SetCanDestroy(false);
    model->gameObject().SetActive(false);
    model->SetPoolInstanceIsDestroyed(true);
    CreatePool();
  }

  void CreatePool() {
    // `size` is read again on every pass.
    for (int i = 0; i < size; ++i)
      if (ComponentType* instance = InstantiatePoolInstance()) DestroyPoolInstance(*instance);
  }

  // A clone of the template under the pool, at the template's local placement.
  ComponentType* InstantiatePoolInstance() {
    if (!model) {
      engine::Log::Error("Pool " + ToString() + " has no model");
      return nullptr;
    }
    ComponentType& clone = engine::Instantiate(*model, &transform());
    clone.Initialize(this);
    return &clone;
  }

 private:
  std::vector<engine::Ref<ComponentType>> destroyed;  // free instances, last in first out
};

}  // namespace UniPool
