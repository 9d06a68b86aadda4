// Each mesh is drawn by the program its draw needs (with or without a texture,
// lit by pixel, by vertex or not at all); whichever it gets, the pixels are the
// colours of the one lighting rule: base * (ambient + light * diffuse).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/gl/gl.h"
#include "engine/platform/gl/gl_renderer.h"
#include "engine/platform/gl/mesh_pass.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture.h"
#include "engine/testing/hidden_window.h"
#include "engine/testing/test_world.h"

namespace engine {
namespace {

struct NormalsCase {
  const char* name;
  std::vector<Vector3> normals;
  std::vector<GLuint> indices;
  bool one;
};

void PrintTo(const NormalsCase& c, std::ostream* os) { *os << c.name; }

class OneNormalPerTriangleTest : public ::testing::TestWithParam<NormalsCase> {};

TEST_P(OneNormalPerTriangleTest, TellsFlatTrianglesFromSmoothOnes) {
  EXPECT_EQ(gl::OneNormalPerTriangle(GetParam().normals, GetParam().indices), GetParam().one);
}

const Vector3 kUp(0, 1, 0), kFront(0, 0, -1), kTilted(0, 0.7071f, -0.7071f);
INSTANTIATE_TEST_SUITE_P(
    Table, OneNormalPerTriangleTest,
    ::testing::Values(NormalsCase{"two faces, each its own normal", {kUp, kUp, kUp, kFront, kFront, kFront}, {0, 1, 2, 3, 4, 5}, true},
                      NormalsCase{"a shared corner bent between faces", {kUp, kUp, kTilted, kFront}, {0, 1, 2, 2, 3, 0}, false},
                      NormalsCase{"no normals: one facing everywhere", {}, {0, 1, 2}, true},
                      NormalsCase{"an index past the normals", {kUp, kUp, kUp}, {0, 1, 7}, false},
                      NormalsCase{"a bent corner within a hair", {kUp, kUp, Vector3(0, 1, 2e-6f)}, {0, 1, 2}, true}));

Mesh& Primitive(PrimitiveType type) { return *GetPrimitiveMesh(type); }

std::vector<GLuint> AllIndices(const Mesh& mesh) {
  std::vector<GLuint> out;
  for (const SubMesh& s : mesh.subMeshes()) out.insert(out.end(), s.indices.begin(), s.indices.end());
  return out;
}

TEST(OneNormalPerTriangleTest, CubesAreFlatAndSpheresAreNot) {
  EXPECT_TRUE(gl::OneNormalPerTriangle(Primitive(PrimitiveType::Cube).normals(), AllIndices(Primitive(PrimitiveType::Cube))));
  EXPECT_FALSE(gl::OneNormalPerTriangle(Primitive(PrimitiveType::Sphere).normals(), AllIndices(Primitive(PrimitiveType::Sphere))));
}

constexpr int kWidth = 540, kHeight = 960;

struct Rgb {
  float r, g, b;
};

class GlMeshProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = testing::OpenHiddenWindow(kWidth, kHeight);
    if (!window_->valid()) GTEST_SKIP() << "no GL context here: " << window_->error();
  }

  // 96 pixels a unit round the middle of the screen, looking along +z.
  void Camera(testing::TestWorld& tw) {
    auto& go = tw.Create("Camera");
    go.SetTag("MainCamera");
    auto& cam = go.AddComponent<engine::Camera>();
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(5);
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Color(0, 0, 0, 1));
    go.transform().SetPosition({0, 0, -10});
    auto& sun = tw.Create("Sun");
    light_ = &sun.AddComponent<Light>();
    light_->SetType(LightType::Directional);
    sun.transform().SetEulerAngles({30, -40, 0});
  }

  // A 2-unit cube whose front face looks at the camera, `y` units above the middle.
  void Cube(testing::TestWorld& tw, float y, const Color& colour, std::shared_ptr<Texture2D> texture) {
    auto& go = tw.Create("Cube");
    go.AddComponent<MeshFilter>().SetSharedMesh(GetPrimitiveMesh(PrimitiveType::Cube));
    auto m = Material::Create("Standard");
    m->SetColor(colour);
    if (texture) m->SetMainTexture(std::move(texture));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(m);
    go.transform().SetPosition({0, y, 0});
    go.transform().SetLocalScale({2, 2, 2});
  }

  // What the lighting rule gives the front face for a base colour.
  Rgb Lit(const Rgb& base) const {
    const Vector3 toLight = -Normalized(light_->transform().forward());
    const float diffuse = std::max(0.0f, glm::dot(Vector3(0, 0, -1), toLight));
    const Color ambient = RenderSettings::ambientLight(), light = light_->color() * light_->intensity();
    auto channel = [&](float b, float a, float l) { return 255 * std::min(1.0f, b * (a + l * diffuse)); };
    return {channel(base.r, ambient.r, light.r), channel(base.g, ambient.g, light.g), channel(base.b, ambient.b, light.b)};
  }

  Rgb At(int x, int y) {
    unsigned char p[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {float(p[0]), float(p[1]), float(p[2])};
  }

  std::unique_ptr<SdlWindow> window_;
  Light* light_ = nullptr;
};

void ExpectNear(const Rgb& got, const Rgb& want, const char* what) {
  EXPECT_NEAR(got.r, want.r, 2) << what;
  EXPECT_NEAR(got.g, want.g, 2) << what;
  EXPECT_NEAR(got.b, want.b, 2) << what;
}

TEST_F(GlMeshProgramsTest, PlainOneColourAndPicturedMeshesKeepTheLightingRule) {
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{kWidth, kHeight, 96});
  Camera(tw);
  // At the bottom, no texture.
  Cube(tw, -3, Color(0.8f, 0.5f, 0.4f, 1), nullptr);
  // In the middle, a texture of one colour under a material colour.
  auto plain = Texture2D::Create(4, 4, Color(1, 0.5f, 0.5f, 1));
  plain->Apply();
  Cube(tw, 0, Color(0.8f, 1, 0.8f, 1), plain);
  // At the top, a texture red on the left and green on the right: sampled as ever.
  auto halves = Texture2D::Create(2, 1, Color(1, 0, 0, 1));
  halves->SetPixel(1, 0, Color(0, 1, 0, 1));
  halves->SetFilterMode(FilterMode::Point);
  halves->Apply();
  Cube(tw, 3, Color(1, 1, 1, 1), halves);
  tw.Step(2);
  gl::GlRenderer renderer;
  renderer.RenderFrame(kWidth, kHeight);

  ExpectNear(At(270, 480 - 288), Lit({0.8f, 0.5f, 0.4f}), "an untextured cube");
  const float half = 128 / 255.0f;  // the texels store 0.5 as 128
  ExpectNear(At(270, 480), Lit({0.8f, half, 0.4f * half / 0.5f}), "a cube of one texture colour");
  // The front face runs from x 174 to 366; which half shows where depends only on the texture's
  // orientation, so look for one red and one green side.
  const Rgb left = At(200, 480 + 288), right = At(340, 480 + 288);
  const Rgb red = Lit({1, 0, 0}), green = Lit({0, 1, 0});
  const bool redLeft = left.r > left.g;
  ExpectNear(redLeft ? left : right, red, "the texture's red half");
  ExpectNear(redLeft ? right : left, green, "the texture's green half");
}

// A quad whose corner normals lean outwards, as on a coarse dome: its middle
// faces the camera and the light. Lit pixel by pixel the middle gets the full
// light; lit at the corners only, it would get the corners' dimmer light.
TEST_F(GlMeshProgramsTest, ASmoothMeshIsLitAtEveryPixel) {
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{kWidth, kHeight, 96});
  Camera(tw);
  light_->transform().SetEulerAngles({0, 0, 0});  // shining along +z, from the camera
  auto dome = GetPrimitiveMesh(PrimitiveType::Quad)->Clone();
  std::vector<Vector3> normals;
  for (const Vector3& v : dome->vertices()) normals.push_back(Normalized(Vector3(v.x * 1.6f, v.y * 1.6f, -0.6f)));
  ASSERT_TRUE(dome->SetNormals(normals));
  auto& go = tw.Create("Dome");
  go.AddComponent<MeshFilter>().SetSharedMesh(dome);
  auto m = Material::Create("Standard");
  m->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
  go.AddComponent<MeshRenderer>().SetSharedMaterial(m);
  go.transform().SetLocalScale({4, 4, 4});
  tw.Step(2);
  gl::GlRenderer renderer;
  renderer.RenderFrame(kWidth, kHeight);

  const Color ambient = RenderSettings::ambientLight(), light = light_->color() * light_->intensity();
  EXPECT_NEAR(At(270, 480).g, 255 * 0.5f * (ambient.g + light.g), 2);
}

// A quad `shift` units right of the middle, filling a 2-unit square; its mesh lives in `place`.
std::shared_ptr<Mesh> QuadAt(void* place, float shift) {
  Mesh* mesh = new (place) Mesh(*GetPrimitiveMesh(PrimitiveType::Quad));
  std::vector<Vector3> moved;
  for (const Vector3& v : mesh->vertices()) moved.push_back(Vector3(v.x * 2 + shift, v.y * 2, v.z));
  EXPECT_TRUE(mesh->SetVertices(moved));
  return std::shared_ptr<Mesh>(mesh, [](Mesh* m) { m->~Mesh(); });
}

TEST_F(GlMeshProgramsTest, AMeshMadeWhereADestroyedOneLivedIsDrawnAsItIs) {
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{kWidth, kHeight, 96});
  Camera(tw);
  alignas(Mesh) unsigned char place[sizeof(Mesh)];
  auto& go = tw.Create("Quad");
  auto& filter = go.AddComponent<MeshFilter>();
  auto m = Material::Create("Standard");
  m->SetColor(Color(1, 1, 1, 1));
  go.AddComponent<MeshRenderer>().SetSharedMaterial(m);
  filter.SetSharedMesh(QuadAt(place, -2));
  tw.Step(2);
  gl::GlRenderer renderer;
  renderer.RenderFrame(kWidth, kHeight);
  ASSERT_GT(At(270 - 192, 480).g, 20) << "the first quad, left of the middle";

  // The same made again at the same address, moved right, with as many changes behind it.
  filter.SetSharedMesh(nullptr);
  filter.SetSharedMesh(QuadAt(place, 2));
  tw.Step(1);
  renderer.RenderFrame(kWidth, kHeight);
  EXPECT_GT(At(270 + 192, 480).g, 20) << "the new quad, right of the middle";
  EXPECT_LT(At(270 - 192, 480).g, 5) << "nothing left where the destroyed one was";
  filter.SetSharedMesh(nullptr);
}

TEST_F(GlMeshProgramsTest, GeometryNoDrawAsksForIsLetGoWhileDrawnGeometryStays) {
  testing::TestWorld tw;
  tw.input().Queue(0, ScreenEvent{kWidth, kHeight, 96});
  Camera(tw);
  Cube(tw, -3, Color(1, 1, 1, 1), nullptr);
  auto& gone = tw.Create("Gone");
  gone.AddComponent<MeshFilter>().SetSharedMesh(GetPrimitiveMesh(PrimitiveType::Quad)->Clone());
  gone.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create("Standard"));
  tw.Step(2);
  gl::GlRenderer renderer;
  renderer.RenderFrame(kWidth, kHeight);
  ASSERT_EQ(renderer.cachedMeshes(), 2u);

  Destroy(gone);
  tw.Step(1);
  for (uint64_t i = 0; i < 2 * gl::MeshPass::kUnusedFrames; ++i) renderer.RenderFrame(kWidth, kHeight);
  EXPECT_EQ(renderer.cachedMeshes(), 1u) << "the cube still drawn keeps its geometry; the destroyed quad's is gone";
  EXPECT_GT(At(270, 480 - 288).g, 20) << "and the cube is still drawn";
}

}  // namespace
}  // namespace engine
