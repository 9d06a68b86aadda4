#pragma once
// The base of everything in a scene, and the handle that can outlive it.

#include <cstdint>
#include <memory>
#include <vector>
#include <string>
#include <type_traits>

namespace engine {

class Object;
class Component;

// Shared by an object and every handle to it; cleared when the object dies.
struct ObjectSlot {
  Object* object = nullptr;
};

namespace detail {
// While Instantiate copies an object, every handle copied (or moved) is noted,
// so that handles the copies hold to objects inside the copied hierarchy can be
// pointed at their copies afterwards (see engine/object/clone.h).
struct CloneRemap;
extern thread_local CloneRemap* activeCloneRemap;
using RetargetFn = void (*)(void* ref, const CloneRemap& remap);
void NoteCopiedRef(void* ref, RetargetFn retarget);
void ForgetCopiedRef(void* ref);
// The copy of `original` made by the running clone, or null.
Object* CopyOf(const CloneRemap& remap, const Object* original);
// Makes a copy of a component as its own type (set by AddComponent; null when the type cannot be copied).
using ComponentCopier = std::unique_ptr<Component> (*)(const Component&);
// What the engine calls on a component, resolved once for its concrete type
// when it is attached (engine/object/component.h makes them).
struct PhaseEntry;
// Calls one frame phase on the entries [begin, end) of a phase list, all of one type.
using PhaseRun = void (*)(std::vector<PhaseEntry>& list, size_t begin, size_t end);
// A component in a phase list, with the run call of its type and whether it may run now.
struct PhaseEntry {
  Component* component;
  PhaseRun runs;
  bool run;
};
struct ComponentCalls {
  ComponentCopier copy = nullptr;
  PhaseRun update = nullptr;
  PhaseRun fixedUpdate = nullptr;
  PhaseRun lateUpdate = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int GetInstanceID() const { return instanceId_; }
  const std::shared_ptr<ObjectSlot>& slot() const { return slot_; }
  // True from the moment Destroy takes effect (end of frame, or at once for DestroyImmediate).
  bool IsDead() const { return slot_->object == nullptr; }
  // Grows with every object that dies on this thread, so a loop over objects
  // that a callback might destroy checks IsDead only once one did.
  static uint64_t deathCount() { return deathCount_; }

 protected:
  // A copy is a new object: its own identity and handles, nothing shared with the original.
  Object(const Object&);
  void MarkDead() {
    slot_->object = nullptr;
    ++deathCount_;
  }

 private:
  friend class World;
  std::shared_ptr<ObjectSlot> slot_;
  int instanceId_;
  static inline thread_local uint64_t deathCount_ = 0;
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
  Ref(const Ref<U>& other) : slot_(other.slot_), ptr_(other.get_unchecked()) {
    NoteIfCloning();
  }
  Ref(const Ref& other) : slot_(other.slot_), ptr_(other.ptr_) { NoteIfCloning(); }
  Ref(Ref&& other) noexcept : slot_(std::move(other.slot_)), ptr_(other.ptr_) {
    other.ptr_ = nullptr;
    NoteIfCloning();
  }
  Ref& operator=(const Ref& other) {
    slot_ = other.slot_;
    ptr_ = other.ptr_;
    NoteIfCloning();
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      slot_ = std::move(other.slot_);
      ptr_ = other.ptr_;
      other.ptr_ = nullptr;
    }
    NoteIfCloning();
    return *this;
  }
  ~Ref() {
    if (detail::activeCloneRemap) detail::ForgetCopiedRef(this);
  }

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

  void NoteIfCloning() {
    if (detail::activeCloneRemap && slot_) detail::NoteCopiedRef(this, &Retarget);
  }
  // Points a handle copied during a clone at the copy of its target, when the
  // target was copied too. The copy has the target's type, so the T part sits
  // at the same offset from its Object part (T may be incomplete here).
  static void Retarget(void* p, const detail::CloneRemap& remap) {
    Ref& r = *static_cast<Ref*>(p);
    if (!r.slot_ || !r.slot_->object) return;
    const Object* original = r.slot_->object;
    Object* copy = detail::CopyOf(remap, original);
    if (!copy) return;
    const auto offset = reinterpret_cast<const char*>(r.ptr_) - reinterpret_cast<const char*>(original);
    r.ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(copy) + offset);
    r.slot_ = copy->slot();
  }

  std::shared_ptr<ObjectSlot> slot_;
  T* ptr_ = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;

// True when the pointer names a live object (handles and raw pointers alike).
inline bool IsAlive(const Object* o) { return o && !o->IsDead(); }

}  // namespace engine
