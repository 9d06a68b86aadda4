#pragma once
// The ball-snake scene's interface: the tap zone, the cover, play and game-over
// panels, the continue offer, the options panel and the rate pop-up.

namespace GameFramework {
class Game;
}
namespace Vordle {
class BallSnake;
}

namespace snake {

// The share of the screen's height at its top that holds the back and options buttons.
inline constexpr float kTopBarPercent = 10;

void BuildPanels(GameFramework::Game& game, Vordle::BallSnake& snake);

}  // namespace snake
