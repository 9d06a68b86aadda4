#include "app/scenes.h"

#include "content/scenes/cards/cards_scene.h"
#include "content/scenes/character_kit/kit_demo_scene.h"
#include "content/scenes/painting/painting_scenes.h"
#include "content/scenes/race/race_scene.h"
#include "content/scenes/shell/shell_scenes.h"
#include "content/scenes/snake/snake_scene.h"

namespace app {

void RegisterScenes() {
  // The shell's scenes in build order: the splash is build scene 0, the start-up loading screen 1.
  shell::RegisterShellScenes();
  character_kit::demo::RegisterCharacterKitScenes();  // the kit's demo, reached with --scene
  painting::RegisterPaintingScenes();
  race::content::RegisterRaceScenes();
  snake::RegisterSnakeScenes();
  cards_scene::RegisterCardsScenes();
}

}  // namespace app
