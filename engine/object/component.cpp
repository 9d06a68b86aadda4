/*
 * Ties a component to its object and passes its requests on to the current World and that world's
 * routine scheduler. The constructors read the owner from a thread-local slot, which must be
 * filled beforehand. The base frame and 2D contact handlers do no work of their own: they record
 * that the component need not be called again.
 */
#include "engine/object/component.h"

#include <typeinfo>

#include "engine/log/log.h"
#include "engine/object/type_name.h"
#include "engine/object/world.h"
#include "engine/routine/scheduler.h"

namespace engine {

Component::Component() : gameObject_(detail::ConstructingOwner()) {
  if (!gameObject_) Log::Error("A component was constructed outside GameObject::AddComponent");
}

// Members not listed take their header defaults, so the copy begins unawoken, unlisted and without
// a type index, and finds out afresh which frame calls it can skip.
Component::Component(const Component& other)
    // A copy is of the same type, so what the original found it does not hear holds for it too.
    : Object(other), gameObject_(detail::ConstructingOwner()), enabled_(other.enabled_), unheard2D_(other.unheard2D_) {
  if (!gameObject_) Log::Error("A component was copied outside Instantiate");
}

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

std::string Component::TypeName() const { return DottedTypeName(typeid(*this)); }

std::string Component::ToString() const { return gameObject_->name() + " (" + TypeName() + ")"; }

void Component::SetEnabled(bool enabled) { World::Current().SetEnabled(*this, enabled); }

// Does not ask whether Awake or Start has run; canRun_ covers that.
bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

// Runs when the type has no override, or when an override calls the base, which drops the
// component from the list just the same.
void Component::Update() {
  skipUpdate_ = true;
  World::Current().MarkDispatchDirty();
}
void Component::FixedUpdate() {
  skipFixedUpdate_ = true;
  World::Current().MarkDispatchDirty();
}
void Component::LateUpdate() {
  skipLateUpdate_ = true;
  World::Current().MarkDispatchDirty();
}

// Bits add up: a component with 1 set that gets message 2 ends with 3. listeners2DFor_ goes back
// to 0, which is no message's bit, only if it held this very message; a value of 8 would stay.
void Component::MarkUnheard2D(uint8_t message) {
  unheard2D_ |= message;
  if (gameObject_->listeners2DFor_ == message) gameObject_->listeners2DFor_ = 0;
}
void Component::OnTriggerEnter2D(Collider2D&) { MarkUnheard2D(kTriggerEnter2D); }
void Component::OnTriggerStay2D(Collider2D&) { MarkUnheard2D(kTriggerStay2D); }
void Component::OnTriggerExit2D(Collider2D&) { MarkUnheard2D(kTriggerExit2D); }
void Component::OnCollisionEnter2D(const Collision2D&) { MarkUnheard2D(kCollisionEnter2D); }
void Component::OnCollisionStay2D(const Collision2D&) { MarkUnheard2D(kCollisionStay2D); }
void Component::OnCollisionExit2D(const Collision2D&) { MarkUnheard2D(kCollisionExit2D); }

// Tests the object's active state but not enabled_, so a disabled component on an active object
// can still start routines. On refusal the caller gets an empty Coroutine.
Coroutine Component::StartCoroutine(Routine routine) {
  if (IsDead() || !gameObject_->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject_->name() + "' is inactive!");
    return Coroutine();
  }
  return Coroutine(World::Current().routines().Start(this, std::move(routine)));
}

// An empty handle, or a routine started by another component, is ignored.
void Component::StopCoroutine(const Coroutine& routine) {
  if (routine.state_ && routine.state_->owner == this) World::Current().routines().Stop(routine.state_);
}

void Component::StopAllCoroutines() { World::Current().routines().StopOwnedBy(this); }

// The false flag marks a single call, so the repeat rate of 0 passed with it is not a repeat
// interval.
void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  World::Current().routines().AddInvoke(this, std::move(name), delay, 0, false, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call) {
  World::Current().routines().AddInvoke(this, std::move(name), delay, repeatRate, true, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { World::Current().routines().CancelInvoke(this, name); }
void Component::CancelInvoke() { World::Current().routines().CancelInvokes(this); }
bool Component::IsInvoking(std::string_view name) const { return World::Current().routines().IsInvoking(this, name); }
bool Component::IsInvoking() const { return World::Current().routines().IsInvoking(this); }

}  // namespace engine
