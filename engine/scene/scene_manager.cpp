/*
 * Turns load requests into loaded scenes in two stages. The static SceneManager calls go to the
 * current world's SceneRegistry, which checks the index and queues the request, so calling code
 * never sees its scene change mid-call. ProcessPending later takes the head of the queue and runs
 * Load, which clears the old scenes for a Single load, makes the new one active, runs its builder
 * and tells the listeners.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/object/world.h"

namespace engine {

// Replacing a builder keeps the index, and entries are never removed, so an index checked when a
// load was requested still holds when Load uses it.
int SceneRegistry::Register(std::string name, SceneBuilder builder) {
  const int existing = IndexOf(name);
  if (existing >= 0) {
    entries_[static_cast<size_t>(existing)].builder = std::move(builder);
    return existing;
  }
  entries_.push_back({std::move(name), std::move(builder)});
  return count() - 1;
}

int SceneRegistry::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneRegistry::RequestLoad(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= count()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not in the build list");
    return false;
  }
  pending_.push_back({buildIndex, mode, nullptr});
  return true;
}

AsyncOperation SceneRegistry::RequestLoadAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= count()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it is not in the build list");
    return AsyncOperation();
  }
  auto state = std::make_shared<AsyncLoadState>();
  state->buildIndex = buildIndex;
  // The queue entry and the returned operation share one state: SetAllowSceneActivation reaches
  // the queued load through it, and dropping the operation does not cancel the load.
  pending_.push_back({buildIndex, mode, state});
  return AsyncOperation(state);
}

void SceneRegistry::ProcessPending(World& world) {
  if (pending_.empty()) return;
  // With asyncLoadFrames at 3 each pass adds about 0.3; max keeps a zero or negative setting from
  // dividing by zero. Waiting async loads all advance, not just the first.
  const float stepProgress = 0.9f / static_cast<float>(std::max(1, asyncLoadFrames));
  for (auto& p : pending_)
    if (p.async) p.async->progress = std::min(0.9f, p.async->progress + stepProgress);
  // Loads complete in request order; one per frame.
  Pending& first = pending_.front();
  // An async load held at the head also holds back everything queued behind it, plain loads
  // included.
  if (first.async && (first.async->progress < 0.9f || !first.async->allowSceneActivation)) return;
  // Copied and erased before Load runs, because a builder or listener may request another load,
  // and growing pending_ would invalidate the reference.
  Pending taken = first;
  pending_.erase(pending_.begin());
  Load(world, taken.buildIndex, taken.mode);
  // Marked done only after Load returns, so listeners called during the load still see isDone
  // false.
  if (taken.async) {
    taken.async->progress = 1.0f;
    taken.async->isDone = true;
  }
}

void SceneRegistry::Load(World& world, int buildIndex, LoadSceneMode mode) {
  const Entry& entry = entries_[static_cast<size_t>(buildIndex)];
  if (mode == LoadSceneMode::Single) {
    for (const Scene& s : loaded_) world.DestroySceneObjects(s.handle);
    // Objects made between loads outside any scene belong to the old active one.
    world.DestroySceneObjects(0);
    loaded_.clear();
  }
  // Handles start at 1 and are not reused, which leaves 0 to mean no scene.
  Scene scene{nextHandle_++, entry.name, buildIndex};
  loaded_.push_back(scene);
  // Set for Additive loads too, and before the builder runs, so GetActiveScene called from the
  // builder returns the new scene.
  active_ = scene;
  world.SetActiveSceneHandle(scene.handle);
  {
    World::ConstructionScope construction(world);
    if (entry.builder) entry.builder();
  }
  // Listeners added or removed by a listener take effect at the next load.
  auto listeners = listeners_;
  for (auto& [id, fn] : listeners) fn(scene, mode);
}

int SceneRegistry::AddLoadedListener(std::function<void(Scene, LoadSceneMode)> listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void SceneRegistry::RemoveLoadedListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

// --- facade -------------------------------------------------------------------

static SceneRegistry& Registry() { return World::Current().scenes(); }

// Logs the unknown name itself and returns -1; callers stop there, so RequestLoad does not log a
// second error for the same call.
static int ResolveName(std::string_view name) {
  const int index = Registry().IndexOf(name);
  if (index < 0)
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been added to the build list");
  return index;
}

int SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  return Registry().Register(std::move(name), std::move(builder));
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  const int index = ResolveName(name);
  if (index >= 0) Registry().RequestLoad(index, mode);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { Registry().RequestLoad(buildIndex, mode); }

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  const int index = ResolveName(name);
  // The empty operation reports isDone true and progress 1, so a caller waiting on it does not
  // hang; valid() tells it from a real load.
  return index >= 0 ? Registry().RequestLoadAsync(index, mode) : AsyncOperation();
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Registry().RequestLoadAsync(buildIndex, mode);
}

Scene SceneManager::GetActiveScene() { return Registry().active(); }
int SceneManager::sceneCount() { return static_cast<int>(Registry().loaded().size()); }
int SceneManager::sceneCountInBuildSettings() { return Registry().count(); }

int SceneManager::AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener) {
  return Registry().AddLoadedListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) { Registry().RemoveLoadedListener(id); }

}  // namespace engine
