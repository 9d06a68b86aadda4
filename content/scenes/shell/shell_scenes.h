#pragma once
// The app shell's scenes, in build order:
//   0 "Logo", 1 "Looogo", "MainMenuGame", "LoadingBackMM", then each entry
//   scene of the hub ("Grap1Scene" ... "Game").
// Entry scenes without logic in the collection are plain scenes with the
// entry's name and a back control. A game module takes over its scene by
// name:
//   shell::SetGameSceneBuilder("_GameScene", painting::BuildGameScene);
// before or after RegisterShellScenes (after, the scene is registered again in
// its place); the scene's back control must call MainAll::BackMM.

#include <string>
#include <string_view>

#include "engine/scene/scene_manager.h"

namespace shell {

void RegisterShellScenes();

void SetGameSceneBuilder(std::string sceneName, engine::SceneBuilder builder);
// Every entry scene back to its plain form at the next RegisterShellScenes.
void ClearGameSceneBuilders();

// The kept object with the app-wide services (ad layer, ad service
// listener, promotion overlay, own interstitial, toast, rate dialog, privacy
// pop-up). The start-up loading screen builds it when it does not exist yet.
void BuildAppServices();

// A plain scene showing the entry's name, with a back control that calls MainAll::BackMM.
void BuildPlaceholderScene(std::string_view sceneName);

}  // namespace shell
