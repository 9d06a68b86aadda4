/*
 * Runs the life cycle of game objects and their components: creation, the Awake, OnEnable and
 * Start hooks, per-frame calls, and destruction in two stages. New components are registered into
 * one list per frame phase, and a run flag there, mirrored in the component, decides whether it is
 * called. Activation changes are first collected over a subtree and then delivered as hooks.
 * Destruction runs hooks and marks things dead, but their memory stays in holding lists until
 * FlushDestroyed has taken their raw pointers out of the dispatch lists. Callbacks may re-enter
 * most of this, so flags are set before hooks are called and state is tested again after them.
 */
#include "engine/object/world.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"

namespace engine {

// Worlds nest like a stack: each constructor saves the pointer it finds here and the destructor
// puts it back, so they should be destroyed in reverse order of creation.
static World* g_current = nullptr;

World::World() : scenes_(std::make_unique<SceneRegistry>()) {
  previous_ = g_current;
  g_current = this;
}

// This world stays current until the last line, so hooks and subsystem destructors that ask for
// the current world still find it. The loop ends because destroying a root also takes it out of
// roots_.
World::~World() {
  destroying_ = true;
  routines_.StopAll();
  // Roots first, in reverse, so children die with their parents.
  while (!roots_.empty()) DestroyObjectNow(*roots_.back());
  // OnDisable and OnDestroy hooks may have started new routines, so they are stopped again before
  // the objects behind them are freed.
  routines_.StopAll();
  deadComponents_.clear();
  deadObjects_.clear();
  objects_.clear();
  // The index goes first so that lookups made while subsystems are torn down find nothing instead
  // of a freed pointer. The subsystems then go from the highest order to the lowest.
  subsystemIndex_.clear();
  while (!subsystems_.empty()) subsystems_.pop_back();
  g_current = previous_;
}

World& World::Current() {
  if (!g_current) {
    // Game code only runs inside a world; reaching here is a harness mistake.
    static World* fallback = nullptr;
    Log::Error("No world is current; creating one");
    // The constructor makes the new world current, so later calls skip this branch.
    fallback = new World();
    return *fallback;
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

size_t World::objectCount() const {
  // A slot is null from the moment a destroyed object is moved to deadObjects_ until the lists are
  // compacted.
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o && !o->IsDead(); }));
}

void World::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> s) {
  subsystemIndex_[type] = s.get();
  const int order = s->order();
  // upper_bound places a newcomer after those of equal order, so ties keep the order they were
  // added in. With orders 100, 200 and 300 present, another 200 lands just before the 300.
  auto at = std::upper_bound(subsystems_.begin(), subsystems_.end(), order,
                             [](int o, const std::unique_ptr<Subsystem>& x) { return o < x->order(); });
  subsystems_.insert(at, std::move(s));
}

// --- creation ---------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject& go = *owned;
  // The index lets destruction find the owning slot without a search; compaction renumbers it when
  // slots move.
  go.ownerIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  go.AddComponent<Transform>();
  if (parent) {
    go.transform_->parent_ = parent;
    parent->children_.push_back(go.transform_);
    // Copying the parent's state is enough here: the one component so far is the transform, which
    // gets no hooks, so no refresh is needed.
    go.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  } else {
    AddRoot(&go, activeScene_);
  }
  return go;
}

void World::Register(Component& c) {
  c.creationIndex_ = nextCreationIndex_++;
  components_.push_back(&c);
  // Transforms stay in components_ so that searches find them, but they take no phase slot and get
  // no Awake or OnEnable from here.
  if (c.isTransform_) return;
  // Every component comes through AddComponent or a copy, which set its calls;
  // a component without them is called through its table.
  const detail::ComponentCalls* calls = c.calls_;
  // The entries must follow the order of the Phase enum (update, fixed, late), because the loop
  // below uses the same number for this array and for phaseLists_.
  const detail::PhaseRun byPhase[3] = {calls ? calls->update : &RunVirtual<kUpdatePhase>,
                                       calls ? calls->fixedUpdate : &RunVirtual<kFixedPhase>,
                                       calls ? calls->lateUpdate : &RunVirtual<kLatePhase>};
  for (int phase = 0; phase < 3; ++phase) {
    c.phaseSlot_[phase] = static_cast<uint32_t>(phaseLists_[phase].size());
    phaseLists_[phase].push_back({&c, byPhase[phase], c.canRun_});
  }
  if (constructionDepth_ > 0) {
    constructionQueue_.push_back(&c);
    return;
  }
  // Outside a construction scope, Awake and OnEnable run before Register returns. On an inactive
  // object nothing runs yet; RefreshActiveState picks the component up when the object becomes
  // active.
  if (c.gameObject().activeInHierarchy()) {
    std::vector<Component*> one{&c};
    Activate(one);
  }
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
  // With two nested scopes the first close takes the depth from 2 to 1 and returns; the second
  // reaches 0 and activates everything queued.
  if (--constructionDepth_ > 0) return;
  std::vector<Component*> queue;
  // The queue is swapped out so that a hook opening its own scope fills a fresh one and does not
  // disturb this pass.
  queue.swap(constructionQueue_);
  std::erase_if(queue, [](Component* c) { return c->IsDead() || !c->gameObject().activeInHierarchy(); });
  Activate(queue);
}

void World::Awake(Component& c) {
  if (c.awoken_ || c.IsDead()) return;
  // Set before the hook, so an activation triggered from inside Awake cannot call it a second
  // time.
  c.awoken_ = true;
  c.Awake();
}

void World::Activate(std::vector<Component*>& components) {
  // All Awakes first, then the OnEnables, each in creation order.
  for (Component* c : components)
    if (!c->IsDead() && c->gameObject().activeInHierarchy()) Awake(*c);
  // The conditions are tested again because an Awake may have destroyed, disabled or deactivated
  // any of these. A disabled component on an active object has had its Awake above but gets no
  // OnEnable.
  for (Component* c : components)
    if (!c->IsDead() && c->awoken_ && c->enabled_ && c->gameObject().activeInHierarchy()) CallOnEnable(*c);
}

void World::CallOnEnable(Component& c) {
  if (c.enableCalled_ || c.isTransform_) return;
  c.enableCalled_ = true;
  c.OnEnable();
  // Start is queued once, at the first enable. A component that has already started resumes its
  // frame calls through UpdateCanRun below; a new one waits for RunStart.
  if (!c.started_ && !c.startQueued_ && !c.IsDead()) {
    c.startQueued_ = true;
    pendingStart_.push_back(&c);
  }
  UpdateCanRun(c);
}

void World::CallOnDisable(Component& c) {
  // OnDisable answers an earlier OnEnable, so a component that was not enabled hears nothing.
  // Dispatch is turned off before the hook runs.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  SetCanRun(c, false);
  c.OnDisable();
}

void World::UpdateCanRun(Component& c) { SetCanRun(c, c.started_ && c.enableCalled_ && !c.IsDead()); }

void World::SetCanRun(Component& c, bool run) {
  c.canRun_ = run;
  // The flag is written to the component and to its entry in each phase list. Compaction gives
  // kNoSlot to a component it drops from a phase, and that phase is skipped.
  for (int phase = 0; phase < 3; ++phase)
    if (c.phaseSlot_[phase] != Component::kNoSlot) phaseLists_[phase][c.phaseSlot_[phase]].run = run;
}

// --- activation -------------------------------------------------------------

void World::CollectHierarchyChange(GameObject& go, bool parentActive, std::vector<Component*>& enabling,
                                   std::vector<Component*>& disabling) {
  // An object is active when its own flag and all its ancestors' are. Hooks are only collected
  // here, so that when they run the whole subtree already has its new state and they cannot upset
  // this walk.
  const bool now = parentActive && go.activeSelf_;
  if (now != go.activeInHierarchy_) {
    go.activeInHierarchy_ = now;
    for (auto& c : go.components_) {
      if (c->IsDead() || c->isTransform_) continue;
      (now ? enabling : disabling).push_back(c.get());
    }
  }
  for (Transform* child : go.transform_->children_) CollectHierarchyChange(child->gameObject(), now, enabling, disabling);
}

void World::RefreshActiveState(GameObject& go) {
  const GameObject* parent = go.Parent();
  // A root is treated as if it had an active parent.
  const bool parentActive = parent ? parent->activeInHierarchy_ : true;
  std::vector<Component*> enabling, disabling;
  CollectHierarchyChange(go, parentActive, enabling, disabling);
  for (Component* c : disabling) {
    CallOnDisable(*c);
    // Deactivating an object stops its routines.
    routines_.StopOwnedBy(c);
  }
  if (!enabling.empty()) {
    // Inside a construction scope the components wait for its end. Register may have queued them
    // already, hence the search for duplicates.
    if (constructionDepth_ > 0) {
      for (Component* c : enabling)
        if (std::find(constructionQueue_.begin(), constructionQueue_.end(), c) == constructionQueue_.end())
          constructionQueue_.push_back(c);
    } else {
      Activate(enabling);
    }
  }
}

void World::SetActive(GameObject& go, bool active) {
  if (go.activeSelf_ == active || go.IsDead()) return;
  // Under an inactive parent this flag changes but activeInHierarchy_ does not, so no hooks run
  // until the parent becomes active.
  go.activeSelf_ = active;
  RefreshActiveState(go);
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.isTransform_ || c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // The wish is stored even when no hook can run yet; Activate reads enabled_ later.
  if (c.IsDead() || !c.gameObject().activeInHierarchy() || !c.awoken_) return;
  if (enabled)
    CallOnEnable(c);
  else
    CallOnDisable(c);
}

// --- roots ------------------------------------------------------------------

std::vector<GameObject*> World::Roots(int sceneHandle) const {
  // The result is a copy, so callers may destroy the roots while they walk it.
  std::vector<GameObject*> out;
  for (GameObject* r : roots_)
    if (r->sceneHandle_ == sceneHandle && !r->IsDead()) out.push_back(r);
  return out;
}

void World::AddRoot(GameObject* go, int sceneHandle) {
  go->sceneHandle_ = sceneHandle;
  roots_.push_back(go);
}

void World::RemoveRoot(GameObject* go) {
  auto it = std::find(roots_.begin(), roots_.end(), go);
  if (it != roots_.end()) roots_.erase(it);
}

void World::SetRootSiblingIndex(GameObject* go, int index) {
  // The index counts among the roots of the object's own scene.
  RemoveRoot(go);
  // With A, K, B, C in the list and K from another scene, moving C to index 1 counts A, passes
  // over K and stops at B, giving A, K, C, B. An index beyond the last root, or a negative one,
  // puts the object at the end.
  int seen = 0;
  auto it = roots_.begin();
  for (; it != roots_.end(); ++it) {
    if ((*it)->sceneHandle_ != go->sceneHandle_) continue;
    if (seen == index) break;
    ++seen;
  }
  roots_.insert(it, go);
}

void World::Keep(GameObject& go) {
  GameObject* root = &go.transform().root().gameObject();
  if (root != &go) Log::Warning("DontDestroyOnLoad only works for root GameObjects; keeping its root");
  // Roots() for an ordinary scene no longer returns this root, so DestroySceneObjects leaves it
  // and its children alone.
  root->sceneHandle_ = kKeptScene;
}

// --- destruction ------------------------------------------------------------

void World::Destroy(Object* object, float delay) {
  if (!object || object->IsDead()) return;
  if (delay > 0) {
    // The Ref lets the target die earlier by another way; the entry is then dropped without
    // effect. A delay of zero or less goes straight to the queue.
    delayedDestroys_.push_back({Ref<Object>(object), time_.time + delay});
    return;
  }
  if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->isTransform_) {
      Log::Error("Destroying the transform component is not allowed; destroy the GameObject instead");
      return;
    }
    if (c->destroyQueued_) return;
    c->destroyQueued_ = true;
  } else if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  }
  // A raw pointer is enough, since a destroyed object's memory is kept until FlushDestroyed has
  // drained this queue.
  destroyQueue_.push_back(object);
}

void World::DestroyImmediate(Object* object) {
  // Hooks run before this returns, but the memory is still held until FlushDestroyed, so pointers
  // in the dispatch lists stay valid.
  if (!object || object->IsDead()) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->isTransform_) {
      Log::Error("Destroying the transform component is not allowed; destroy the GameObject instead");
      return;
    }
    DestroyComponentNow(*c);
  }
}

void World::RunDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  const double now = time_.time;
  for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
    // A Destroy made at time 10 with delay 2 is due at 12: it is passed over at 11.98 and queued
    // at 12. The destruction itself happens in FlushDestroyed.
    if (delayedDestroys_[i].at > now) continue;
    if (Object* o = delayedDestroys_[i].target.get()) Destroy(o, 0);
    delayedDestroys_[i].target.reset();
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.target == nullptr; });
}

void World::DestroyObjectNow(GameObject& go) {
  if (go.IsDead()) return;
  // Disable the subtree as a deactivation would, then OnDestroy depth-first.
  std::vector<GameObject*> subtree;
  // The subtree is listed up front because hooks may move or destroy parts of it.
  go.VisitDepthFirst([&](const GameObject& g) { subtree.push_back(const_cast<GameObject*>(&g)); });
  for (GameObject* g : subtree)
    for (auto& c : g->components_) {
      if (c->IsDead()) continue;
      CallOnDisable(*c);
      routines_.StopOwnedBy(c.get());
      routines_.CancelInvokes(c.get());
    }
  for (GameObject* g : subtree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      // Indexing tolerates an OnDestroy that changes this list. Components that were not awoken
      // get no OnDestroy.
      Component* c = g->components_[i].get();
      if (!c->IsDead() && c->awoken_ && !c->isTransform_) c->OnDestroy();
    }
  // OnDestroy may have destroyed parts of the subtree itself; what is dead is already detached.
  if (go.IsDead()) return;
  Transform& t = *go.transform_;
  if (t.parent_)
    t.parent_->RemoveChild(&t);
  else
    RemoveRoot(&go);
  t.parent_ = nullptr;
  for (GameObject* g : subtree) {
    for (auto& c : g->components_) {
      // Stopped a second time for routines that the OnDestroy hooks started.
      routines_.StopOwnedBy(c.get());
      SetCanRun(*c, false);
      c->MarkDead();
    }
    g->MarkDead();
    g->activeInHierarchy_ = false;
  }
  // Ownership moves to deadObjects_ and leaves a null slot, so other objects' indices hold until
  // compaction. An object that a nested destroy has already moved fails the comparison and is
  // skipped.
  for (GameObject* g : subtree)
    if (g->ownerIndex_ < objects_.size() && objects_[g->ownerIndex_].get() == g)
      deadObjects_.push_back(std::move(objects_[g->ownerIndex_]));
  dispatchDirty_ = true;
}

void World::DestroyComponentNow(Component& c) {
  if (c.IsDead()) return;
  CallOnDisable(c);
  routines_.StopOwnedBy(&c);
  routines_.CancelInvokes(&c);
  if (c.awoken_) c.OnDestroy();
  // OnDestroy may have destroyed this same component or its object, in which case the rest is
  // done.
  if (c.IsDead()) return;
  SetCanRun(c, false);
  c.MarkDead();
  auto& list = c.gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Held here because components_, the phase lists and pendingStart_ may still point at it.
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
    c.gameObject_->listeners2DFor_ = 0;
  }
  dispatchDirty_ = true;
}

void World::FlushDestroyed() {
  // Destruction callbacks may queue more destruction; drain until quiet.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = destroyQueue_[i];
    // A queued object may have died with its parent earlier in this loop; its memory is still
    // there to ask.
    if (o->IsDead()) continue;
    if (auto* go = dynamic_cast<GameObject*>(o))
      DestroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(o))
      DestroyComponentNow(*c);
  }
  destroyQueue_.clear();
  // Must come before the two clears: compaction reads IsDead through raw pointers to the objects
  // they free.
  CompactDispatchLists();
  deadComponents_.clear();
  deadObjects_.clear();
}

void World::CompactDispatchLists() {
  if (!dispatchDirty_) return;
  dispatchDirty_ = false;
  auto dead = [](Component* c) { return c->IsDead(); };
  std::erase_if(components_, dead);
  for (int phase = 0; phase < 3; ++phase) {
    std::vector<PhaseEntry>& list = phaseLists_[phase];
    std::erase_if(list, [phase](const PhaseEntry& e) {
      Component& c = *e.component;
      // Besides the dead, a component leaves the list of a phase whose skip flag it has set, and
      // keeps its slots in the others.
      const bool skip = phase == kUpdatePhase ? c.skipUpdate_ : phase == kFixedPhase ? c.skipFixedUpdate_ : c.skipLateUpdate_;
      if (!c.IsDead() && !skip) return false;
      c.phaseSlot_[phase] = Component::kNoSlot;
      return true;
    });
    // Removal shifts later entries: if B goes from A, B, C, then C moves from slot 2 to 1, and
    // SetCanRun would write to the wrong entry without this.
    for (size_t i = 0; i < list.size(); ++i) list[i].component->phaseSlot_[phase] = static_cast<uint32_t>(i);
  }
  std::erase_if(pendingStart_, dead);
  std::erase_if(constructionQueue_, dead);
  std::erase_if(objects_, [](const auto& p) { return p == nullptr; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->ownerIndex_ = i;
}

void World::DestroySceneObjects(int sceneHandle) {
  for (GameObject* root : Roots(sceneHandle)) DestroyObjectNow(*root);
  FlushDestroyed();
}

// --- frame phases -----------------------------------------------------------

template <World::Phase phase>
void World::RunVirtual(std::vector<PhaseEntry>& list, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    // Read just before each call, so a component disabled earlier in the pass is skipped. The list
    // is indexed anew each time because a callback that adds components may move its storage.
    if (!list[i].run) continue;
    Component& c = *list[i].component;
    if constexpr (phase == kUpdatePhase)
      c.Update();
    else if constexpr (phase == kFixedPhase)
      c.FixedUpdate();
    else
      c.LateUpdate();
  }
}

void World::RunPhase(Phase phase) {
  std::vector<PhaseEntry>& list = phaseLists_[phase];
  // Components added during the pass wait for the next one.
  for (size_t i = 0, n = list.size(); i < n;) {
    // Neighbours with the same run call go out as one range. Types A, A, B, A give the ranges 0-2,
    // 2-3 and 3-4 (end excluded), so creation order is kept across types.
    const detail::PhaseRun runs = list[i].runs;
    size_t end = i + 1;
    while (end < n && list[end].runs == runs) ++end;
    runs(list, i, end);
    i = end;
  }
}

void World::RunFixedUpdate() { RunPhase(kFixedPhase); }

void World::RunStart() {
  // Components first enabled by one of these Starts wait for the next RunStart.
  const size_t count = pendingStart_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = pendingStart_[i];
    if (c->IsDead() || c->started_ || !c->enableCalled_) continue;
    c->started_ = true;
    c->Start();
    // Turns on the frame calls, unless Start disabled or destroyed the component.
    UpdateCanRun(*c);
  }
  // Those still disabled keep their place until they are first enabled.
  std::erase_if(pendingStart_, [](Component* c) {
    if (c->IsDead() || c->started_) {
      c->startQueued_ = false;
      return true;
    }
    return false;
  });
}

void World::RunUpdate() { RunPhase(kUpdatePhase); }

void World::RunLateUpdate() { RunPhase(kLatePhase); }

void World::BroadcastApplicationPause(bool paused) {
  // Targets are gathered before any handler runs, and each Ref is tested again just before its
  // call, so a handler may destroy other components or add new ones. One that is merely disabled
  // in between still hears the call.
  std::vector<Ref<Component>> targets;
  ForEachComponent([&](Component& c) {
    if (c.enableCalled_) targets.emplace_back(&c);
  });
  for (auto& t : targets)
    if (t) t->OnApplicationPause(paused);
}

void World::BroadcastApplicationFocus(bool focused) {
  std::vector<Ref<Component>> targets;
  ForEachComponent([&](Component& c) {
    if (c.enableCalled_) targets.emplace_back(&c);
  });
  for (auto& t : targets)
    if (t) t->OnApplicationFocus(focused);
}

void World::BroadcastApplicationQuit() {
  std::vector<Ref<Component>> targets;
  ForEachComponent([&](Component& c) {
    // Quit goes to components that have had their Awake, even if they are disabled now, unlike
    // pause and focus, which need a current OnEnable.
    if (c.awoken_) targets.emplace_back(&c);
  });
  for (auto& t : targets)
    if (t) t->OnApplicationQuit();
}

}  // namespace engine
