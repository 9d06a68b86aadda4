#pragma once
// The plain static-instance singleton: the first live component holds the
// slot; a later one logs "A singleton can only be instantiated once!" and
// destroys its own object. Shared by every component written that way.

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"

namespace core {

inline constexpr const char* kSingletonOnceWarning = "A singleton can only be instantiated once!";

// True when `self` now holds the slot; false for a duplicate, which is on its way out.
template <class T>
bool ClaimStaticInstance(engine::Ref<T>& slot, T& self) {
  if (slot && slot.get() != &self) {
    engine::Log::Warning(kSingletonOnceWarning);
    engine::Destroy(&self.gameObject());
    return false;
  }
  slot = &self;
  return true;
}

// Clears the slot when `self` holds it (the handle reads none after death anyway).
template <class T>
void ReleaseStaticInstance(engine::Ref<T>& slot, const T& self) {
  if (slot.get() == &self) slot.reset();
}

}  // namespace core
