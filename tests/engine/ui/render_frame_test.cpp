/*
 * Sets up small worlds of cameras, meshes, sprites and canvases, then checks what BuildRenderFrame
 * gathers from them. Many tests use the fixture's world: the helpers add objects to it, Frame()
 * steps it and builds, and the result is compared by address with the references the helpers
 * returned, so those objects must outlive the checks. The tests with a table of screen-covering
 * cases make a fresh world for each case instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/testing/test_world.h"
#include "engine/ui/ui_frame.h"
#include "tests/engine/ui/ui_test_helpers.h"

namespace engine {
namespace {

using namespace ui_test;

// The frame a backend draws, read headless: order, culling, blending and clearing.
class RenderFrameTest : public ::testing::Test {
 protected:
  // The queued size takes effect through the step, so the screen is 800 x 600 before a test's body
  // runs; the plain-texture test reads pixelRect() with no step of its own and counts on this.
  void SetUp() override {
    tw.input().Queue(0, ScreenEvent{800, 600, 0});
    tw.Step();
  }
  // Left at its default place, the camera stands ten units back on z and looks towards +z, so
  // whatever a test puts round the origin is ahead of it.
  Camera& MakeCamera(const std::string& name, float depth, Vector3 at = {0, 0, -10}) {
    auto& go = tw.Create(name);
    auto& cam = go.AddComponent<Camera>();
    cam.SetDepth(depth);
    go.transform().SetPosition(at);
    return cam;
  }
  // A negative queue leaves the material's queue unset, which lets a test see what the colour
  // alone leads to. Each cube gets its own material, but the mesh is the shared primitive, so a
  // test that alters a mesh has to copy it first.
  MeshRenderer& MakeCube(const std::string& name, Vector3 at, Color color, int queue = -1) {
    auto& go = tw.Create(name);
    go.AddComponent<MeshFilter>().SetSharedMesh(GetPrimitiveMesh(PrimitiveType::Cube));
    auto m = Material::Create("Standard");
    m->SetColor(color);
    if (queue >= 0) m->SetRenderQueue(queue);
    auto& r = go.AddComponent<MeshRenderer>();
    r.SetSharedMaterial(m);
    go.transform().SetPosition(at);
    return r;
  }
  SpriteRenderer& MakeSprite(const std::string& name, std::string layer, int order, float z) {
    auto& go = tw.Create(name);
    auto& s = go.AddComponent<SpriteRenderer>();
    s.SetSprite(Sprite::Create(Texture2D::Create(2, 2)));
    s.SetSortingLayerName(std::move(layer));
    s.SetSortingOrder(order);
    go.transform().SetPosition({0, 0, z});
    return s;
  }
  RenderFrame Frame() {
    tw.Step();
    return BuildRenderFrame(800, 600);
  }
  testing::TestWorld tw;
};

TEST_F(RenderFrameTest, CamerasDrawByDepthAndKeepOnlyTheLayersTheyCull) {
  // Made with depth 5 before the one with -1, so merely keeping the order of making would put
  // Front first and fail.
  Camera& front = MakeCamera("Front", 5);
  Camera& back = MakeCamera("Back", -1);
  Camera& squashed = MakeCamera("Squashed", 0);
  squashed.SetRect({0, 0, 0, 1});  // no pixels: nothing to draw
  back.SetCullingMask(1 << 3);
  MeshRenderer& plain = MakeCube("Plain", {0, 0, 0}, Color::white());
  MeshRenderer& tagged = MakeCube("Tagged", {0, 0, 0}, Color::white());
  tagged.gameObject().SetLayer(3);
  const RenderFrame f = Frame();
  ASSERT_EQ(f.cameras.size(), 2u);
  EXPECT_EQ(f.cameras[0].camera, &back);
  EXPECT_EQ(f.cameras[1].camera, &front);
  ASSERT_EQ(f.cameras[0].meshes.size(), 1u);
  EXPECT_EQ(f.cameras[0].meshes[0].renderer, &tagged);
  ASSERT_EQ(f.cameras[1].meshes.size(), 2u);
  EXPECT_EQ(f.cameras[1].meshes[0].renderer, &plain);
}

TEST_F(RenderFrameTest, OpaqueMeshesComeFrontToBackThenBlendedOnesByQueueAndBackToFront) {
  MakeCamera("Camera", 0, {0, 0, -10});
  // No queue is passed, so the alpha of 0.5 alone has to make this cube blended.
  MeshRenderer& nearGlass = MakeCube("NearGlass", {0, 0, -5}, Color(1, 1, 1, 0.5f));
  MeshRenderer& wall = MakeCube("Wall", {0, 0, 20}, Color::white());
  MeshRenderer& farGlass = MakeCube("FarGlass", {0, 0, 10}, Color(1, 1, 1, 0.5f));
  MeshRenderer& overlay = MakeCube("Overlay", {0, 0, 30}, Color::white(), 4000);  // an opaque colour in a later queue
  MeshRenderer& floor = MakeCube("Floor", {0, -5, 0}, Color::white());
  const RenderFrame f = Frame();
  ASSERT_EQ(f.cameras.size(), 1u);
  std::vector<const Renderer*> order;
  std::vector<bool> blended;
  for (const MeshDraw& d : f.cameras[0].meshes) {
    order.push_back(d.renderer);
    blended.push_back(d.blended);
  }
  // From the camera at z -10 the opaque Floor is 10 ahead and Wall 30, so they run near to far.
  // Among the blended, FarGlass at 20 precedes NearGlass at 5. Overlay is the farthest at 40 and
  // would lead them by distance, but queue 4000 is compared first and puts it last.
  const std::vector<const Renderer*> expected = {&floor, &wall, &farGlass, &nearGlass, &overlay};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(blended, (std::vector<bool>{false, false, true, true, true}));
}

// Each camera keeps the meshes whose box reaches into its view: one partly in
// view is drawn, one wholly behind, beside, or past the far plane is not.
TEST_F(RenderFrameTest, MeshesOutsideACamerasViewAreLeftOut) {
  Camera& cam = MakeCamera("Camera", 0, {0, 0, -10});
  cam.SetFarClipPlane(100);
  struct Case {
    const char* name;
    Vector3 at;
    Vector3 scale;
    bool drawn;
  };
  // The case with its centre outside is scaled to 100 wide: a unit cube at x -60 then runs from
  // -110 to -10, and its near end is what enters the view 20 units ahead. Testing the centre alone
  // would drop it.
  const Case cases[] = {
      {"ahead", {0, 0, 0}, {1, 1, 1}, true},
      {"behind", {0, 0, -20}, {1, 1, 1}, false},
      {"far to the left", {-200, 0, 0}, {1, 1, 1}, false},
      {"far above", {0, 200, 0}, {1, 1, 1}, false},
      {"past the far plane", {0, 0, 200}, {1, 1, 1}, false},
      {"centre outside, box reaching in", {-60, 0, 10}, {100, 1, 1}, true},
      {"straddling the near plane", {0, 0, -10}, {1, 1, 1}, true},
  };
  std::vector<const Renderer*> expected;
  for (const Case& c : cases) {
    MeshRenderer& r = MakeCube(c.name, c.at, Color::white());
    r.transform().SetLocalScale(c.scale);
    if (c.drawn) expected.push_back(&r);
  }
  // A mesh whose box was never worked out is drawn wherever it is.
  auto unboxed = std::make_shared<Mesh>(*GetPrimitiveMesh(PrimitiveType::Cube));
  // Done on a copy, since the cubes from MakeCube share the primitive mesh and would all lose
  // their boxes with it.
  unboxed->SetBounds(Bounds{});
  // It stands where the "behind" cube is left out, so the missing box is the only reason for it to
  // be drawn.
  MeshRenderer& loose = MakeCube("unboxed", {0, 0, -20}, Color::white());
  loose.GetComponent<MeshFilter>()->SetSharedMesh(unboxed);
  expected.push_back(&loose);

  const RenderFrame f = Frame();
  ASSERT_EQ(f.cameras.size(), 1u);
  std::vector<const Renderer*> drawn;
  for (const MeshDraw& d : f.cameras[0].meshes) drawn.push_back(d.renderer);
  // Only which meshes are drawn matters here, not their order, so both lists are sorted by address
  // before they are compared.
  std::sort(drawn.begin(), drawn.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(drawn, expected);

  // A second camera turned round sees what the first left out behind it.
  Camera& back = MakeCamera("Back", 1, {0, 0, -10});
  // Half a turn about y makes it look towards -z, where the cube at z -20 is 10 units ahead.
  back.transform().SetRotation(Euler(0, 180, 0));
  const RenderFrame turned = Frame();
  ASSERT_EQ(turned.cameras.size(), 2u);
  bool sawBehind = false;
  for (const MeshDraw& d : turned.cameras[1].meshes) sawBehind |= d.renderer->gameObject().name() == "behind";
  EXPECT_TRUE(sawBehind);
}

TEST_F(RenderFrameTest, AFigureOutOfViewIsNeitherPosedNorDrawnUnlessItsBonesCarryItBeyondItsBox) {
  MakeCamera("Camera", 0, {0, 0, -10}).SetFarClipPlane(100);
  // Nothing here sets the bounds, so the boxed cases depend on the mesh having worked out its box
  // from the geometry given to it.
  auto mesh = Mesh::Create("Figure");
  mesh->SetVertices({Vector3(0), Vector3(0, 1, 0), Vector3(1, 0, 0)});
  mesh->SetTriangles({0, 1, 2});
  mesh->SetBoneWeights({BoneWeight::Rigid(0), BoneWeight::Rigid(0), BoneWeight::Rigid(0)});
  const Matrix4x4 pose[] = {Matrix4x4(1.0f)};
  struct Case {
    const char* name;
    Vector3 at;
    bool updateWhenOffscreen;
    bool boxed;
    bool drawn;
  };
  const Case cases[] = {
      {"in view", {0, 0, 0}, false, true, true},
      {"far to the left", {-200, 0, 0}, false, true, false},
      {"far to the left, posed off screen", {-200, 0, 0}, true, true, true},
      {"far to the left, its box never worked out", {-200, 0, 0}, false, false, true},
  };
  std::vector<const SkinnedMeshRenderer*> renderers;
  for (const Case& c : cases) {
    std::shared_ptr<Mesh> own = mesh;
    if (!c.boxed) {
      own = std::make_shared<Mesh>(*mesh);
      own->SetBounds(Bounds{});
    }
    auto& r = tw.Create(c.name).AddComponent<SkinnedMeshRenderer>();
    r.SetSharedMesh(own);
    r.SetSharedMaterial(Material::Create("Standard"));
    r.SetSkinMatrices(pose);
    // Bones can carry vertices outside the mesh's box, so with this set the box no longer decides:
    // the figure at x -200 is drawn, although the same figure without it is left out.
    r.SetUpdateWhenOffscreen(c.updateWhenOffscreen);
    r.transform().SetPosition(c.at);
    renderers.push_back(&r);
  }
  const RenderFrame f = Frame();
  ASSERT_EQ(f.cameras.size(), 1u);
  for (size_t i = 0; i < std::size(cases); ++i) {
    bool drawn = false;
    for (const MeshDraw& d : f.cameras[0].meshes) drawn |= d.renderer == renderers[i];
    EXPECT_EQ(drawn, cases[i].drawn) << cases[i].name;
  }
}

TEST_F(RenderFrameTest, SpritesSortByLayerThenOrderThenBackToFront) {
  MakeCamera("Camera", 0, {0, 0, -10});
  SortingLayers::Set({"Background", "Default", "Foreground"});
  SpriteRenderer& front = MakeSprite("Front", "Foreground", -5, 0);
  SpriteRenderer& nearDefault = MakeSprite("NearDefault", "Default", 0, -2);
  SpriteRenderer& farDefault = MakeSprite("FarDefault", "Default", 0, 5);
  SpriteRenderer& laterOrder = MakeSprite("LaterOrder", "Default", 1, 9);
  SpriteRenderer& back = MakeSprite("Back", "Background", 10, 0);
  SpriteRenderer& unknown = MakeSprite("Unknown", "NoSuchLayer", -1, 0);  // sorts as Default
  const RenderFrame f = Frame();
  // Set through a static call rather than on the fixture's world, the list is cleared by hand so
  // that it does not reach later tests.
  SortingLayers::Set({});
  // Layer decides first: Back leads in spite of order 10 and Front ends in spite of order -5.
  // Within Default, Unknown's -1 comes before the zeros, and LaterOrder's 1 after them though it
  // is the farthest, at z 9. Only the two with order 0 are settled by distance, z 5 before z -2.
  const std::vector<const SpriteRenderer*> expected = {&back, &unknown, &farDefault, &nearDefault, &laterOrder, &front};
  EXPECT_EQ(f.cameras[0].sprites, expected);
}

TEST_F(RenderFrameTest, CanvasesComeOverTheCamerasBySortingOrder) {
  MakeCamera("Camera", 0);
  Canvas& top = MakeCanvas("Top", {800, 600});
  top.SetSortingOrder(10);
  Canvas& base = MakeCanvas("Base", {800, 600});
  RectTransform& popup = CreateUiObject("Popup", base.rectTransform());
  Canvas& nested = popup.gameObject().AddComponent<Canvas>();
  // Lets the nested canvas sort by its own 20, so it comes after Top's 10 although its parent Base
  // comes before Top.
  nested.SetOverrideSorting(true);
  nested.SetSortingOrder(20);
  Image& under = AddWidget<Image>(base.rectTransform(), "Under", {0, 0}, {10, 10});
  Image& inPopup = AddWidget<Image>(popup, "InPopup", {0, 0}, {10, 10});
  const RenderFrame f = Frame();
  ASSERT_EQ(f.canvases.size(), 3u);
  EXPECT_EQ(f.canvases[0].canvas, &base);
  EXPECT_EQ(f.canvases[1].canvas, &top);
  EXPECT_EQ(f.canvases[2].canvas, &nested);
  ASSERT_EQ(f.canvases[0].items.size(), 1u);
  EXPECT_EQ(f.canvases[0].items[0].graphic, &under);
  ASSERT_EQ(f.canvases[2].items.size(), 1u);
  EXPECT_EQ(f.canvases[2].items[0].graphic, &inPopup);
}

TEST_F(RenderFrameTest, TheFirstClearIsLeftOutOnlyWhenTheFirstDrawCoversTheScreenOpaquely) {
  struct Case {
    std::string what;
    bool camera;
    CameraClearFlags clear;
    Rect viewport;
    float panelAlpha;  // < 0: no panel
    bool clearFirst;
  };
  const Rect full{0, 0, 1, 1}, half{0, 0, 0.5f, 1};
  // The first clear can go only if every pixel's colour is replaced anyway. A viewport 0.5 wide
  // leaves the right half untouched, a depth-only clear leaves the old colours, and a panel at
  // alpha 0.5 mixes with whatever lies beneath, so those three still need it.
  const Case cases[] = {
      {"nothing at all", false, CameraClearFlags::SolidColor, full, -1, true},
      {"a camera clearing the whole screen", true, CameraClearFlags::SolidColor, full, -1, false},
      {"a sky over the whole screen", true, CameraClearFlags::Skybox, full, -1, false},
      {"a camera on half the screen", true, CameraClearFlags::SolidColor, half, -1, true},
      {"a camera clearing depth only", true, CameraClearFlags::Depth, full, -1, true},
      {"an opaque full-screen panel", false, CameraClearFlags::SolidColor, full, 1, false},
      {"a see-through full-screen panel", false, CameraClearFlags::SolidColor, full, 0.5f, true},
  };
  for (const Case& c : cases) {
    // A world for each case keeps its camera and panel out of the next one. MakeCanvas is given no
    // world and so relies on this one being current.
    testing::TestWorld world;
    world.input().Queue(0, ScreenEvent{800, 600, 0});
    if (c.camera) {
      auto& cam = world.Create("Camera").AddComponent<Camera>();
      cam.SetClearFlags(c.clear);
      cam.SetRect(c.viewport);
    }
    if (c.panelAlpha >= 0) {
      Canvas& canvas = MakeCanvas("Canvas", {800, 600});
      AddWidget<Image>(canvas.rectTransform(), "Panel", {0, 0}, {800, 600}).SetColor(Color(0.2f, 0.3f, 0.4f, c.panelAlpha));
    }
    world.Step(2);
    EXPECT_EQ(BuildRenderFrame(800, 600).clearFirst, c.clearFirst) << c.what;
  }
}

TEST_F(RenderFrameTest, OnlyAnOpaquePanelOverTheWholeScreenHidesTheScreensCameras) {
  struct Case {
    std::string what;
    Vector2 size;
    float alpha;
    bool hidden;
  };
  // Each failing case misses by one condition: alpha 0.99 still lets a little of the scene
  // through, a height of 590 leaves a strip of 10 uncovered, and alpha 0 covers nothing whatever
  // its size.
  const Case cases[] = {
      {"an opaque full-screen panel", {800, 600}, 1, true},
      {"a see-through full-screen panel", {800, 600}, 0.99f, false},
      {"an opaque panel short of one edge", {800, 590}, 1, false},
      {"an opaque panel, invisible", {800, 600}, 0, false},
  };
  for (const Case& c : cases) {
    testing::TestWorld world;
    world.input().Queue(0, ScreenEvent{800, 600, 0});
    world.Create("Camera").AddComponent<Camera>().SetClearFlags(CameraClearFlags::SolidColor);
    // A figure's picture on the panel itself: its camera draws into a texture whatever covers the screen.
    world.Create("Picture camera").AddComponent<Camera>().SetTargetTexture(Texture2D::CreateRenderTarget(64, 64));
    Canvas& canvas = MakeCanvas("Canvas", {800, 600});
    // A small widget under the panel: the cover need not be the first thing drawn.
    AddWidget<Image>(canvas.rectTransform(), "Under", {0, 0}, {10, 10});
    AddWidget<Image>(canvas.rectTransform(), "Panel", {0, 0}, c.size).SetColor(Color(0.2f, 0.3f, 0.4f, c.alpha));
    world.Step(2);
    const RenderFrame f = BuildRenderFrame(800, 600);
    EXPECT_EQ(f.screenCamerasHidden, c.hidden) << c.what;
    // Nothing the panel hides is gathered (skinned, handed to the driver); the picture's camera always is.
    ASSERT_EQ(f.cameras.size(), c.hidden ? 1u : 2u) << c.what;
    // Cameras with a target come first, so the front one is the picture camera whether or not the
    // screen camera follows it.
    EXPECT_NE(f.cameras.front().target, nullptr) << c.what;
  }
}

TEST_F(RenderFrameTest, DevelopmentLinesReachEveryCameraAndLastTheirTime) {
  MakeCamera("A", 0);
  MakeCamera("B", 1);
  Debug::DrawLine({0, 0, 0}, {1, 0, 0}, Color::red(), 0);
  Debug::DrawLine({0, 0, 0}, {0, 1, 0}, Color::green(), 0.05f);
  // Built directly, not through Frame(), whose step would end the line of no duration before it
  // could be seen.
  RenderFrame f = BuildRenderFrame(800, 600);
  ASSERT_EQ(f.cameras.size(), 2u);
  EXPECT_EQ(f.cameras[0].debugLines.size(), 2u);
  EXPECT_EQ(f.cameras[1].debugLines.size(), 2u);
  tw.Step();  // the line of no duration had its frame
  // Passing needs one step to be shorter than the green line's 0.05 seconds; the 0.1 seconds below
  // then outlast it.
  ASSERT_EQ(RenderSystem::Current().debugLines().size(), 1u);
  EXPECT_EQ(RenderSystem::Current().debugLines()[0].color, Color::green());
  tw.StepSeconds(0.1);
  EXPECT_TRUE(RenderSystem::Current().debugLines().empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A camera drawing into a texture: its pass comes before the screen's, sized
// to the texture, and leaves the screen's clearing to the first screen camera.
TEST_F(RenderFrameTest, ACameraWithATargetTextureDrawsFirstAtTheTexturesSize) {
  Camera& screen = MakeCamera("Screen", 0);
  screen.SetClearFlags(CameraClearFlags::SolidColor);
  // By depth alone 5 would draw after the screen camera's 0; having a target is what puts this one
  // first.
  Camera& preview = MakeCamera("Preview", 5, {0, 0, -3});
  auto target = Texture2D::CreateRenderTarget(128, 256);
  preview.SetTargetTexture(target);
  MakeCube("Figure", {0, 0, 0}, Color::white());
  const RenderFrame f = Frame();
  ASSERT_EQ(f.cameras.size(), 2u);
  EXPECT_EQ(f.cameras[0].camera, &preview);
  EXPECT_EQ(f.cameras[0].target, target.get());
  EXPECT_EQ(f.cameras[0].viewport, Rect(0, 0, 128, 256));
  EXPECT_FLOAT_EQ(preview.aspect(), 0.5f);
  EXPECT_EQ(f.cameras[0].meshes.size(), 1u);
  EXPECT_EQ(f.cameras[1].camera, &screen);
  EXPECT_EQ(f.cameras[1].target, nullptr);
  EXPECT_FALSE(f.clearFirst) << "the screen camera clears the whole screen itself";
}

TEST_F(RenderFrameTest, APlainTextureIsRefusedAsATarget) {
  Camera& cam = MakeCamera("Camera", 0);
  // Made with Create, not CreateRenderTarget, so the target stays null and the camera goes on
  // covering the screen.
  cam.SetTargetTexture(Texture2D::Create(4, 4));
  EXPECT_EQ(cam.targetTexture(), nullptr);
  EXPECT_EQ(cam.pixelRect(), Rect(0, 0, 800, 600));
}

}  // namespace
}  // namespace engine
