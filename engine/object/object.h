#pragma once
// The base of everything in a scene, and the handle that can outlive it.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class Object;

// Shared by an object and every handle to it; cleared when the object dies.
struct ObjectSlot {
  Object* object = nullptr;
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<ObjectSlot>& slot() const { return slot_; }
  // True from the moment Destroy takes effect (end of frame, or at once for DestroyImmediate).
  bool IsDead() const { return slot_->object == nullptr; }

 protected:
  void MarkDead() { slot_->object = nullptr; }

 private:
  friend class World;
  std::shared_ptr<ObjectSlot> slot_;
  int instanceId_;
};

// A handle to a scene object or component. It compares equal to null once
// the object is destroyed, so code can keep one across frames safely.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : slot_(p ? p->slot() : nullptr), ptr_(p) {}
  Ref(T& p) : Ref(&p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : slot_(other.slot_), ptr_(other.get_unchecked()) {}

  T* get() const { return (slot_ && slot_->object) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return a.get() == b.get();
  }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  void reset() {
    slot_.reset();
    ptr_ = nullptr;
  }
  // The pointer as stored, alive or not; for conversions only.
  T* get_unchecked() const { return ptr_; }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<ObjectSlot> slot_;
  T* ptr_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

// True when the pointer names a live object (handles and raw pointers alike).
inline bool IsAlive(const Object* o) { return o && !o->IsDead(); }

}  // namespace engine
