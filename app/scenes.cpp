#include "app/scenes.h"

#include "content/scenes/cards/cards_scene.h"
#include "content/scenes/character_kit/kit_demo_scene.h"
#include "content/scenes/painting/painting_scenes.h"
#include "content/scenes/race/race_scene.h"
#include "content/scenes/race/screens.h"
#include "content/scenes/shell/shell_scenes.h"
#include "content/scenes/snake/snake_scene.h"

namespace app {

void RegisterScenes() {
  // The shell's scenes in build order: the splash is build scene 0, the start-up loading screen 1.
  shell::RegisterScenes();
  character_kit::demo::RegisterScene();  // the kit's demo, reached with --scene
  painting::RegisterPaintingGame();
  race::UseRaceScreens();  // the race scene with its own screens
  race::content::RegisterRaceScene();
  snake::RegisterSnakeGame();
  cards_scene::Register();
}

}  // namespace app
