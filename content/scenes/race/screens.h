#pragma once
// The race's screens, built into the current scene: the switcher with its
// five panels (main menu with the store, search, in-race display, finish
// board, world records), the loading overlay, the rate and no-ads pop-ups,
// and the scene's race texts, sound and analytics. The "Game" scene builder
// calls it once the race manager and the runners exist.

namespace race {
namespace content {
struct RaceSceneParts;
}

void BuildRaceScreens(content::RaceSceneParts& parts);

}  // namespace race
