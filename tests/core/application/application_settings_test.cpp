/*
 * Runs the application-level components in a TestWorld and checks screen scaling, sprite sorting,
 * render-queue overrides, quality switches and the debug-build flag. What the components write is
 * caught by replaceable hooks: a Platform subclass records resolution requests, and lambdas placed
 * in core::links::Current() take the sorting and render-queue calls. These hooks outlast a single
 * test, so the fixtures restore them in TearDown. Input events are queued against a frame number
 * and take effect when Step runs that frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application/quality.h"
#include "core/application/render_queue_override.h"
#include "core/application/set_screen_resolution.h"
#include "core/application/sprite_sorting.h"
#include "core/debug_helper.h"
#include "core/engine_links.h"
#include "core/time/uni_time.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/testing/test_world.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::TestWorld;

class LinkedTest : public ::testing::Test {
 protected:
  // The lambdas a test installs capture its locals by reference, and those locals are gone once
  // the test body returns, before TearDown runs. Without the reset, a later test could call into
  // them.
  void TearDown() override { core::links::ResetToDefaults(); }
};

// A window that reports a requested size from the next frame on, as a device does.
class FollowingPlatform final : public engine::Platform {
 public:
  explicit FollowingPlatform(TestWorld& tw) : tw_(tw) {}
  int width() const override { return engine::Screen::width(); }
  int height() const override { return engine::Screen::height(); }
  float dpi() const override { return 0; }
  bool fullScreen() const override { return true; }
  bool minimised() const override { return false; }
  void SetResolution(int w, int h, bool full) override {
    requests.emplace_back(w, h);
    fullScreenAsked = full;
    // The new size arrives as an event on the next frame, so a test has to step before Screen
    // reports it. With follow off, the request is only recorded and the screen keeps its size.
    if (follow) tw_.input().Queue(engine::Time::frameCount() + 1, engine::ScreenEvent{w, h, 0});
  }
  void SetFullScreen(bool) override {}
  void Minimise() override {}
  void SetTextInputActive(bool) override {}
  bool textInputActive() const override { return false; }

  std::vector<std::pair<int, int>> requests;
  bool fullScreenAsked = false;
  bool follow = true;

 private:
  // Not owned. The tests declare the TestWorld before the platform, so it is destroyed after it.
  TestWorld& tw_;
};

class ScreenResolutionTest : public LinkedTest {
 protected:
  void TearDown() override {
    // The current platform points at a local of the finished test body, so it is cleared before
    // anything else can use it.
    engine::Platform::SetCurrent(nullptr);
    LinkedTest::TearDown();
  }
};

// 1080 x 2340 scaled by 0.75 is 810 x 1755. After the first load the screen itself reports 810 x
// 1755, and taking that as the native size would make the next load ask for 607 x 1316.
TEST_F(ScreenResolutionTest, ScalesTheNativeSizeOnceAndNotAgainOnEveryLoad) {
  TestWorld tw;
  // The native size is kept statically, so one remembered from an earlier test would otherwise be
  // scaled here.
  UniApplication::SetScreenResolution::ForgetNativeSize();
  FollowingPlatform platform(tw);
  engine::Platform::SetCurrent(&platform);
  std::vector<std::pair<int, int>>& requests = platform.requests;
  tw.input().Queue(0, engine::ScreenEvent{1080, 2340, 0});
  tw.Step();
  tw.AddScene("_GameScene", [] { GameObject::Create("Res").AddComponent<UniApplication::SetScreenResolution>(); });
  tw.LoadScene("_GameScene");
  // Lets the screen event queued by the first load arrive, so the later loads see the reduced
  // size.
  tw.Step();
  EXPECT_EQ(engine::Screen::height(), 1755);
  EXPECT_FLOAT_EQ(UniApplication::SetScreenResolution::Instance()->EffectiveScreenScaleDown(), 0.75f);
  tw.LoadScene("_GameScene");
  tw.LoadScene("_GameScene");
  // The parentheses select the count constructor: three equal entries, one for each LoadScene.
  EXPECT_EQ(requests, (std::vector<std::pair<int, int>>(3, {810, 1755})));
  EXPECT_TRUE(platform.fullScreenAsked) << "the full-screen state is kept";
}

// 1081 x 0.75 = 810.75 and 2341 x 0.75 = 1755.75, so truncation gives 810 x 1755 where rounding
// would give 811 x 1756.
TEST_F(ScreenResolutionTest, TruncatesAndRemovesADuplicate) {
  TestWorld tw;
  UniApplication::SetScreenResolution::ForgetNativeSize();
  FollowingPlatform platform(tw);
  platform.follow = false;
  engine::Platform::SetCurrent(&platform);
  std::vector<std::pair<int, int>>& requests = platform.requests;
  tw.input().Queue(0, engine::ScreenEvent{1081, 2341, 0});
  tw.Step();
  tw.Create("A").AddComponent<UniApplication::SetScreenResolution>();
  engine::ScopedLogCapture log;
  tw.Create("B").AddComponent<UniApplication::SetScreenResolution>();
  EXPECT_TRUE(log.ContainsWarning("A singleton can only be instantiated once!"));
  // A single entry shows that the rejected second component made no request of its own.
  EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{810, 1755}}));
}

struct DepthCase {
  float z;
  int expected;
};

class SpriteDepthTest : public LinkedTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(SpriteDepthTest, RoundsHalvesToEven) {
  TestWorld tw;
  auto& s = tw.Create("S").AddComponent<UniApplication::SpriteDepthSorting>();
  s.transform().SetPosition(Vector3(0, 0, GetParam().z));
  EXPECT_EQ(s.SortingDepth(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ties, SpriteDepthTest,
                         ::testing::Values(DepthCase{-0.125f, 12}, DepthCase{-0.375f, 38}, DepthCase{0.125f, -12},
                                           DepthCase{-1.0f, 100}));

// Root contributes 2 x 100 = 200, the child's local z gives 0.5 x 100 = 50, and its offset adds 3.
// Middle has no sorting component, so the search for a sorting parent passes over it to Root.
TEST_F(LinkedTest, SpriteDepthAddsItsSortingParentAndWritesTheOrder) {
  TestWorld tw;
  std::vector<int> orders;
  core::links::Current().setSortingOrder = [&](GameObject& go, int order) {
    // Root carries a sorting component too, so its writes are filtered out.
    if (go.name() == "Child") orders.push_back(order);
    return true;
  };
  auto& root = tw.Create("Root");
  auto& parentSorting = root.AddComponent<UniApplication::SpriteDepthSorting>();
  root.transform().SetPosition(Vector3(0, 0, -2));
  auto& middle = GameObject::Create("Middle", root.transform());
  auto& child = GameObject::Create("Child", middle.transform());
  child.transform().SetLocalPosition(Vector3(0, 0, -0.5f));
  auto& sorting = child.AddComponent<UniApplication::SpriteDepthSorting>();
  sorting.sortingDepthOffset = 3;
  EXPECT_EQ(sorting.SortingParent(), &parentSorting);
  EXPECT_EQ(sorting.SortingDepth(), 200 + 50 + 3);
  // Drops the child's own 50 and leaves 200 + 3.
  sorting.useLocalZPosition = false;
  EXPECT_EQ(sorting.SortingDepth(), 203);
  tw.Step();
  // Reading SortingDepth() writes nothing, so the earlier 253 never reached the hook. The step
  // writes the value current at that time.
  EXPECT_EQ(orders, std::vector<int>{203});
  sorting.ForceSetParent(&sorting);  // a cycle made by hand does not hang
  EXPECT_NO_FATAL_FAILURE((void)sorting.SortingDepth());
}

// The layer is applied as the component is added, with no step needed. A is added before the pause
// and B during it, so only A appears.
TEST_F(LinkedTest, SortingLayerAppliesUnlessPaused) {
  TestWorld tw;
  std::vector<std::string> applied;
  core::links::Current().setSortingLayer = [&](GameObject& go, std::string_view layer, int order) {
    applied.push_back(go.name() + ":" + std::string(layer) + ":" + std::to_string(order));
    return true;
  };
  auto& a = tw.Create("A").AddComponent<UniApplication::SortingLayer>();
  EXPECT_EQ(a.sortingLayerName, "Default");
  UniTime::UniTime::Pause("menu", true, false);
  tw.Create("B").AddComponent<UniApplication::SortingLayer>();
  EXPECT_EQ(applied, std::vector<std::string>{"A:Default:0"});
}

// The two lambdas act as one material: writes change the value that reads return. The first write
// takes 2000 to 3000, after which the reads match and the remaining frames write nothing.
TEST_F(LinkedTest, RenderQueueIsWrittenOnlyWhenItDiffers) {
  TestWorld tw;
  int queue = 2000, writes = 0;
  core::links::Current().renderQueue = [&](GameObject&, bool shared) -> std::optional<int> {
    EXPECT_TRUE(shared);
    return queue;
  };
  core::links::Current().setRenderQueue = [&](GameObject&, bool, int q) {
    queue = q;
    ++writes;
  };
  tw.Create("R").AddComponent<UniApplication::RenderQueueOverride>();
  tw.Step(3);
  EXPECT_EQ(queue, 3000);
  EXPECT_EQ(writes, 1);

  // Without a material there is nothing to keep.
  auto& byMaterial = tw.Create("M").AddComponent<UniApplication::RenderQueueOverride_Material>();
  EXPECT_EQ(byMaterial.renderQueue, 3000);
  tw.Step();
}

TEST(QualityTest, LowEndRemovesObjectsAndPicksTheFrameRate) {
  TestWorld tw;
  UniApplication::Quality::SetHighEnd(false);
  EXPECT_TRUE(UniApplication::Quality::LowEnd());
  auto& doomed = tw.Create("Fx");
  doomed.AddComponent<UniApplication::DestroyOnLowEnd>();
  // A Ref compares equal to nullptr once its object is destroyed, so it can still be tested after
  // the step, when the plain reference must not be used.
  engine::Ref<GameObject> handle(&doomed);
  auto& rate = tw.Create("Rate");
  // Keeps the component from acting on its default rate while it is added. Activation then applies
  // the 30 at once, before any step.
  rate.SetActive(false);
  auto& setter = rate.AddComponent<UniApplication::SetApplicationTargetFramerate>();
  setter.lowEndTargetFramerate = 30;
  rate.SetActive(true);
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  tw.Step();
  EXPECT_EQ(handle, nullptr);
  // Checks the opposite setter and also leaves the static quality state at high end for later
  // tests.
  UniApplication::Quality::SetLowEnd(false);
  EXPECT_TRUE(UniApplication::Quality::HighEnd());
}

// The answer acts as an OR of the build type and the override. With NDEBUG the override decides
// alone; without it, overriding with false cannot turn the answer off. The override is static, so
// it is cleared at both ends.
TEST(DebugHelperTest, OverrideCountsOutsideDebugBuilds) {
  DebugHelper::ClearOverride();
#ifdef NDEBUG
  EXPECT_FALSE(DebugHelper::isDebugBuild());
  DebugHelper::SetDebugBuild(true);
  EXPECT_TRUE(DebugHelper::isDebugBuild());
#else
  DebugHelper::SetDebugBuild(false);
  EXPECT_TRUE(DebugHelper::isDebugBuild());
#endif
  DebugHelper::ClearOverride();
}

}  // namespace
