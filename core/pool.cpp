/*
 * Returns instances to their pool: an instance hands itself to its owner, or destroys its object
 * without one.
 */
#include "core/pool.h"

namespace UniPool {

void PoolBase::DestroyPoolInstance(PoolInstance& instance) {
  if (!instance.canDestroy || instance.destroyed) return;
  instance.transform().SetParent(&transform(), false);
  instance.transform().SetLocalPosition(engine::Vector3(0));
  // Set before the hook runs, so a nested return from OnDestroy_Pool stops at the check above.
  instance.destroyed = true;
  ++instance.generation;
  instance.OnDestroy_Pool();
  instance.gameObject().SetActive(false);
}

void PoolInstance::DestroyPoolInstance() {
  if (!canDestroy) return;
  if (PoolBase* owner = pool.get())
    owner->DestroyPoolInstance(*this);
  else
    engine::Destroy(&gameObject());
  // Copied first: the callback may replace itself.
  if (auto callback = onDestroyPoolInstance) callback();
}

}  // namespace UniPool
