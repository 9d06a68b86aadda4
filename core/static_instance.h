#pragma once
// The one way a component holds a process-wide "the instance" slot.
//
// The slot is an engine::Ref, so it reads null as soon as its object is
// destroyed; nothing has to clear it for a dead instance to vanish. The first
// live component holds the slot; a later one destroys its own object. The
// plain form logs "A singleton can only be instantiated once!" for the
// duplicate; the quiet form, for components whose duplicates are expected
// (a kept manager meeting the copy in a reloaded scene), says nothing.
//
//   class Manager : public engine::Component {
//    public:
//     static Manager* Instance() { return instance_.get(); }
//     void Awake() override { if (!core::ClaimStaticInstance(instance_, *this)) return; /* set up */ }
//     void OnDestroy() override { core::ReleaseStaticInstance(instance_, *this); }
//    private:
//     static inline engine::Ref<Manager> instance_;
//   };
//
// Use ClaimStaticInstanceQuietly in Awake for the silent form. Code after a
// false claim must not touch the component: its object is on its way out.

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace core {

inline constexpr const char* kSingletonOnceWarning = "A singleton can only be instantiated once!";

enum class DuplicateNotice { Warn, Quiet };

// True when `self` now holds the slot (or already did); false for a
// duplicate, whose object is then destroyed.
template <class T>
bool ClaimStaticInstance(engine::Ref<T>& slot, T& self, DuplicateNotice notice = DuplicateNotice::Warn) {
  if (slot && slot.get() != &self) {
    if (notice == DuplicateNotice::Warn) engine::Log::Warning(kSingletonOnceWarning);
    engine::Destroy(&self.gameObject());
    return false;
  }
  slot = &self;
  return true;
}

template <class T>
bool ClaimStaticInstanceQuietly(engine::Ref<T>& slot, T& self) {
  return ClaimStaticInstance(slot, self, DuplicateNotice::Quiet);
}

// Clears the slot when `self` holds it, so a later newcomer can claim it
// within the same frame (the handle would read null after death anyway).
template <class T>
void ReleaseStaticInstance(engine::Ref<T>& slot, const T& self) {
  if (slot.get() == &self) slot.reset();
}

}  // namespace core
