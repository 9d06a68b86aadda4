#pragma once
// The card game's scene "OneSceneOnly": the table, its camera, the play
// screen, pop-ups, home, maps, settings and choosers, built in code.

namespace cards_scene {

inline constexpr const char* kSceneName = "OneSceneOnly";

void BuildKlondikeScene();
// Takes over the hub's scene and plugs the game into the shell's return path.
void RegisterCardsScenes();

}  // namespace cards_scene
