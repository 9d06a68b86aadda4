#pragma once
// Layers of the race scene. Runners pass through each other; they meet the
// ground, the course triggers and the computer runners' markers.
namespace race::content {

inline constexpr int kRunnerLayer = 8;
inline constexpr int kGroundLayer = 9;
inline constexpr int kCourseTriggerLayer = 10;
inline constexpr int kMarkerLayer = 11;
inline constexpr int kGroundMask = 1 << kGroundLayer;

// Runners ignore each other; called when the race scene is built, undone on the way back.
void ApplyRaceLayerMatrix(bool racing);

}  // namespace race::content
