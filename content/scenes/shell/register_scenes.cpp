/*
 * Keeps a table of game scene builders by name and registers the shell's scenes.
 * RegisterShellScenes gives each entry scene its game's builder, or a placeholder when the table
 * has none. SetGameSceneBuilder fills the table and also replaces a scene that the current world
 * already knows, so it works before or after registration.
 */
#include <map>
#include <string>

#include "content/scenes/shell/shell_scenes.h"
#include "engine/object/world.h"
#include "shell/launch_table.h"

namespace shell {
namespace detail {
void RegisterShellScreens();
}

namespace {

// A local static is created on first use, so builders can be set even while other globals are
// still being initialised.
std::map<std::string, engine::SceneBuilder, std::less<>>& GameScenes() {
  static std::map<std::string, engine::SceneBuilder, std::less<>> scenes;
  return scenes;
}

engine::SceneBuilder EntryBuilder(std::string_view name) {
  const auto& games = GameScenes();
  if (auto it = games.find(name); it != games.end()) return it->second;
  // The lambda owns a copy of the name, since the view may not outlive this call.
  return [scene = std::string(name)] { BuildPlaceholderScene(scene); };
}

}  // namespace

void RegisterShellScenes() {
  // Goes first so that the shell's own screens come before the entry scenes in build order.
  detail::RegisterShellScreens();
  for (std::string_view name : EntrySceneNames()) engine::SceneManager::RegisterScene(std::string(name), EntryBuilder(name));
}

void SetGameSceneBuilder(std::string sceneName, engine::SceneBuilder builder) {
  // Copied here because the builder may still be moved into the scene manager below.
  GameScenes()[sceneName] = builder;
  // Registered already: take the scene's place now, keeping its build index.
  if (engine::World* world = engine::World::CurrentOrNull(); world && world->scenes().IndexOf(sceneName) >= 0)
    engine::SceneManager::RegisterScene(std::move(sceneName), std::move(builder));
}

void ClearGameSceneBuilders() { GameScenes().clear(); }

}  // namespace shell
