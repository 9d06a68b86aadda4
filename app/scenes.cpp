#include "app/scenes.h"

#include "engine/log/log.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene_manager.h"

namespace app {

namespace {

// Stands in for the hub until the app shell provides it.
class PlaceholderHub : public engine::Component {
 public:
  void Start() override { engine::Log::Info("Hub ready"); }
};

}  // namespace

void RegisterScenes() {
  engine::SceneManager::RegisterScene("MainMenuGame", [] {
    engine::GameObject::Create("Hub").AddComponent<PlaceholderHub>();
  });
}

}  // namespace app
