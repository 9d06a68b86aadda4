#pragma once
// The ball-snake game's scene and its hooks into the app shell.
//
//   snake::RegisterSnakeScenes();   // takes over "scene_Vordle", wires the continue reward (game 6)

#include <memory>

#include "engine/anim/animation_curve.h"

namespace engine {
class AudioClip;
class Texture2D;
}  // namespace engine

namespace snake {

inline constexpr const char* kSceneName = "scene_Vordle";
inline constexpr int kGameIndex = 6;

// Options of one build of the scene (tests switch parts off or on).
struct SceneOptions {
  bool adPlacements = true;     // UniAds.AdsManager in the scene: continues are paid with a video
  bool rateManager = true;      // UniRate.SnakeRateManager in the scene
  bool spawner = true;          // the endless grid; off for hand-placed fixtures
  bool interface = true;        // the panels
};
SceneOptions& Options();

void BuildSnakeScene();
void RegisterSnakeScenes();

// The hit delay in seconds by the number of hits on the same block: a quarter
// second for the first, shorter for the following ones, never zero.
engine::AnimationCurve HitDelayCurve();

// Short effects made in code.
std::shared_ptr<engine::AudioClip> BallHitSound();
std::shared_ptr<engine::AudioClip> PickupSound();

// A white disc with a soft edge, for balls and pickups.
std::shared_ptr<engine::Texture2D> DiscTexture();
// A white five-pointed star with a soft edge, point up, for the rate pop-up.
std::shared_ptr<engine::Texture2D> StarTexture();

}  // namespace snake
