#pragma once
// The ball-snake scene's interface: the tap zone, the cover, play and game-over
// panels, the continue offer, the options panel and the rate pop-up.

namespace GameFramework {
class Game;
}
namespace Vordle {
class BallSnake;
class CameraAdaptSizeToKeepSameWidth;
}  // namespace Vordle

namespace snake {

// The share of the screen's height at its top that holds the back and options buttons.
inline constexpr float kTopBarPercent = 10;
// In the canvas's reference units: the top bar (Back, the score, Options) and
// the strip at the bottom where the shell shows its banner.
inline constexpr float kTopBarHeight = 96;
inline constexpr float kBannerStripHeight = 100;

// The panels, and the camera's view fitted between the top bar and the banner strip.
void BuildPanels(GameFramework::Game& game, Vordle::BallSnake& snake, Vordle::CameraAdaptSizeToKeepSameWidth& view);

}  // namespace snake
