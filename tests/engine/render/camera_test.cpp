/*
 * Checks the camera's conversions between world, viewport and screen, its matrices and rays, and
 * how cameras are chosen and ordered. Pixel results depend on the screen size in the current input
 * snapshot, which the fixture resets before each test and some tests change midway. Most
 * conversions are verified by going there and back or against another route to the same point, and
 * a few by hand-computed positions.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

// Edits a copy of the current snapshot, so its other input fields keep their values.
void SetScreen(int width, int height) {
  InputSnapshot s = InputState::Current();
  s.screenWidth = width;
  s.screenHeight = height;
  InputState::SetCurrent(s);
}

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The world owns the cameras, so the references from MakeCamera last until their objects are
// destroyed or the test ends.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { SetScreen(1080, 1920); }
  Camera& MakeCamera(const std::string& name = "Camera") { return tw.Create(name).AddComponent<Camera>(); }
  testing::TestWorld tw;
};

struct ProjectionCase {
  const char* name;
  bool orthographic;
  Rect rect;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraRoundTrip, WorldToScreenToWorldIsExact) {
  const ProjectionCase& c = GetParam();
  Camera& cam = MakeCamera();
  cam.SetOrthographic(c.orthographic);
  cam.SetOrthographicSize(4);
  cam.SetFieldOfView(50);
  cam.SetRect(c.rect);
  cam.transform().SetPosition({1, 2, -10});
  cam.transform().SetRotation(Euler(10, 20, 5));

  // The points lie 6 to 22 units ahead of the camera along z. In perspective a point at depth 0
  // has no screen position that could be turned back.
  const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 12}, {1.5f, 2.5f, -4}};
  for (const Vector3& p : points) {
    const Vector3 screen = cam.WorldToScreenPoint(p);
    ExpectNear(cam.ScreenToWorldPoint(screen), p, 2e-4f);
    const Vector3 viewport = cam.WorldToViewportPoint(p);
    ExpectNear(cam.ViewportToWorldPoint(viewport), p, 2e-4f);
    // z is the distance in front of the camera along its forward axis.
    EXPECT_NEAR(screen.z, Dot(p - cam.transform().position(), cam.transform().forward()), 1e-4f);
  }
  // And the other way: pixels inside the camera's rect at several depths.
  const Rect px = cam.pixelRect();
  for (float z : {0.5f, 3.0f, 40.0f}) {
    const Vector3 screen(px.x + px.width * 0.3f, px.y + px.height * 0.8f, z);
    // The tolerance is looser than above because x and y are in pixels here, not world units.
    ExpectNear(cam.WorldToScreenPoint(cam.ScreenToWorldPoint(screen)), screen, 2e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraRoundTrip,
                         ::testing::Values(ProjectionCase{"PerspectiveFull", false, {0, 0, 1, 1}},
                                           ProjectionCase{"PerspectiveInset", false, {0.25f, 0.1f, 0.5f, 0.8f}},
                                           ProjectionCase{"OrthographicFull", true, {0, 0, 1, 1}},
                                           ProjectionCase{"OrthographicInset", true, {0.25f, 0.1f, 0.5f, 0.8f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, PixelRectFollowsTheScreenAndItsRect) {
  Camera& cam = MakeCamera();
  cam.SetRect({0.25f, 0.1f, 0.5f, 0.8f});
  // The rect holds fractions of the screen: 0.25 * 1080 = 270, 0.1 * 1920 = 192, 0.5 * 1080 = 540
  // and 0.8 * 1920 = 1536.
  EXPECT_EQ(cam.pixelRect(), (Rect{270, 192, 540, 1536}));
  EXPECT_FLOAT_EQ(cam.aspect(), 540.0f / 1536.0f);
  SetScreen(2000, 1000);
  // Only the screen changed, so the pixels follow from the same fractions: 0.25 * 2000 = 500 and
  // 0.1 * 1000 = 100.
  EXPECT_EQ(cam.pixelRect(), (Rect{500, 100, 1000, 800}));
  cam.SetPixelRect({100, 50, 400, 300});
  EXPECT_EQ(cam.pixelRect(), (Rect{100, 50, 400, 300}));
}

TEST_F(CameraTest, KnownPointsLandWhereTheProjectionSays) {
  SetScreen(1000, 500);
  Camera& cam = MakeCamera();
  cam.SetFieldOfView(90);  // tan(45) = 1: at depth 5 the view is 10 high and 20 wide
  ExpectNear(cam.WorldToScreenPoint({0, 0, 5}), {500, 250, 5}, 1e-3f);
  // The view reaches 5 up and, at an aspect of 2, 10 sideways, so this is the top right corner.
  // Screen y grows upward from the bottom.
  ExpectNear(cam.WorldToScreenPoint({10, 5, 5}), {1000, 500, 5}, 1e-3f);
  ExpectNear(cam.WorldToScreenPoint({-10, -5, 5}), {0, 0, 5}, 1e-3f);

  cam.SetOrthographic(true);
  cam.SetOrthographicSize(5);
  // The orthographic size is half the height, so 5 gives the same 20 by 10 view at any depth.
  ExpectNear(cam.WorldToScreenPoint({10, 5, 3}), {1000, 500, 3}, 1e-3f);
  // Pixel 250 is a quarter of the width: -10 + 0.25 * 20 = -5. Likewise 125 gives -5 + 0.25 * 10 =
  // -2.5.
  ExpectNear(cam.ScreenToWorldPoint({250, 125, 7}), {-5, -2.5f, 7}, 1e-4f);
}

TEST_F(CameraTest, ScreenRayPassesThroughTheWorldPointUnderThePixel) {
  Camera& cam = MakeCamera();
  // An off-centre rect, so a ray that ignored the rect's offset or size would miss the target.
  cam.SetRect({0.1f, 0.2f, 0.7f, 0.6f});
  cam.transform().SetPosition({0, 5, -8});
  cam.transform().SetRotation(Euler(30, -15, 0));
  const Vector3 target(2, 1, 3);
  for (bool ortho : {false, true}) {
    cam.SetOrthographic(ortho);
    const Ray ray = cam.ScreenPointToRay(cam.WorldToScreenPoint(target));
    // Distance along the ray to the point nearest the target, which holds because the direction
    // has unit length.
    const float along = Dot(target - ray.origin, ray.direction);
    EXPECT_GT(along, 0) << "the target lies ahead of the ray";
    EXPECT_LT(Distance(ray.GetPoint(along), target), 1e-3f) << (ortho ? "orthographic" : "perspective");
    // The ray starts on the near plane.
    EXPECT_NEAR(Dot(ray.origin - cam.transform().position(), cam.transform().forward()), cam.nearClipPlane(), 1e-4f);
    // Orthographic rays are parallel; only their origins differ from pixel to pixel.
    if (ortho) ExpectNear(ray.direction, cam.transform().forward(), 1e-5f);
  }
}

TEST_F(CameraTest, MatricesAgreeWithThePointConversions) {
  Camera& cam = MakeCamera();
  cam.SetNearClipPlane(0.5f);
  cam.SetFarClipPlane(50);
  cam.transform().SetPosition({3, -1, 2});
  cam.transform().SetRotation(Euler(-20, 140, 10));
  for (bool ortho : {false, true}) {
    cam.SetOrthographic(ortho);
    const Vector3 q = cam.ViewportToWorldPoint({0.3f, 0.7f, 9});
    const Vector4 clip = cam.viewProjectionMatrix() * Vector4(q, 1);
    const Vector3 ndc = Vector3(clip) / clip.w;
    const Vector3 viewport = cam.WorldToViewportPoint(q);
    // Maps -1..1 to 0..1: the viewport x of 0.3 corresponds to -0.4, and -0.4 * 0.5 + 0.5 = 0.3.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, viewport.x, 1e-5f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, viewport.y, 1e-5f);
    // Depth runs -1 at the near plane to +1 at the far plane.
    const auto depthAt = [&](float z) {
      const Vector4 c = cam.viewProjectionMatrix() * Vector4(cam.ViewportToWorldPoint({0.5f, 0.5f, z}), 1);
      return c.z / c.w;
    };
    EXPECT_NEAR(depthAt(0.5f), -1, 1e-4f);
    EXPECT_NEAR(depthAt(50), 1, 1e-4f);
  }
  // The view matrix puts the camera at the origin looking along +z.
  const Vector3 ahead = cam.transform().position() + cam.transform().forward() * 4.0f;
  ExpectNear(Vector3(cam.worldToCameraMatrix() * Vector4(ahead, 1)), {0, 0, 4}, 1e-5f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& other = MakeCamera("Other");
  Camera& first = MakeCamera("First");
  Camera& second = MakeCamera("Second");
  first.gameObject().SetTag("MainCamera");
  second.gameObject().SetTag("MainCamera");
  // Other is older but has no tag, so it is passed over, though it still counts among all cameras.
  EXPECT_EQ(Camera::main(), &first);
  EXPECT_EQ(Camera::allCamerasCount(), 3);

  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  // An inactive object takes its camera out of the running just as disabling the component does.
  second.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{&other});

  first.SetEnabled(true);
  Ref<Camera> main = Camera::main();
  EXPECT_EQ(main.get(), &first);
  DestroyImmediate(&first.gameObject());
  // The Ref reads as null once its camera is destroyed. The plain reference first must not be used
  // from here on.
  EXPECT_EQ(main, nullptr);
  // Second still carries the tag, but its object is inactive, so no main camera is left.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CamerasDrawInDepthOrderThenCreationOrder) {
  Camera& a = MakeCamera("A");
  Camera& b = MakeCamera("B");
  Camera& c = MakeCamera("C");
  a.SetDepth(1);
  b.SetDepth(-1);
  c.SetDepth(1);
  // Lower depth draws first, so B at -1 leads. A and C tie at 1 and keep their creation order.
  EXPECT_EQ(RenderSystem::Current().CamerasInDrawOrder(), (std::vector<Camera*>{&b, &a, &c}));
}

}  // namespace
}  // namespace engine
