/*
 * Follows a good, a broken and a moved shader through a build that is put off until something
 * first needs the program. The fixture opens a hidden window for each test, because building needs
 * a current GL context, and skips the test where there is none.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/log.h"
#include "engine/platform/gl/shader.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/testing/headless_drivers.h"

namespace engine::gl {
namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
void main() { gl_Position = vec4(aPos, 1.0); })";

const char* kFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; })";

const char* kBroken = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = undefinedThing; })";

class GlShaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::UseHeadlessDrivers();
    WindowSettings s;
    s.hidden = true;
    s.width = 64;
    s.height = 64;
    window_ = std::make_unique<SdlWindow>(s);
    if (!window_->valid()) GTEST_SKIP() << "no GL context here: " << window_->error();
  }
  // Outlives the shaders, which are locals of the test bodies, so the context is still there when
  // they are destroyed.
  std::unique_ptr<SdlWindow> window_;
};

TEST_F(GlShaderTest, BuildsOnFirstUseAndFindsItsUniforms) {
  Shader shader("flat", kVertex, kFragment);
  EXPECT_FALSE(shader.built());
  // The lookup itself sets off the build.
  const GLint location = shader.Uniform("uColor");
  EXPECT_TRUE(shader.built());
  EXPECT_GE(location, 0);
  EXPECT_TRUE(shader.valid());
  GLint current = 0;
  shader.Use();
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_NE(current, 0);
  // GL's own answer for a name the program does not have; setting a uniform at -1 is silently
  // ignored.
  EXPECT_EQ(shader.Uniform("uMissing"), -1);
}

TEST_F(GlShaderTest, ABrokenSourceIsReportedOnFirstUseOnly) {
  ScopedLogCapture log;
  Shader shader("broken", kVertex, kBroken);
  EXPECT_FALSE(log.ContainsError());
  // This is the first use, so it compiles and logs the error; the calls after it must not try
  // again, which keeps the count at one.
  EXPECT_FALSE(shader.valid());
  EXPECT_TRUE(log.ContainsError("'broken' does not compile"));
  shader.Use();  // binds no program, and is no fault
  EXPECT_EQ(shader.Uniform("uColor"), -1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(GlShaderTest, AMovedShaderBuildsInItsNewPlace) {
  Shader from("flat", kVertex, kFragment);
  Shader to;
  EXPECT_TRUE(to.built());  // nothing to build
  EXPECT_FALSE(to.valid());
  to = std::move(from);
  // The pending build moves along with the sources: the target had nothing to build, now has
  // something unbuilt, and valid() then builds it.
  EXPECT_FALSE(to.built());
  EXPECT_TRUE(to.valid());
  Shader moved(std::move(to));
  EXPECT_TRUE(moved.valid());
  EXPECT_GE(moved.Uniform("uColor"), 0);
}

}  // namespace
}  // namespace engine::gl
