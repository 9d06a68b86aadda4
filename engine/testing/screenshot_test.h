#pragma once
// A test that draws the scene off-screen and reads the picture back: a hidden
// window, the upright phone screen every game lays out for unless the test
// opens another size, and the test skipped cleanly where no GL context exists.
//
//   class MenuPicture : public engine::testing::ScreenshotTest<> {};
//   TEST_F(MenuPicture, PlayButtonIsGreen) {
//     ...build the scene, queue engine::ScreenEvent{kWidth, kHeight, 96}...
//     Capture();
//     EXPECT_GT(AtFromTop(270, 500).g, 140);
//   }
//
// `Base` is the fixture underneath (::testing::TestWithParam<P> for a
// parameterised one). A derived SetUp calls this one first and returns when
// IsSkipped().

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/gl/screenshot.h"
#include "engine/testing/offscreen_frame.h"

namespace engine::testing {

template <class Base = ::testing::Test>
class ScreenshotTest : public Base {
 public:
  using Pixel = OffscreenFrame::Pixel;
  static constexpr int kWidth = 540, kHeight = 960;

 protected:
  void SetUp() override { OpenFrame(kWidth, kHeight); }
  void TearDown() override { frame_.reset(); }

  // A frame of this size instead; skips the test where none can be had.
  void OpenFrame(int width, int height) {
    width_ = width;
    height_ = height;
    frame_ = std::make_unique<OffscreenFrame>(width, height);
    if (!frame_->valid()) GTEST_SKIP() << frame_->error();
  }

  // The software GL driver's shader compiler keeps allocations that it frees
  // only by unloading itself, and a binary that checks for leaks reports them:
  // there the test is skipped, and the normal build draws and checks it.
  static void SkipWhereLeaksAreChecked() {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "drawn in the normal build only";
#endif
  }

  // Draws the scene as it stands and keeps its pixels.
  void Capture() { frame_->Capture(); }

  // From the bottom-left corner, as GL reads.
  Pixel At(int x, int y) const { return frame_->At(x, y); }
  // From the top-left corner, as a layout is written and a picture reads.
  Pixel AtFromTop(int x, int y) const { return frame_->At(x, height_ - 1 - y); }

  // How many pixels of the box x0 <= x < x1, y0 <= y < y1 (y from the top) pass
  // `test`, looking at every `step`th row and column.
  template <class Test>
  int CountFromTop(int x0, int y0, int x1, int y1, Test test, int step = 1) const {
    int n = 0;
    for (int y = y0; y < y1; y += step)
      for (int x = x0; x < x1; x += step) n += test(AtFromTop(x, y)) ? 1 : 0;
    return n;
  }

  // The last drawn picture as a PNG at `path`.
  void Save(const std::string& path) const { gl::WriteScreenshot(path, width_, height_); }
  // The same as `file` in the folder that the environment variable
  // `folderVariable` names, when it is set: pictures kept for a person to look at.
  void SaveIfAsked(const char* folderVariable, const std::string& file) const {
    if (const char* dir = std::getenv(folderVariable)) Save(std::string(dir) + "/" + file);
  }

  const OffscreenFrame& frame() const { return *frame_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::unique_ptr<OffscreenFrame> frame_;
  int width_ = kWidth, height_ = kHeight;
};

}  // namespace engine::testing
