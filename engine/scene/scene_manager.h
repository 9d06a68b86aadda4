#pragma once
// Scenes are registered builder functions, found by name or build index.
// Loads take effect at the end of the frame: the old scene's objects are
// destroyed (kept ones stay), the new scene's objects are all constructed,
// then every Awake, then every OnEnable, then the scene-loaded notification.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

struct Scene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return handle > 0; }
  friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void()>;

struct AsyncLoadState {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  int buildIndex = -1;
};

// What LoadSceneAsync hands back: progress climbs to 0.9 while loading and
// holds there until activation is allowed; the load then completes at the
// end of that frame, with progress 1.
class AsyncOperation {
 public:
  AsyncOperation() = default;
  explicit AsyncOperation(std::shared_ptr<AsyncLoadState> s) : state_(std::move(s)) {}
  float progress() const { return state_ ? state_->progress : 1.0f; }
  bool isDone() const { return !state_ || state_->isDone; }
  bool allowSceneActivation() const { return state_ && state_->allowSceneActivation; }
  void SetAllowSceneActivation(bool allow) {
    if (state_) state_->allowSceneActivation = allow;
  }
  bool valid() const { return state_ != nullptr; }

 private:
  std::shared_ptr<AsyncLoadState> state_;
};

class SceneRegistry {
 public:
  // Adds the scene at the end of the build list (its build index) or replaces one of that name.
  int Register(std::string name, SceneBuilder builder);
  int IndexOf(std::string_view name) const;
  int count() const { return static_cast<int>(entries_.size()); }
  const std::string& NameAt(int index) const { return entries_[static_cast<size_t>(index)].name; }

  bool RequestLoad(int buildIndex, LoadSceneMode mode);
  AsyncOperation RequestLoadAsync(int buildIndex, LoadSceneMode mode);
  // End of frame: advance async loads and perform at most one load.
  void ProcessPending(World& world);
  // Frames an async load takes to reach 0.9.
  int asyncLoadFrames = 3;

  Scene active() const { return active_; }
  const std::vector<Scene>& loaded() const { return loaded_; }

  int AddLoadedListener(std::function<void(Scene, LoadSceneMode)> listener);
  void RemoveLoadedListener(int id);

 private:
  void Load(World& world, int buildIndex, LoadSceneMode mode);

  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  struct Pending {
    int buildIndex;
    LoadSceneMode mode;
    std::shared_ptr<AsyncLoadState> async;  // null for a plain load
  };
  std::vector<Entry> entries_;
  std::vector<Pending> pending_;
  std::vector<Scene> loaded_;
  Scene active_;
  int nextHandle_ = 1;
  std::vector<std::pair<int, std::function<void(Scene, LoadSceneMode)>>> listeners_;
  int nextListenerId_ = 1;
};

class SceneManager {
 public:
  static int RegisterScene(std::string name, SceneBuilder builder);
  // Unknown names and indices log an error and load nothing.
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static Scene GetActiveScene();
  static int sceneCount();
  static int sceneCountInBuildSettings();
  static int AddSceneLoadedListener(std::function<void(Scene, LoadSceneMode)> listener);
  static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
