// The level drawn off-screen: the board, the piece and the controls land
// where they belong, and the victory screen's button stands clear of the board.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/gl/screenshot.h"
#include "engine/render/camera.h"
#include "engine/testing/offscreen_frame.h"
#include "engine/ui/rect_transform.h"
#include "tests/painting/painting_world.h"

namespace painting {

namespace {

using testing::PaintingWorld;

constexpr int kWidth = 540, kHeight = 960;

using Pixel = engine::testing::OffscreenFrame::Pixel;

class LevelScreenshot : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = std::make_unique<engine::testing::OffscreenFrame>(kWidth, kHeight);
    if (!frame_->valid()) GTEST_SKIP() << frame_->error();
  }

  void Render() {
    frame_->Capture();
    if (const char* dump = std::getenv("PAINTING_SCREENSHOT")) engine::gl::WriteScreenshot(dump, kWidth, kHeight);
  }
  // Bottom-left origin, as the screen's.
  Pixel At(int x, int y) const { return frame_->At(x, y); }
  Pixel AtWorld(const engine::Vector3& p) const {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(p);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // The centre of a named control on the screen.
  Pixel AtControl(const char* name) const {
    engine::RectTransform* rect = engine::GameObject::Find(name)->GetComponent<engine::RectTransform>();
    const engine::Vector3 c = rect->transform().position();
    return At(static_cast<int>(c.x), static_cast<int>(c.y));
  }

  std::unique_ptr<engine::testing::OffscreenFrame> frame_;
};

bool Pinkish(Pixel p) { return p.r > 180 && p.g < 150 && p.b > 60; }
bool Light(Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Navy(Pixel p) { return p.b > p.r + 20 && p.r < 110; }

TEST_F(LevelScreenshot, BoardPieceAndControlsAreDrawnWhereTheyBelong) {
  PaintingWorld w;
  w.tw.input().Queue(0, engine::ScreenEvent{kWidth, kHeight, 96});
  w.Start();
  Render();
  PlintrGrid* grid = w.Grid();
  EXPECT_TRUE(Pinkish(AtWorld(w.Piece()->transform().position() + engine::Vector3(0, 0.3f, 0)))) << "the ball";
  EXPECT_TRUE(Light(AtWorld(grid->TileAt(3, 1)->transform().position() + engine::Vector3(0, -0.4f, 0)))) << "an unpainted floor tile";
  EXPECT_TRUE(Navy(AtWorld(grid->TileAt(3, 2)->transform().position() + engine::Vector3(0, 0.4f, 0)))) << "the wall block";
  EXPECT_TRUE(Pinkish(AtControl("Skip"))) << "the skip button";
  EXPECT_TRUE(Navy(AtControl("Back"))) << "the back button";
  // The level label's text is dark on the light background.
  int dark = 0;
  for (int x = 200; x < 340; ++x)
    for (int y = kHeight - 80; y < kHeight - 30; ++y) dark += At(x, y).r < 100 ? 1 : 0;
  EXPECT_GT(dark, 100) << "the level label";
}

TEST_F(LevelScreenshot, VictoryButtonStandsClearOfTheBoard) {
  PaintingWorld w;
  w.tw.input().Queue(0, engine::ScreenEvent{kWidth, kHeight, 96});
  w.Start();
  w.World()->WinGame();
  w.tw.StepSeconds(3);
  Render();
  EXPECT_TRUE(Pinkish(AtControl("NextLevel")));
  const engine::Vector3 button = engine::GameObject::Find("NextLevel")->transform().position();
  const engine::Vector3 nearEdge = engine::Camera::main()->WorldToScreenPoint(w.Grid()->TileAt(3, 0)->transform().position());
  EXPECT_LT(button.y + 40, nearEdge.y) << "the button sits below the board's near edge";
}

}  // namespace

}  // namespace painting
