// Every level's board, in every rotation the loop shows it in, fits inside
// the band of the screen kept for it, on tall, standard and wide screens.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "painting/play/grid_camera.h"
#include "tests/painting/painting_world.h"

namespace painting {
namespace {

using testing::PaintingWorld;

struct ScreenSize {
  int width, height;
};

class BoardFraming : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(BoardFraming, EveryLevelFitsItsBandInEveryRotation) {
  const ScreenSize screen = GetParam();
  PaintingWorld w;
  w.tw.input().Queue(0, engine::ScreenEvent{screen.width, screen.height, 96});
  w.tw.LoadScene("ServicesOnly");
  MainAll::_indexGame = kGameIndex;
  // The opening levels, then four passes of the loop: each loop map in each rotation.
  const int levels = static_cast<int>(FirstLevelMaps().size() + 4 * LoopLevelMaps().size());
  for (int level = 0; level < levels; ++level) {
    w.Account().CurrentLevel.SetValue(level);
    w.tw.LoadScene("_GameScene");
    w.tw.Step(2);
    GridCameraController* framing = engine::FindObjectOfType<GridCameraController>();
    ASSERT_NE(framing, nullptr);
    const engine::Rect box = framing->BoardOnScreen();
    const engine::Rect band = framing->band;
    const float slack = 0.002f;
    EXPECT_GE(box.xMin(), band.xMin() - slack) << "level " << level + 1;
    EXPECT_LE(box.xMax(), band.xMax() + slack) << "level " << level + 1;
    EXPECT_GE(box.yMin(), band.yMin() - slack) << "level " << level + 1;
    EXPECT_LE(box.yMax(), band.yMax() + slack) << "level " << level + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardFraming,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2400}, ScreenSize{768, 1024},
                                           ScreenSize{960, 540}));

}  // namespace
}  // namespace painting
