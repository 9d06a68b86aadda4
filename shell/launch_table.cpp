/*
 * Supplies the constant data behind the hub's launches: one table row for each entry, and the
 * distinct scene names those rows load. Both arrays are built at compile time and handed out by
 * reference, so callers share one copy that cannot change.
 */
#include "shell/launch_table.h"

namespace shell {

const std::array<LaunchEntry, kGameCount>& LaunchTable() {
  using P = LaunchPhysics;
  using C = LaunchPromotion;
  // A row's position must equal its index: MainAll::Launch subscripts the table with the button's
  // number but stores entry.index as the current game, so a misplaced row would launch one entry
  // for another's button.
  static constexpr std::array<LaunchEntry, kGameCount> kTable = {{
      {0, "PlayFrindle", P::None, "", "Grap1Scene", C::HideAll, 0},
      {1, "PlayHoplex", P::None, "", "Scene", C::ShowSlotLater, 1},
      {2, "PlayBallMaze", P::None, "", "BallMaze", C::HideAll, 0},
      {3, "PlayBallMorvid", P::HeavyGravity3D, "", "GameMain", C::ShowSlotLater, 0},
      {4, "PlayPembrel", P::None, "", "PembrelGame", C::ShowSlotLater, 1},
      {5, "PlayPlintrBallp", P::None, "PlayPlintrBallp", "_GameScene", C::HideAll, 0},
      {6, "PlaySnake", P::None, "PlaySnake", "scene_Vordle", C::HideAll, 0},
      {7, "PlayBootle", P::None, "PlayBootle", "SampleScene", C::ShowSlotLater, 0},
      {8, "PlaySTACK", P::None, "", "MainStack", C::ShowSlotLater, 0},
      {9, "PlaySTQuell", P::None, "", "Grap1Scene", C::HideAll, 0},
      {10, "PlaySTZavomi", P::IgnoreLayer0In2D, "Zavomi", "PreloaderScene", C::HideAll, 0},
      {11, "PlaySolvane3d", P::None, "PlaySolvane3d", "GamePlayScene", C::None, 0},
      {12, "PlaySolite", P::None, "PlaySolite", "OneSceneOnly", C::HideAll, 0},
      {13, "PlayRunInHouse", P::None, "PlayRunInHouse", "Game", C::HideAll, 0},
  }};
  return kTable;
}

const std::array<std::string_view, 13>& EntrySceneNames() {
  // Rows 0 and 9 both load Grap1Scene, so fourteen rows give thirteen names.
  static constexpr std::array<std::string_view, 13> kNames = {
      "Grap1Scene", "Scene",         "BallMaze",      "GameMain",     "PembrelGame", "_GameScene", "scene_Vordle",
      "SampleScene", "MainStack",    "PreloaderScene", "GamePlayScene", "OneSceneOnly", "Game",
  };
  return kNames;
}

}  // namespace shell
